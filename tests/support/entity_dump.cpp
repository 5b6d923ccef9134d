/*
 * Turns records into text by letting each kind list its own fields and choosing an overload of
 * Printer::value for each field's type. Containers, shared values and pairs call value again for
 * their parts, so nested data needs no special case. Everything is appended to one string, which
 * the two dump functions start, fill by walking the registered kinds, and return.
 */
#include "tests/support/entity_dump.hpp"

#include <charconv>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ecs/registry.hpp"
#include "ecs/runtime_kind.hpp"
#include "ecs/values.hpp"

namespace test {

namespace {

// One printer serves one dump. The world it is given is the one that entity references are
// compared with, and it must outlive the printer.
class Printer {
 public:
  explicit Printer(const ECS::World& world) : world_(world) {}

  std::string out;

  void value(int32_t v) { out += std::to_string(v); }
  void value(bool v) { out += v ? "true" : "false"; }
  // Converts to bool explicitly, so the text is true or false and not a number.
  void value(ECS::Bool8 v) { value(bool{v}); }
  void value(double v) { decimal(v); }
  void value(float v) { decimal(v); }
  void value(std::string_view s) {
    out += '"';
    for (char c : s) {
      // Quotes and backslashes get a backslash, so a quote inside the text cannot be taken for its
      // end: a"b prints as "a\"b". Other characters, line breaks included, go out as they are.
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  void value(const ECS::Entity& e) {
    out += std::to_string(e.id);
    // Ids are compared by world because the same number can name different entities in two worlds.
    if (e.world != &world_) out += "@foreign";
  }
  void value(const ECS::MaybeEntity& e) {
    if (e) {
      value(*e);
    } else {
      out += "nil";
    }
  }
  void value(const ECS::PictureHandle& p) { out += "picture " + std::to_string(p.id); }
  void value(const ECS::v2i& v) { pair(v.x, v.y); }
  void value(const ECS::Vec2& v) { pair(v.x, v.y); }
  void value(const ECS::ItemStack& s) { pair(s.item, s.count); }
  template <class C>
  void value(const ECS::Shared<C>& s) {
    value(*s);
  }
  template <class T>
  void value(const std::vector<T>& list) {
    // The lambda calls value again, so a list of lists or of entities prints through the overload
    // of its element type.
    sequence('[', list, ']', [&](const T& v) { value(v); });
  }
  template <class T, std::size_t N>
  void value(const ECS::InlineVector<T, N>& list) {
    sequence('[', list, ']', [&](const T& v) { value(v); });
  }
  void value(const ECS::ItemCounts& table) {
    sequence('{', table, '}', [&](const auto& entry) {
      value(entry.first);
      out += ": ";
      value(entry.second);
    });
  }
  template <class K>
  void value(const ECS::KeyMap<K>& table) {
    sequence('{', table, '}', [&](const auto& entry) {
      out += key_name(entry.first);
      out += ": ";
      value(entry.second);
    });
  }
  template <class Slot, int32_t N>
  void value(const ECS::FixedTable<Slot, N>& table) {
    sequence('[', table.slots(), ']', [&](int32_t v) { value(v); });
  }
  template <class T>
  void value(const ECS::Array2D<T>& grid) {
    out += std::to_string(grid.width()) + "x" + std::to_string(grid.height());
    sequence('[', grid.cells(), ']', [&](const T& v) { value(v); });
  }

  // The kind's name and, unless it is a tag, its fields in stored order.
  template <class T>
  void record(const T& r) {
    out += T::kKindName;
    // A tag has no fields to show, so its line is the bare name without braces.
    if constexpr (requires { T::kTag; }) return;
    out += '{';
    bool first = true;
    T::fields(r, [&](std::string_view name, const auto& field) {
      if (!first) out += ", ";
      first = false;
      out += name;
      out += ": ";
      value(field);
    });
    out += '}';
  }

 private:
  template <class A, class B>
  void pair(const A& a, const B& b) {
    out += '(';
    value(a);
    out += ", ";
    value(b);
    out += ')';
  }
  // Writes the separator before each element but the first, so an empty range gives just the two
  // brackets, such as [].
  template <class Range, class F>
  void sequence(char open, const Range& range, char close, F&& each) {
    out += open;
    bool first = true;
    for (const auto& v : range) {
      if (!first) out += ", ";
      first = false;
      each(v);
    }
    out += close;
  }
  // The shortest text that reads back to the same value, in fixed notation, with a point.
  template <class F>
  void decimal(F v) {
    // Fixed notation writes out every zero: the largest double takes 309 digits and the smallest
    // ones well over 300 places after the point, so a short buffer would not do.
    char buffer[512];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    std::string text(buffer, ec == std::errc{} ? end : buffer);
    // Whole values get a point so that they differ from integers: 3 becomes 3.0. The check for a
    // final digit keeps inf and nan unchanged.
    if (text.find('.') == std::string::npos && !text.empty() && text.back() >= '0' &&
        text.back() <= '9') {
      text += ".0";
    }
    out += text;
  }

  const ECS::World& world_;
};

}  // namespace

std::string dump_entity(ECS::Entity e) {
  // The entity's own world is the reference, so only links that lead out of it are marked as
  // foreign.
  Printer p(*e.world);
  p.out = "entity " + std::to_string(e.id) + "\n";
  ECS::for_each_kind([&]<class T>() {
    // Decided at compile time, so the pool lookup is not even instantiated for singleton kinds.
    if constexpr (!T::kSingleton) {
      if (const T* r = e.world->pool<T>().try_get(e)) {
        p.out += "  ";
        p.record(*r);
        p.out += '\n';
      }
    }
  });
  return p.out;
}

std::string dump_singleton(const ECS::World& world, int32_t kind) {
  Printer p(world);
  ECS::for_each_kind([&]<class T>() {
    if constexpr (T::kSingleton) {
      // Leaves only the lambda; the walk goes on to the next kind. An index that belongs to no
      // singleton kind therefore gives an empty string.
      if (T::kKindIndex != kind) return;
      if (const T* r = world.try_get<T>()) {
        p.out += "singleton ";
        p.record(*r);
      } else {
        p.out += std::string(T::kKindName) + " absent";
      }
      p.out += '\n';
    }
  });
  return p.out;
}

}  // namespace test

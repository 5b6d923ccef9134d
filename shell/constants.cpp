#include "shell/constants.hpp"

#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "shell/yaml_nodes.hpp"

namespace {

using constant_shape::Bounds;
using constant_shape::Shape;
using Yaml::Document;
using Yaml::kind_name;
using Yaml::Mark;
using Yaml::Node;
using Yaml::NodeKind;

// Every text of the constants reader is made here.
namespace errors {

// The scalar's text in double quotes, with escapes for quotes, backslashes and control
// characters.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

ConstantsError positioned(const std::string& message, Mark mark) {
  return ConstantsError(Yaml::at(message, mark));
}

ConstantsError null_text(int32_t size) {
  return ConstantsError("Cannot create a string with a null pointer and a non-zero (" +
                        std::to_string(size) + ") bytesize");
}
ConstantsError negative_size(int32_t size) {
  return ConstantsError("Cannot create a string with a negative (" + std::to_string(size) +
                        ") bytesize");
}
ConstantsError expected_mapping(const char* kind, Mark mark) {
  return positioned(std::string("Expected mapping, not ") + kind, mark);
}
ConstantsError key_not_scalar(Mark mark) {
  return positioned("Expected scalar as key for mapping", mark);
}
ConstantsError recursive_merge(Mark mark) {
  return positioned("Merge key names a mapping that contains it", mark);
}
ConstantsError missing(std::string_view key, Mark mark) {
  return positioned("Missing YAML attribute: " + std::string(key), mark);
}
ConstantsError expected_scalar(const char* kind, Mark mark) {
  return positioned(std::string("Expected scalar, not ") + kind, mark);
}
ConstantsError expected_sequence(const char* kind, Mark mark) {
  return positioned(std::string("Expected sequence, not ") + kind, mark);
}
ConstantsError expected_value(const char* type, const std::string& text, Mark mark) {
  return positioned(std::string("Expected ") + type + ", not " + quoted(text), mark);
}
// "exactly 3 rows", "at least 4 entries", "between 2 and 5 entries".
std::string count_text(const Bounds& count, const char* things) {
  const std::string n = std::to_string(count.min) + " " + things;
  if (count.min == count.max) return "exactly " + n;
  if (count.max == Bounds{}.max) return "at least " + n;
  return "between " + std::to_string(count.min) + " and " + std::to_string(count.max) + " " +
         things;
}
ConstantsError wrong_count(const std::string& path, const Bounds& count, const char* things,
                           size_t found, Mark mark) {
  return positioned(path + " needs " + count_text(count, things) + ", not " + std::to_string(found),
                    mark);
}
ConstantsError out_of_range(const std::string& path, const Bounds& range, int32_t found,
                            Mark mark) {
  const std::string need =
      range.max >= std::numeric_limits<int32_t>::max()
          ? "at least " + std::to_string(range.min)
          : "within " + std::to_string(range.min) + ".." + std::to_string(range.max);
  return positioned(path + " must be " + need + ", not " + std::to_string(found), mark);
}
ConstantsError not_loaded() { return ConstantsError("GameConstants was not created"); }

}  // namespace errors

// The keys of the record's field list, in its order.
constexpr size_t kKeyCount = [] {
  GameConstants c;
  size_t n = 0;
  GameConstants::fields(c, [&](const char*, auto&, const Shape&) { ++n; });
  return n;
}();
static_assert(kKeyCount == 14);

const std::array<std::string_view, kKeyCount>& keys() {
  static const auto table = [] {
    std::array<std::string_view, kKeyCount> k;
    GameConstants c;
    size_t n = 0;
    GameConstants::fields(c, [&](const char* key, auto&, const Shape&) { k[n++] = key; });
    return k;
  }();
  return table;
}

std::optional<size_t> key_slot(const std::string& text) {
  for (size_t k = 0; k < kKeyCount; ++k) {
    if (text == keys()[k]) return k;
  }
  return std::nullopt;
}

template <class T>
constexpr bool kIsList = false;
template <class T>
constexpr bool kIsList<std::vector<T>> = true;

// One bit per field type, for the record of the nodes already checked.
template <class T>
constexpr uint8_t kTypeBit = 0;
template <>
constexpr uint8_t kTypeBit<int32_t> = 1;
template <>
constexpr uint8_t kTypeBit<bool> = 2;
template <>
constexpr uint8_t kTypeBit<std::vector<int32_t>> = 4;
template <>
constexpr uint8_t kTypeBit<std::vector<std::vector<int32_t>>> = 8;

// The low 32 bits, without a range check.
int32_t low_bits(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Checks the values read against the types and shapes of the key list, and converts the values
// kept into the record. Checks work on the nodes and remember what they passed: an alias names
// its anchor's node again rather than a copy of it, so a document that repeats a big list
// through aliases costs no more than its own size.
class Converter {
 public:
  explicit Converter(const Document& doc)
      : doc_(doc), typed_(doc.nodes.size(), 0), checked_(doc.nodes.size(), 0) {}

  // The value of key `key` at node `index`: its type, then its shape. A value fails when it is
  // read, even if a later entry replaces it.
  void check(size_t key, int32_t index) {
    uint16_t& done = checked_[static_cast<size_t>(doc_.resolved_index(index))];
    const auto bit = static_cast<uint16_t>(1u << key);
    if ((done & bit) != 0) return;
    size_t k = 0;
    GameConstants scratch;
    GameConstants::fields(scratch, [&](const char* name, auto& field, const Shape& shape) {
      if (k++ != key) return;
      using T = std::remove_reference_t<decltype(field)>;
      check_type<T>(index);
      check_shape<T>(index, shape, name);
    });
    done |= bit;
  }

  // The value of the checked node `index` into the field of key `key`.
  void store(GameConstants& c, size_t key, int32_t index) const {
    size_t k = 0;
    GameConstants::fields(c, [&](const char*, auto& field, const Shape&) {
      if (k++ == key) convert(index, field);
    });
  }

 private:
  template <class T>
  void check_type(int32_t index) {
    uint8_t& done = typed_[static_cast<size_t>(doc_.resolved_index(index))];
    if ((done & kTypeBit<T>) != 0) return;
    if constexpr (kIsList<T>) {
      for (const int32_t item : sequence(index).items) check_type<typename T::value_type>(item);
    } else {
      T value{};
      convert(index, value);
    }
    done |= kTypeBit<T>;
  }

  // Every number within its bounds; the outer list of a list of lists counts rows, any other
  // list entries.
  template <class T>
  void check_shape(int32_t index, const Shape& shape, const std::string& path) const {
    const Node& n = doc_.resolved(index);
    if constexpr (std::is_same_v<T, int32_t>) {
      const int32_t value = low_bits(*Yaml::int_value(n));
      if (value < shape.value.min || value > shape.value.max) {
        throw errors::out_of_range(path, shape.value, value, n.mark);
      }
    } else if constexpr (kIsList<T>) {
      using Item = typename T::value_type;
      const Bounds& count = kIsList<Item> ? shape.rows : shape.entries;
      const auto size = static_cast<int64_t>(n.items.size());
      if (size < count.min || size > count.max) {
        throw errors::wrong_count(path, count, kIsList<Item> ? "rows" : "entries", n.items.size(),
                                  n.mark);
      }
      for (size_t i = 0; i < n.items.size(); ++i) {
        check_shape<Item>(n.items[i], shape, path + "[" + std::to_string(i) + "]");
      }
    }
  }

  void convert(int32_t index, int32_t& out) const {
    const Node& n = scalar(index);
    const std::optional<int64_t> value = Yaml::int_value(n);
    if (!value) throw errors::expected_value("Int64", n.text, n.mark);
    out = low_bits(*value);
  }

  void convert(int32_t index, bool& out) const {
    const Node& n = scalar(index);
    const std::optional<bool> value = Yaml::bool_value(n);
    if (!value) throw errors::expected_value("Bool", n.text, n.mark);
    out = *value;
  }

  template <class T>
  void convert(int32_t index, std::vector<T>& out) const {
    const Node& n = sequence(index);
    out.clear();
    out.reserve(n.items.size());
    for (const int32_t item : n.items) {
      T value{};
      convert(item, value);
      out.push_back(std::move(value));
    }
  }

  const Node& scalar(int32_t index) const {
    const Node& n = doc_.resolved(index);
    if (n.kind != NodeKind::kScalar) throw errors::expected_scalar(kind_name(n.kind), n.mark);
    return n;
  }

  const Node& sequence(int32_t index) const {
    const Node& n = doc_.resolved(index);
    if (n.kind != NodeKind::kSequence) throw errors::expected_sequence(kind_name(n.kind), n.mark);
    return n;
  }

  const Document& doc_;
  std::vector<uint8_t> typed_;     // per node: the kTypeBit of every type it passed
  std::vector<uint16_t> checked_;  // per node: a bit for every key whose checks it passed
};

static_assert(kKeyCount <= 16, "one bit per key in Converter::checked_");

// For each key, the value node of the last entry read, or -1.
using Slots = std::array<int32_t, kKeyCount>;

// Reads the entries of the root mapping in document order. A merge key reads the entries of
// the mappings it names in its place; the entry read last wins. A merged mapping is expanded
// once and its outcome reused, so repeated merges cost nothing more; a mapping that is merged
// while its own expansion is under way contains itself and fails.
Slots read_entries(const Document& doc, Converter& convert) {
  struct Frame {
    int32_t mapping = -1;
    size_t entry = 0;         // index of the next key in `items`
    int32_t merge_list = -1;  // a sequence of mappings being merged, or -1
    size_t merge_item = 0;    // next item of `merge_list`
    Slots slots{};
  };
  enum class State : uint8_t { kUnread, kReading, kRead };
  std::vector<State> state(doc.nodes.size(), State::kUnread);
  std::unordered_map<int32_t, Slots> outcome;
  std::vector<Frame> stack;

  auto open = [&](int32_t mapping) {
    Frame f;
    f.mapping = mapping;
    f.slots.fill(-1);
    state[static_cast<size_t>(mapping)] = State::kReading;
    stack.push_back(f);
  };
  auto apply = [](Slots& into, const Slots& from) {
    for (size_t k = 0; k < kKeyCount; ++k) {
      if (from[k] >= 0) into[k] = from[k];
    }
  };
  // Merges the mapping that the node `ref` names into the top frame.
  auto merge = [&](int32_t ref) {
    const int32_t target = doc.resolved_index(ref);
    const Node& n = doc.node(target);
    if (n.kind != NodeKind::kMapping) throw errors::expected_mapping(kind_name(n.kind), n.mark);
    switch (state[static_cast<size_t>(target)]) {
      case State::kRead:
        apply(stack.back().slots, outcome[target]);
        break;
      case State::kReading:
        throw errors::recursive_merge(doc.node(ref).mark);
      case State::kUnread:
        open(target);
        break;
    }
  };

  open(doc.root);
  for (;;) {
    Frame& f = stack.back();
    const Node& m = doc.node(f.mapping);
    if (f.merge_list >= 0) {
      const Node& list = doc.node(f.merge_list);
      if (f.merge_item < list.items.size()) {
        merge(list.items[f.merge_item++]);
      } else {
        f.merge_list = -1;
        f.entry += 2;
      }
      continue;
    }
    if (f.entry + 1 >= m.items.size()) {
      const Frame done = stack.back();
      stack.pop_back();
      state[static_cast<size_t>(done.mapping)] = State::kRead;
      if (stack.empty()) return done.slots;
      outcome[done.mapping] = done.slots;
      apply(stack.back().slots, done.slots);
      continue;
    }
    const Node& key = doc.resolved(m.items[f.entry]);
    const int32_t value = m.items[f.entry + 1];
    if (key.kind != NodeKind::kScalar) throw errors::key_not_scalar(key.mark);
    // Only the plain scalar merges: a quoted "<<" is a key like any other.
    if (key.plain && key.text == "<<") {
      const Node& v = doc.resolved(value);
      if (v.kind == NodeKind::kSequence) {
        f.merge_list = doc.resolved_index(value);
        f.merge_item = 0;
      } else {
        f.entry += 2;
        merge(value);  // may push a frame: `f` is not used after this
      }
      continue;
    }
    if (const auto k = key_slot(key.text)) {
      convert.check(*k, value);
      f.slots[*k] = value;
    }
    f.entry += 2;
  }
}

GameConstants convert_document(const Document& doc) {
  const Node& root = doc.node(doc.root);
  if (root.kind == NodeKind::kScalar && root.plain && root.text.empty()) {
    throw errors::missing(keys()[0], root.mark);
  }
  if (root.kind != NodeKind::kMapping)
    throw errors::expected_mapping(kind_name(root.kind), root.mark);
  Converter convert(doc);
  const Slots slots = read_entries(doc, convert);
  for (size_t k = 0; k < kKeyCount; ++k) {
    if (slots[k] < 0) throw errors::missing(keys()[k], root.mark);
  }
  GameConstants c;
  for (size_t k = 0; k < kKeyCount; ++k) convert.store(c, k, slots[k]);
  return c;
}

std::optional<GameConstants> program_constants;

}  // namespace

GameConstants parse_constants(std::string_view text) {
  Document doc;
  try {
    doc = Yaml::read_document(text);
  } catch (const Yaml::Error& e) {
    throw ConstantsError(e.what());
  }
  return convert_document(doc);
}

GameConstants load_constants(const uint8_t* bytes, int32_t size) {
  if (size < 0) throw errors::negative_size(size);
  if (size == 0) return parse_constants({});
  if (!bytes) throw errors::null_text(size);
  return parse_constants(
      std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)));
}

const GameConstants& constants() {
  if (!program_constants) throw errors::not_loaded();
  return *program_constants;
}

const GameConstants* loaded_constants() {
  return program_constants ? &*program_constants : nullptr;
}

void set_constants(GameConstants value) { program_constants = std::move(value); }

void forget_constants() { program_constants.reset(); }

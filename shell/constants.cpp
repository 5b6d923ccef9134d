#include "shell/constants.hpp"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "shell/yaml_nodes.hpp"

namespace {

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
ConstantsError not_loaded() { return ConstantsError("GameConstants was not created"); }

}  // namespace errors

// The keys of the record's field list, in its order.
constexpr size_t kKeyCount = [] {
  GameConstants c;
  size_t n = 0;
  GameConstants::fields(c, [&](const char*, auto&) { ++n; });
  return n;
}();
static_assert(kKeyCount == 14);

const std::array<std::string_view, kKeyCount>& keys() {
  static const auto table = [] {
    std::array<std::string_view, kKeyCount> k;
    GameConstants c;
    size_t n = 0;
    GameConstants::fields(c, [&](const char* key, auto&) { k[n++] = key; });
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

// Converts a node into a field, by the field's type.
class Converter {
 public:
  explicit Converter(const Document& doc) : doc_(doc) {}

  void convert(int32_t index, int32_t& out) const {
    const Node& n = scalar(index);
    const std::optional<int64_t> value = Yaml::int_value(n);
    if (!value) throw errors::expected_value("Int64", n.text, n.mark);
    // The low 32 bits, without a range check.
    out = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(*value)));
  }

  void convert(int32_t index, bool& out) const {
    const Node& n = scalar(index);
    const std::optional<bool> value = Yaml::bool_value(n);
    if (!value) throw errors::expected_value("Bool", n.text, n.mark);
    out = *value;
  }

  template <class T>
  void convert(int32_t index, std::vector<T>& out) const {
    const Node& n = doc_.resolved(index);
    if (n.kind != NodeKind::kSequence) throw errors::expected_sequence(kind_name(n.kind), n.mark);
    out.clear();
    out.reserve(n.items.size());
    for (const int32_t item : n.items) {
      T value{};
      convert(item, value);
      out.push_back(std::move(value));
    }
  }

  // The value of the node `index` into the field of key `key`.
  void store(GameConstants& c, size_t key, int32_t index) const {
    size_t k = 0;
    GameConstants::fields(c, [&](const char*, auto& field) {
      if (k++ == key) convert(index, field);
    });
  }

  // Converts without keeping the value: a value fails when it is read, even if a later
  // entry replaces it.
  void check(size_t key, int32_t index) const {
    GameConstants scratch;
    store(scratch, key, index);
  }

 private:
  const Node& scalar(int32_t index) const {
    const Node& n = doc_.resolved(index);
    if (n.kind != NodeKind::kScalar) throw errors::expected_scalar(kind_name(n.kind), n.mark);
    return n;
  }

  const Document& doc_;
};

// For each key, the value node of the last entry read, or -1.
using Slots = std::array<int32_t, kKeyCount>;

// Reads the entries of the root mapping in document order. A merge key reads the entries of
// the mappings it names in its place; the entry read last wins. A merged mapping is expanded
// once and its outcome reused, so repeated merges cost nothing more; a mapping that is merged
// while its own expansion is under way contains itself and fails.
Slots read_entries(const Document& doc, const Converter& convert) {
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
    if (key.text == "<<") {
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
  const Converter convert(doc);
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

void set_constants(GameConstants value) { program_constants = std::move(value); }

void forget_constants() { program_constants.reset(); }

#include "shell/constants.hpp"

#include <yaml.h>

#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

// A position in the document, counted from 1.
struct Mark {
  uint64_t line = 1;
  uint64_t column = 1;
};

Mark mark_of(const yaml_mark_t& m) { return {m.line + 1, m.column + 1}; }

// Every text of the constants reader is made here.
namespace errors {

std::string at(const std::string& message, Mark mark) {
  return message + " at line " + std::to_string(mark.line) + ", column " +
         std::to_string(mark.column);
}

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

ConstantsError null_text(int32_t size) {
  return ConstantsError("Cannot create a string with a null pointer and a non-zero (" +
                        std::to_string(size) + ") bytesize");
}
ConstantsError negative_size(int32_t size) {
  return ConstantsError("Cannot create a string with a negative (" + std::to_string(size) +
                        ") bytesize");
}
ConstantsError parse_failed(const char* problem, Mark mark) {
  return ConstantsError(at(problem ? problem : "cannot parse the YAML text", mark));
}
ConstantsError undefined_alias(Mark mark) {
  return ConstantsError(at("found undefined alias", mark));
}
ConstantsError second_document(Mark mark) {
  return ConstantsError(at("Expected a single document, found another document", mark));
}
ConstantsError expected_mapping(const char* kind, Mark mark) {
  return ConstantsError(at(std::string("Expected mapping, not ") + kind, mark));
}
ConstantsError key_not_scalar(Mark mark) {
  return ConstantsError(at("Expected scalar as key for mapping", mark));
}
ConstantsError recursive_merge(Mark mark) {
  return ConstantsError(at("Merge key names a mapping that contains it", mark));
}
ConstantsError missing(const char* key, Mark mark) {
  return ConstantsError(at(std::string("Missing YAML attribute: ") + key, mark));
}
ConstantsError expected_scalar(const char* kind, Mark mark) {
  return ConstantsError(at(std::string("Expected scalar, not ") + kind, mark));
}
ConstantsError expected_sequence(const char* kind, Mark mark) {
  return ConstantsError(at(std::string("Expected sequence, not ") + kind, mark));
}
ConstantsError expected_value(const char* type, const std::string& text, Mark mark) {
  return ConstantsError(at(std::string("Expected ") + type + ", not " + quoted(text), mark));
}
ConstantsError not_loaded() { return ConstantsError("GameConstants was not created"); }

}  // namespace errors

// The document as a graph of nodes. An alias stays a node of its own that names its target;
// a target can contain its own alias.
enum class NodeKind : uint8_t { kScalar, kSequence, kMapping, kAlias };

struct Node {
  NodeKind kind = NodeKind::kScalar;
  bool plain = false;  // a plain scalar without a tag: its type comes from its text
  Mark mark;
  std::string text;            // scalar
  std::string tag;             // explicit tag, "" without one
  std::vector<int32_t> items;  // sequence items, or mapping keys and values in turn
  int32_t target = -1;         // alias
};

const char* kind_name(NodeKind kind) {
  switch (kind) {
    case NodeKind::kScalar:
      return "scalar";
    case NodeKind::kSequence:
      return "sequence";
    case NodeKind::kMapping:
      return "mapping";
    case NodeKind::kAlias:
      return "alias";
  }
  return "document";
}

struct Document {
  std::vector<Node> nodes;
  int32_t root = -1;

  const Node& resolved(int32_t index) const {
    const Node& n = nodes[static_cast<size_t>(index)];
    return n.kind == NodeKind::kAlias ? nodes[static_cast<size_t>(n.target)] : n;
  }
  int32_t resolved_index(int32_t index) const {
    const Node& n = nodes[static_cast<size_t>(index)];
    return n.kind == NodeKind::kAlias ? n.target : index;
  }
};

class YamlParser {
 public:
  explicit YamlParser(std::string_view text) : text_(text) {
    if (!yaml_parser_initialize(&parser_)) throw errors::parse_failed(nullptr, Mark{});
    // libyaml wants a pointer even for no bytes.
    const char* data = text.empty() ? "" : text.data();
    yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(data),
                                 text.size());
    yaml_parser_set_encoding(&parser_, YAML_UTF8_ENCODING);
  }
  ~YamlParser() { yaml_parser_delete(&parser_); }
  YamlParser(const YamlParser&) = delete;
  YamlParser& operator=(const YamlParser&) = delete;

  // The next event; the caller deletes it.
  yaml_event_t next() {
    yaml_event_t event;
    if (!yaml_parser_parse(&parser_, &event)) {
      const Mark mark = parser_.error == YAML_READER_ERROR ? mark_at(parser_.problem_offset)
                                                           : mark_of(parser_.problem_mark);
      throw errors::parse_failed(parser_.problem, mark);
    }
    return event;
  }

 private:
  // The position of a byte of the text; columns count characters.
  Mark mark_at(size_t offset) const {
    Mark mark;
    for (size_t i = 0; i < offset && i < text_.size(); ++i) {
      const auto c = static_cast<unsigned char>(text_[i]);
      if (c == '\n') {
        ++mark.line;
        mark.column = 1;
      } else if ((c & 0xC0) != 0x80) {
        ++mark.column;
      }
    }
    return mark;
  }

  std::string_view text_;
  yaml_parser_t parser_;
};

struct EventGuard {
  yaml_event_t& event;
  ~EventGuard() { yaml_event_delete(&event); }
};

Document read_document(std::string_view text) {
  Document doc;
  YamlParser parser(text);
  std::vector<int32_t> open;  // collections not yet closed
  std::unordered_map<std::string, int32_t> anchors;
  bool seen_document = false;

  auto add = [&](Node node, const unsigned char* anchor) {
    const auto index = static_cast<int32_t>(doc.nodes.size());
    const bool collection = node.kind == NodeKind::kSequence || node.kind == NodeKind::kMapping;
    doc.nodes.push_back(std::move(node));
    // Registered before the content, so a collection may refer to itself.
    if (anchor) anchors[reinterpret_cast<const char*>(anchor)] = index;
    if (open.empty()) {
      doc.root = index;
    } else {
      doc.nodes[static_cast<size_t>(open.back())].items.push_back(index);
    }
    if (collection) open.push_back(index);
  };
  auto tag_of = [](const unsigned char* tag) {
    return tag ? std::string(reinterpret_cast<const char*>(tag)) : std::string();
  };

  for (bool done = false; !done;) {
    yaml_event_t event = parser.next();
    EventGuard guard{event};
    const Mark mark = mark_of(event.start_mark);
    switch (event.type) {
      case YAML_DOCUMENT_START_EVENT:
        if (seen_document) throw errors::second_document(mark);
        seen_document = true;
        break;
      case YAML_STREAM_END_EVENT:
        done = true;
        break;
      case YAML_ALIAS_EVENT: {
        const auto found = anchors.find(reinterpret_cast<const char*>(event.data.alias.anchor));
        if (found == anchors.end()) throw errors::undefined_alias(mark);
        Node node;
        node.kind = NodeKind::kAlias;
        node.mark = mark;
        node.target = found->second;
        add(std::move(node), nullptr);
        break;
      }
      case YAML_SCALAR_EVENT: {
        const auto& s = event.data.scalar;
        Node node;
        node.mark = mark;
        node.text.assign(reinterpret_cast<const char*>(s.value), s.length);
        node.tag = tag_of(s.tag);
        node.plain = !s.tag && s.plain_implicit && s.style == YAML_PLAIN_SCALAR_STYLE;
        add(std::move(node), s.anchor);
        break;
      }
      case YAML_SEQUENCE_START_EVENT: {
        Node node;
        node.kind = NodeKind::kSequence;
        node.mark = mark;
        node.tag = tag_of(event.data.sequence_start.tag);
        add(std::move(node), event.data.sequence_start.anchor);
        break;
      }
      case YAML_MAPPING_START_EVENT: {
        Node node;
        node.kind = NodeKind::kMapping;
        node.mark = mark;
        node.tag = tag_of(event.data.mapping_start.tag);
        add(std::move(node), event.data.mapping_start.anchor);
        break;
      }
      case YAML_SEQUENCE_END_EVENT:
      case YAML_MAPPING_END_EVENT:
        open.pop_back();
        break;
      default:
        break;
    }
  }
  if (doc.root < 0) {
    // No document at all: an empty plain scalar at the start.
    Node empty;
    empty.plain = true;
    doc.nodes.push_back(std::move(empty));
    doc.root = static_cast<int32_t>(doc.nodes.size()) - 1;
  }
  return doc;
}

// Scalar types under the core schema.

constexpr const char* kIntTag = "tag:yaml.org,2002:int";
constexpr const char* kBoolTag = "tag:yaml.org,2002:bool";

std::optional<int64_t> digits(std::string_view text, int base, bool negative) {
  if (text.empty()) return std::nullopt;
  // Accumulated as a negative number, which also holds the smallest Int64.
  int64_t value = 0;
  const int64_t limit = std::numeric_limits<int64_t>::min();
  for (const char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    if (digit >= base) return std::nullopt;
    if (value < (limit + digit) / base) return std::nullopt;
    value = value * base - digit;
  }
  if (negative) return value;
  if (value == limit) return std::nullopt;
  return -value;
}

// [-+]?[0-9]+ | 0o[0-7]+ | 0x[0-9a-fA-F]+, within Int64.
std::optional<int64_t> core_int(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && text[1] == 'o') return digits(text.substr(2), 8, false);
  if (text.size() > 2 && text[0] == '0' && text[1] == 'x') return digits(text.substr(2), 16, false);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  return digits(text, 10, negative);
}

std::optional<bool> core_bool(std::string_view text) {
  static constexpr std::array<std::string_view, 9> kTrue = {"yes",  "Yes", "YES", "true", "True",
                                                            "TRUE", "on",  "On",  "ON"};
  static constexpr std::array<std::string_view, 9> kFalse = {
      "no", "No", "NO", "false", "False", "FALSE", "off", "Off", "OFF"};
  for (const auto t : kTrue) {
    if (text == t) return true;
  }
  for (const auto f : kFalse) {
    if (text == f) return false;
  }
  return std::nullopt;
}

// The keys of the record, in its order.
constexpr size_t kKeyCount = 14;
constexpr std::array<const char*, kKeyCount> kKeys = {"pop_matrix",
                                                      "start_pop",
                                                      "pop_borntrouble",
                                                      "free_food",
                                                      "free_food_limit",
                                                      "seek_chance",
                                                      "animal_size",
                                                      "equip_size",
                                                      "explode_chance",
                                                      "backround_radiate_chance",
                                                      "work_radiate_chance",
                                                      "max_carry",
                                                      "patience",
                                                      "debug_mode"};
constexpr size_t kMatrixKey = 0;
constexpr size_t kListKey = 1;
constexpr size_t kBoolKey = 13;

class Converter {
 public:
  explicit Converter(const Document& doc) : doc_(doc) {}

  int32_t to_int32(int32_t index) const {
    const Node& n = doc_.resolved(index);
    if (n.kind != NodeKind::kScalar) throw errors::expected_scalar(kind_name(n.kind), n.mark);
    std::optional<int64_t> value;
    if (n.plain || n.tag == kIntTag) value = core_int(n.text);
    if (!value) throw errors::expected_value("Int64", n.text, n.mark);
    // The low 32 bits, without a range check.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(*value)));
  }

  bool to_bool(int32_t index) const {
    const Node& n = doc_.resolved(index);
    if (n.kind != NodeKind::kScalar) throw errors::expected_scalar(kind_name(n.kind), n.mark);
    std::optional<bool> value;
    if (n.plain || n.tag == kBoolTag) value = core_bool(n.text);
    if (!value) throw errors::expected_value("Bool", n.text, n.mark);
    return *value;
  }

  std::vector<int32_t> to_list(int32_t index) const {
    const Node& n = sequence(index);
    std::vector<int32_t> out;
    out.reserve(n.items.size());
    for (const int32_t item : n.items) out.push_back(to_int32(item));
    return out;
  }

  std::vector<std::vector<int32_t>> to_matrix(int32_t index) const {
    const Node& n = sequence(index);
    std::vector<std::vector<int32_t>> out;
    out.reserve(n.items.size());
    for (const int32_t item : n.items) out.push_back(to_list(item));
    return out;
  }

  void store(GameConstants& c, size_t key, int32_t index) const {
    switch (key) {
      case 0:
        c.pop_matrix = to_matrix(index);
        break;
      case 1:
        c.start_pop = to_list(index);
        break;
      case 2:
        c.pop_borntrouble = to_int32(index);
        break;
      case 3:
        c.free_food = to_int32(index);
        break;
      case 4:
        c.free_food_limit = to_int32(index);
        break;
      case 5:
        c.seek_chance = to_int32(index);
        break;
      case 6:
        c.animal_size = to_int32(index);
        break;
      case 7:
        c.equip_size = to_int32(index);
        break;
      case 8:
        c.explode_chance = to_int32(index);
        break;
      case 9:
        c.backround_radiate_chance = to_int32(index);
        break;
      case 10:
        c.work_radiate_chance = to_int32(index);
        break;
      case 11:
        c.max_carry = to_int32(index);
        break;
      case 12:
        c.patience = to_int32(index);
        break;
      default:
        c.debug_mode = to_bool(index);
        break;
    }
  }

  // Converts without keeping the value: a value fails when it is read, even if a later
  // entry replaces it.
  void check(size_t key, int32_t index) const {
    if (key == kMatrixKey) {
      to_matrix(index);
    } else if (key == kListKey) {
      to_list(index);
    } else if (key == kBoolKey) {
      to_bool(index);
    } else {
      to_int32(index);
    }
  }

 private:
  const Node& sequence(int32_t index) const {
    const Node& n = doc_.resolved(index);
    if (n.kind != NodeKind::kSequence) throw errors::expected_sequence(kind_name(n.kind), n.mark);
    return n;
  }

  const Document& doc_;
};

// For each key, the value node of the last entry read, or -1.
using Slots = std::array<int32_t, kKeyCount>;

std::optional<size_t> key_slot(const std::string& text) {
  for (size_t k = 0; k < kKeyCount; ++k) {
    if (text == kKeys[k]) return k;
  }
  return std::nullopt;
}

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
    const Node& n = doc.nodes[static_cast<size_t>(target)];
    if (n.kind != NodeKind::kMapping) throw errors::expected_mapping(kind_name(n.kind), n.mark);
    switch (state[static_cast<size_t>(target)]) {
      case State::kRead:
        apply(stack.back().slots, outcome[target]);
        break;
      case State::kReading:
        throw errors::recursive_merge(doc.nodes[static_cast<size_t>(ref)].mark);
      case State::kUnread:
        open(target);
        break;
    }
  };

  open(doc.root);
  for (;;) {
    Frame& f = stack.back();
    const Node& m = doc.nodes[static_cast<size_t>(f.mapping)];
    if (f.merge_list >= 0) {
      const Node& list = doc.nodes[static_cast<size_t>(f.merge_list)];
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
  const Node& root = doc.nodes[static_cast<size_t>(doc.root)];
  if (root.kind == NodeKind::kScalar && root.plain && root.text.empty()) {
    throw errors::missing(kKeys[0], root.mark);
  }
  if (root.kind != NodeKind::kMapping)
    throw errors::expected_mapping(kind_name(root.kind), root.mark);
  const Converter convert(doc);
  const Slots slots = read_entries(doc, convert);
  for (size_t k = 0; k < kKeyCount; ++k) {
    if (slots[k] < 0) throw errors::missing(kKeys[k], root.mark);
  }
  GameConstants c;
  for (size_t k = 0; k < kKeyCount; ++k) convert.store(c, k, slots[k]);
  return c;
}

std::optional<GameConstants> program_constants;

}  // namespace

GameConstants parse_constants(std::string_view text) {
  return convert_document(read_document(text));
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

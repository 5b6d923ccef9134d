/*
 * Turns YAML text into a flat list of nodes that refer to each other by index. read_document pulls
 * events one at a time from Parser, which wraps libyaml, and adds a node for each scalar, alias
 * and collection start, with a stack of open collections giving the parent. Failures leave as an
 * Error, so a caller gets a whole Document or none. Scalars keep their text until int_value or
 * bool_value converts it.
 */
#include "shell/yaml_nodes.hpp"

#include <yaml.h>

#include <array>
#include <limits>
#include <unordered_map>
#include <utility>

namespace Yaml {
namespace {

// Deeper documents are refused: nothing the game reads nests more than a few levels, and
// libyaml's time grows with the square of the depth.
constexpr size_t kMaxDepth = 256;

// libyaml counts lines and columns from 0, a Mark from 1.
Mark mark_of(const yaml_mark_t& m) { return {m.line + 1, m.column + 1}; }

// Every text of the node reader is made here.
namespace errors {

Error parse_failed(const char* problem, Mark mark) {
  return Error(at(problem ? problem : "cannot parse the YAML text", mark));
}
Error undefined_alias(Mark mark) { return Error(at("found undefined alias", mark)); }
Error too_deep(Mark mark) {
  return Error(at("Collections nested deeper than " + std::to_string(kMaxDepth) + " levels", mark));
}
Error second_document(Mark mark) {
  return Error(at("Expected a single document, found another document", mark));
}

}  // namespace errors

// Owns the libyaml parser and feeds it the text, which is not copied and so must outlive this
// object.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {
    if (!yaml_parser_initialize(&parser_)) throw errors::parse_failed(nullptr, Mark{});
    // libyaml wants a pointer even for no bytes.
    const char* data = text.empty() ? "" : text.data();
    yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(data),
                                 text.size());
    yaml_parser_set_encoding(&parser_, YAML_UTF8_ENCODING);
  }
  ~Parser() { yaml_parser_delete(&parser_); }
  // A copy would hold the same libyaml buffers and free them twice.
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // The next event; the caller deletes it.
  yaml_event_t next() {
    yaml_event_t event;
    if (!yaml_parser_parse(&parser_, &event)) {
      // A reader error, such as a byte that is not UTF-8, comes with a byte offset and no mark.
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

// Frees the event on every way out of a loop round, a throw included. It holds a reference, so
// declare it after its event.
struct EventGuard {
  yaml_event_t& event;
  ~EventGuard() { yaml_event_delete(&event); }
};

std::string tag_of(const unsigned char* tag) {
  return tag ? std::string(reinterpret_cast<const char*>(tag)) : std::string();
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
    // Tests before multiplying, as signed overflow is undefined. The division rounds towards zero:
    // in base 10 with value -922337203685477580, a digit 8 gives exactly the limit and passes,
    // while a digit 9 makes the bound -922337203685477579 and is refused.
    if (value < (limit + digit) / base) return std::nullopt;
    value = value * base - digit;
  }
  if (negative) return value;
  // The smallest Int64 has no positive counterpart, so 9223372036854775808 without a minus is
  // refused.
  if (value == limit) return std::nullopt;
  return -value;
}

std::optional<int64_t> core_int(std::string_view text) {
  // The prefixed forms take no sign: "0x1F" is 31, but "-0x1F" goes on to the decimal path and
  // fails at the x. "010" is ten, not octal.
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

}  // namespace

std::string at(std::string_view message, Mark mark) {
  return std::string(message) + " at line " + std::to_string(mark.line) + ", column " +
         std::to_string(mark.column);
}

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

Document read_document(std::string_view text) {
  Document doc;
  Parser parser(text);
  std::vector<int32_t> open;  // collections not yet closed
  std::unordered_map<std::string, int32_t> anchors;
  bool seen_document = false;

  auto add = [&](Node node, const unsigned char* anchor) {
    const auto index = static_cast<int32_t>(doc.nodes.size());
    const bool collection = node.kind == NodeKind::kSequence || node.kind == NodeKind::kMapping;
    doc.nodes.push_back(std::move(node));
    // Registered before the content, so a collection may refer to itself.
    if (anchor) anchors[reinterpret_cast<const char*>(anchor)] = index;
    // The parent is the innermost open collection. A new collection goes onto the stack only after
    // this, or it would become its own item.
    if (open.empty()) {
      doc.root = index;
    } else {
      doc.nodes[static_cast<size_t>(open.back())].items.push_back(index);
    }
    if (collection) open.push_back(index);
  };
  auto add_collection = [&](NodeKind kind, Mark mark, const unsigned char* tag,
                            const unsigned char* anchor) {
    // The stack holds the new collection's ancestors: with 255 open, level 256 is accepted; with
    // 256 open, the next is refused.
    if (open.size() == kMaxDepth) throw errors::too_deep(mark);
    Node node;
    node.kind = kind;
    node.mark = mark;
    node.tag = tag_of(tag);
    add(std::move(node), anchor);
  };

  for (bool done = false; !done;) {
    yaml_event_t event = parser.next();
    EventGuard guard{event};
    const Mark mark = mark_of(event.start_mark);
    switch (event.type) {
      case YAML_DOCUMENT_START_EVENT:
        // Stopping here also keeps anchors to one document, as their table is never cleared.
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
        // The index is fixed now, so a later reuse of the anchor's name leaves this alias on the
        // earlier node.
        node.target = found->second;
        add(std::move(node), nullptr);
        break;
      }
      case YAML_SCALAR_EVENT: {
        const auto& s = event.data.scalar;
        Node node;
        node.mark = mark;
        // The length is passed because an escaped \0 in a quoted scalar puts a zero byte inside
        // the value.
        node.text.assign(reinterpret_cast<const char*>(s.value), s.length);
        node.tag = tag_of(s.tag);
        // An unquoted 12 can be read as a number; a quoted "12" is not plain, so int_value gives
        // nothing for it.
        node.plain = !s.tag && s.plain_implicit && s.style == YAML_PLAIN_SCALAR_STYLE;
        add(std::move(node), s.anchor);
        break;
      }
      case YAML_SEQUENCE_START_EVENT:
        add_collection(NodeKind::kSequence, mark, event.data.sequence_start.tag,
                       event.data.sequence_start.anchor);
        break;
      case YAML_MAPPING_START_EVENT:
        add_collection(NodeKind::kMapping, mark, event.data.mapping_start.tag,
                       event.data.mapping_start.anchor);
        break;
      case YAML_SEQUENCE_END_EVENT:
      case YAML_MAPPING_END_EVENT:
        // libyaml pairs each end with a start, so the stack is not empty here.
        open.pop_back();
        break;
      default:
        break;
    }
  }
  // An explicit but empty document does not come here: libyaml reports it as an empty scalar,
  // which becomes the root.
  if (doc.root < 0) {
    // No document at all: an empty plain scalar at the start.
    Node empty;
    empty.plain = true;
    doc.nodes.push_back(std::move(empty));
    doc.root = static_cast<int32_t>(doc.nodes.size()) - 1;
  }
  return doc;
}

// An alias node is neither plain nor tagged, so it gives nothing unless resolved first. The tag
// only admits the text: !!int on "abc" still gives nothing.
std::optional<int64_t> int_value(const Node& scalar) {
  if (scalar.plain || scalar.tag == kIntTag) return core_int(scalar.text);
  return std::nullopt;
}

std::optional<bool> bool_value(const Node& scalar) {
  if (scalar.plain || scalar.tag == kBoolTag) return core_bool(scalar.text);
  return std::nullopt;
}

}  // namespace Yaml

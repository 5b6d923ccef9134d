#pragma once
// A YAML document read with libyaml into a graph of nodes that keep their positions, and the
// scalar types of the core schema. The game constants are converted from it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/errors.hpp"

namespace Yaml {

// A text that is not one well-formed YAML document. The message ends with the position.
class Error : public ECS::Error {
 public:
  using ECS::Error::Error;
};

// A position in the document, counted from 1.
struct Mark {
  uint64_t line = 1;
  uint64_t column = 1;
};

// `message` followed by " at line L, column C": every positioned error reads so.
std::string at(std::string_view message, Mark mark);

// An alias stays a node of its own that names its target; a target can contain its own alias.
enum class NodeKind : uint8_t { kScalar, kSequence, kMapping, kAlias };

// "scalar", "sequence", "mapping" or "alias", as the error texts name the kinds.
const char* kind_name(NodeKind kind);

struct Node {
  NodeKind kind = NodeKind::kScalar;
  bool plain = false;  // a plain scalar without a tag: its type comes from its text
  Mark mark;
  std::string text;            // scalar
  std::string tag;             // explicit tag, "" without one
  std::vector<int32_t> items;  // sequence items, or mapping keys and values in turn
  int32_t target = -1;         // alias
};

struct Document {
  std::vector<Node> nodes;
  int32_t root = -1;

  const Node& node(int32_t index) const { return nodes[static_cast<size_t>(index)]; }
  // The node itself, or the target of an alias.
  const Node& resolved(int32_t index) const { return node(resolved_index(index)); }
  int32_t resolved_index(int32_t index) const {
    const Node& n = node(index);
    return n.kind == NodeKind::kAlias ? n.target : index;
  }
};

// Parses the text as one document (UTF-8). Anchors are resolved into alias nodes; an alias to
// an anchor not defined before it, a second document, collections nested deeper than 256
// levels or a text libyaml rejects fails. A text
// without a document gives an empty plain scalar at its start as the root.
Document read_document(std::string_view text);

// A scalar's value under the core schema: an untagged plain scalar by its text, any other
// only with the type's explicit tag. Nothing when the scalar is not of that type; integers must fit
// in Int64 ([-+]?[0-9]+, 0o[0-7]+ or 0x[0-9a-fA-F]+).
std::optional<int64_t> int_value(const Node& scalar);
// yes, Yes, YES, true, True, TRUE, on, On, ON and the same forms of no, false and off.
std::optional<bool> bool_value(const Node& scalar);

}  // namespace Yaml

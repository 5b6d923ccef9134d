#pragma once
// Weapons and tools, drawn upright and turned to point to the top right: the item sheet draws
// every weapon and tool its key names, the chief's card holds a flint spear.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "ecs/keys.hpp"
#include "tools/glyphs.hpp"
#include "tools/image.hpp"

namespace art {

struct Material {
  Colour base, light, dark;
};

extern const Material kFlint;
extern const Material kPlastal;

enum class Tool { kHead, kSpear, kArrow, kDigger };
enum class Coating { kNone, kSnakeVenom, kCurare };

Image upright_tool(Tool tool, const Material& m);

// A drop of `colour` at (fx, fy), `fr` its radius, as fractions of the square canvas.
void drop(Image& c, float fx, float fy, float fr, Colour colour);

// A weapon's or tool's key names its picture: MATERIAL_TOOL, then `_poisoned` for snake
// venom or `_deadly` for curare (`flint_spear`, `bone_spear_deadly`). The names below are in
// the order of the materials, `Tool` and `Coating`.
constexpr std::array<std::string_view, 5> kMaterialNames = {"flint", "copper", "iron", "plastal",
                                                            "bone"};
constexpr std::array<std::string_view, 4> kToolNames = {"head", "spear", "arrow", "digger"};
constexpr std::array<std::string_view, 3> kCoatingNames = {"", "poisoned", "deadly"};

struct ToolLook {
  size_t material;
  Tool tool;
  Coating coating;
};

template <size_t N>
constexpr std::optional<size_t> index_of(const std::array<std::string_view, N>& names,
                                         std::string_view word) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == word) return i;
  }
  return std::nullopt;
}

// Nothing for a key whose name is not of that shape.
constexpr std::optional<ToolLook> tool_look(ItemKey key) {
  std::array<std::string_view, 3> words{};  // the coating's word stays empty for none
  std::string_view rest = key_name(key);
  for (size_t count = 0;; ++count) {
    if (count == words.size()) return std::nullopt;
    const size_t end = rest.find('_');
    words[count] = rest.substr(0, end);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  const auto material = index_of(kMaterialNames, words[0]);
  const auto tool = index_of(kToolNames, words[1]);
  const auto coating = index_of(kCoatingNames, words[2]);
  if (!material || !tool || !coating) return std::nullopt;
  return ToolLook{*material, static_cast<Tool>(*tool), static_cast<Coating>(*coating)};
}

// The weapon or tool of `look` on an item tile's canvas.
Image tool_tile(Glyphs& g, const ToolLook& look);

}  // namespace art

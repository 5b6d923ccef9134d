#pragma once
// One frame's drawing: the draw calls in call order, each on its layer, and the panels laid
// out. Both backends draw `layered()`; the headless backend keeps the record for queries.

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/panel_layout.hpp"

namespace Engine {

// Positions are window pixels after the camera; a sprite or tile is centred on (x, y).
// Angles are degrees, clockwise; a negative scale flips the picture on that axis.
struct SpriteCall {
  int32_t layer = 0;
  int32_t picture = 0;
  float x = 0, y = 0, scale_x = 1, scale_y = 1, angle = 0;
  uint32_t colour = 0xFFFFFFFF;
  bool operator==(const SpriteCall&) const = default;
};

struct TileCall {
  int32_t layer = 0;
  int32_t sheet = 0, tile = 0;
  float x = 0, y = 0, scale_x = 1, scale_y = 1, angle = 0;
  uint32_t colour = 0xFFFFFFFF;
  bool operator==(const TileCall&) const = default;
};

// Corner colours: top left, top right, bottom right, bottom left.
struct RectCall {
  int32_t layer = 0;
  float x = 0, y = 0, w = 0, h = 0;
  bool filled = false;
  std::array<uint32_t, 4> colours{};
  bool operator==(const RectCall&) const = default;
};

struct LineCall {
  int32_t layer = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint32_t colour1 = 0, colour2 = 0;
  bool operator==(const LineCall&) const = default;
};

// The text's top-left corner as resolved from its box and alignment, and its measured size.
// `text` is valid UTF-8 (ill-formed input repaired).
struct TextCall {
  int32_t layer = 0;
  int32_t font = 0;
  std::string text;
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const TextCall&) const = default;
};

using DrawCall = std::variant<SpriteCall, TileCall, RectCall, LineCall, TextCall>;

int32_t layer_of(const DrawCall& call);

struct PanelCall {
  int32_t id = 0, parent = 0;
  PanelRect rect;  // as placed
  bool operator==(const PanelCall&) const = default;
};

struct FrameRecord {
  // The frame's number: how many EngineProcess calls came before its drawing.
  int64_t number = 0;
  std::vector<DrawCall> calls;  // in call order
  std::vector<PanelCall> panels;

  // The calls of one kind, in call order.
  template <class T>
  std::vector<T> all() const {
    std::vector<T> out;
    for (const auto& c : calls) {
      if (const T* t = std::get_if<T>(&c)) out.push_back(*t);
    }
    return out;
  }
  std::vector<SpriteCall> sprites() const { return all<SpriteCall>(); }
  std::vector<TileCall> tiles() const { return all<TileCall>(); }
  std::vector<RectCall> rects() const { return all<RectCall>(); }
  std::vector<LineCall> lines() const { return all<LineCall>(); }
  std::vector<TextCall> texts() const { return all<TextCall>(); }
  // The texts' strings in call order.
  std::vector<std::string> strings() const;
  // The calls in drawing order: by layer, lowest first, in call order within a layer.
  std::vector<const DrawCall*> layered() const;
};

}  // namespace Engine

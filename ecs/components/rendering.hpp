#pragma once
// Rendering and camera.
//
// The render system draws an entity that holds `RenderPosition` and `RenderSprite` or
// `RenderTile`; the other rendering kinds are optional, and a default-built record draws
// like a missing one (scale 1, angle 0, layer 1, white).

#include <cstdint>

#include "ecs/kind.hpp"
#include "ecs/values.hpp"

struct RenderSprite {
  ECS_NORMAL(0, "RenderSprite");
  ECS::PictureHandle sprite{};  // the picture handed to the engine's Sprite
  double dx = 0.0;              // offsets added to RenderPosition
  double dy = 0.0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("sprite", s.sprite);
    v("dx", s.dx);
    v("dy", s.dy);
  }
  bool operator==(const RenderSprite&) const = default;
};

struct RenderTile {
  ECS_NORMAL(1, "RenderTile");
  int32_t sprite = 0;  // engine handle of the tile sheet
  int32_t tile = 0;    // tile index in that sheet
  double dx = 0.0;
  double dy = 0.0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("sprite", s.sprite);
    v("tile", s.tile);
    v("dx", s.dx);
    v("dy", s.dy);
  }
  bool operator==(const RenderTile&) const = default;
};

struct RenderPosition {
  ECS_NORMAL(2, "RenderPosition");
  double x = 0.0;
  double y = 0.0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("x", s.x);
    v("y", s.y);
  }
  bool operator==(const RenderPosition&) const = default;
};

struct RenderRotation {
  ECS_NORMAL(3, "RenderRotation");
  float angle = 0.0f;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("angle", s.angle);
  }
  bool operator==(const RenderRotation&) const = default;
};

struct RenderScale {
  ECS_NORMAL(4, "RenderScale");
  double x = 1.0;
  double y = 1.0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("x", s.x);
    v("y", s.y);
  }
  bool operator==(const RenderScale&) const = default;
};

struct RenderLayer {
  ECS_NORMAL(5, "RenderLayer");
  int32_t layer = 1;  // the engine drawing layer (SetLayer)
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("layer", s.layer);
  }
  bool operator==(const RenderLayer&) const = default;
};

struct RenderColor {
  ECS_NORMAL(6, "RenderColor");
  static constexpr int32_t kWhite = -1;  // all bits set: 0xFFFFFFFF
  int32_t color = kWhite;                // packed RGBA, red in the top byte
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("color", s.color);
  }
  bool operator==(const RenderColor&) const = default;
};

// The camera handed to the engine every frame. A default-built value is the start value.
struct CameraPosition {
  ECS_SINGLETON(7, "CameraPosition");
  double x = 0.0;
  double y = 0.0;
  double scale_x = 1.0;
  double scale_y = 1.0;
  float angle = 0.0f;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("x", s.x);
    v("y", s.y);
    v("scale_x", s.scale_x);
    v("scale_y", s.scale_y);
    v("angle", s.angle);
  }
  bool operator==(const CameraPosition&) const = default;
};

struct GameWon {
  ECS_SINGLETON(8, "GameWon");
  ECS_NO_FIELDS;
  bool operator==(const GameWon&) const = default;
};

#pragma once
// Rendering and camera.

#include <cstdint>

#include "ecs/kind.hpp"

struct RenderSprite {
  ECS_NORMAL(0, "RenderSprite");
  ECS_NO_FIELDS;
  bool operator==(const RenderSprite&) const = default;
};

struct RenderTile {
  ECS_NORMAL(1, "RenderTile");
  ECS_NO_FIELDS;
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
  ECS_NO_FIELDS;
  bool operator==(const RenderRotation&) const = default;
};

struct RenderScale {
  ECS_NORMAL(4, "RenderScale");
  ECS_NO_FIELDS;
  bool operator==(const RenderScale&) const = default;
};

struct RenderLayer {
  ECS_NORMAL(5, "RenderLayer");
  int32_t layer = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("layer", s.layer);
  }
  bool operator==(const RenderLayer&) const = default;
};

struct RenderColor {
  ECS_NORMAL(6, "RenderColor");
  ECS_NO_FIELDS;
  bool operator==(const RenderColor&) const = default;
};

struct CameraPosition {
  ECS_SINGLETON(7, "CameraPosition");
  ECS_NO_FIELDS;
  bool operator==(const CameraPosition&) const = default;
};

struct GameWon {
  ECS_SINGLETON(8, "GameWon");
  ECS_NO_FIELDS;
  bool operator==(const GameWon&) const = default;
};

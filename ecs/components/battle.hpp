#pragma once
// The battle map and its per-frame events.

#include <cstdint>

#include "ecs/kind.hpp"
#include "ecs/shared.hpp"
#include "ecs/values.hpp"

namespace Combat {

// The battle map: a square of width x height cells; every grid has that size. The grids are
// shared, so a change through a copy of the record reaches the stored map.
struct MapData {
  ECS_SINGLETON(9, "Combat::MapData");
  int32_t width = 0;
  int32_t height = 0;
  ECS::Shared<ECS::BoolGrid> blocked{};   // obstacles: no unit enters the cell
  ECS::Shared<ECS::EntityGrid> units{};   // the unit on each cell, rebuilt every frame
  ECS::Shared<ECS::EntityGrid> loot{};    // the loot on each cell, rebuilt every frame
  ECS::Shared<ECS::BoolGrid> attacked{};  // cells an active attacker threatens
  ECS::Shared<ECS::BoolGrid> exits{};     // cells from which a unit leaves the battle
  ECS::Shared<ECS::IntGrid> terrain{};    // 0 nothing, 1 the obstacle sprite, n >= 2 tile n - 2
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("width", s.width);
    v("height", s.height);
    v("blocked", s.blocked);
    v("units", s.units);
    v("loot", s.loot);
    v("attacked", s.attacked);
    v("exits", s.exits);
    v("terrain", s.terrain);
  }
  bool operator==(const MapData&) const = default;

  // An n x n map with every cell free, empty, unthreatened, no exit and no picture.
  static MapData blank(int32_t n) {
    return MapData{.width = n,
                   .height = n,
                   .blocked = ECS::Shared(ECS::BoolGrid(n, n)),
                   .units = ECS::Shared(ECS::EntityGrid(n, n)),
                   .loot = ECS::Shared(ECS::EntityGrid(n, n)),
                   .attacked = ECS::Shared(ECS::BoolGrid(n, n)),
                   .exits = ECS::Shared(ECS::BoolGrid(n, n)),
                   .terrain = ECS::Shared(ECS::IntGrid(n, n))};
  }
};

// Where the map lies on the screen, in pixels.
struct MapCoords {
  ECS_SINGLETON(10, "Combat::MapCoords");
  double left = 0.0;
  double top = 0.0;
  double width_px = 0.0;
  double height_px = 0.0;
  double cell_size = 0.0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("left", s.left);
    v("top", s.top);
    v("width_px", s.width_px);
    v("height_px", s.height_px);
    v("cell_size", s.cell_size);
  }
  bool operator==(const MapCoords&) const = default;
};

struct InCombat {
  ECS_SINGLETON(11, "Combat::InCombat");
  ECS_NO_FIELDS;
  bool operator==(const InCombat&) const = default;
};

struct EndTurn {
  ECS_EVENT(12, "Combat::EndTurn");
  ECS_NO_FIELDS;
  bool operator==(const EndTurn&) const = default;
};

struct DeferredEndTurn {
  ECS_EVENT(13, "Combat::DeferredEndTurn");
  ECS_NO_FIELDS;
  bool operator==(const DeferredEndTurn&) const = default;
};

// One action on cell (x, y) by the warrior `selected`, or by nobody.
struct CellClick {
  ECS_EVENT(14, "Combat::CellClick");
  int32_t x = 0;
  int32_t y = 0;
  ECS::MaybeEntity selected{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("x", s.x);
    v("y", s.y);
    v("selected", s.selected);
  }
  bool operator==(const CellClick&) const = default;
};

// The items the camp's people carry off while the aliens attack the camp.
struct RaidSavings {
  ECS_SINGLETON(22, "Combat::RaidSavings");
  ECS::Shared<ECS::CountMap> items{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("items", s.items);
  }
  bool operator==(const RaidSavings&) const = default;
};

struct HideInfo {
  ECS_SINGLETON(36, "Combat::HideInfo");
  ECS_NO_FIELDS;
  bool operator==(const HideInfo&) const = default;
};

}  // namespace Combat

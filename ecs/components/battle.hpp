#pragma once
// The battle map and its per-frame events.

#include <cstdint>

#include "ecs/kind.hpp"

namespace Combat {

struct MapData {
  ECS_SINGLETON(9, "Combat::MapData");
  ECS_NO_FIELDS;
  bool operator==(const MapData&) const = default;
};

struct MapCoords {
  ECS_SINGLETON(10, "Combat::MapCoords");
  ECS_NO_FIELDS;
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

struct CellClick {
  ECS_EVENT(14, "Combat::CellClick");
  ECS_NO_FIELDS;
  bool operator==(const CellClick&) const = default;
};

struct RaidSavings {
  ECS_SINGLETON(22, "Combat::RaidSavings");
  ECS_NO_FIELDS;
  bool operator==(const RaidSavings&) const = default;
};

struct HideInfo {
  ECS_SINGLETON(36, "Combat::HideInfo");
  ECS_NO_FIELDS;
  bool operator==(const HideInfo&) const = default;
};

}  // namespace Combat

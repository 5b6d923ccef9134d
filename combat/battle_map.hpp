#pragma once
// A fresh battle map, and what the set-up writes on it while it places things.

#include <cstdint>

#include "ecs/components/battle.hpp"
#include "ecs/values.hpp"

namespace Combat {

// What a cell of the map's `terrain` shows: nothing, the obstacle picture, or a tile of the
// floor sheet.
inline constexpr int32_t kBareTerrain = 0;
inline constexpr int32_t kObstacleTerrain = 1;
constexpr int32_t floor_terrain(int32_t floor_tile) { return floor_tile + 2; }
inline constexpr int32_t kFirstFloorTerrain = floor_terrain(0);

// An n x n map whose cells each hold an obstacle with probability 1/n: one rand_float per
// cell, row by row from the top. The obstacle sprite is drawn where an obstacle stands; no
// cell holds a unit, loot, an exit or a threat yet.
MapData generate_map(int32_t n);

// Whatever stands on a cell is cleared away when the set-up puts a walking unit or loot on
// it: no obstacle, nothing drawn on the floor.
void clear_cell(const MapData& map, ECS::v2i cell);

// Every cell of column x is an exit.
void mark_exit_column(const MapData& map, int32_t x);
// Every cell of the map's border is an exit.
void mark_exit_border(const MapData& map);

}  // namespace Combat

/*
 * Fills in the grids of a battle map: generate_map makes the grids, and the other functions write
 * into them through a const MapData, since the grids are held by pointer.
 */
#include "combat/battle_map.hpp"

#include "shell/random.hpp"

namespace Combat {

MapData generate_map(int32_t n) {
  MapData map = MapData::blank(n);
  // Over n * n cells this averages n obstacles: 10 x 10 gives a chance of 0.1 and about 10.
  const double chance = 1.0 / n;
  auto obstacles = map.blocked->cells();
  auto pictures = map.terrain->cells();
  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    obstacles[i] = chance > rand_float();
    pictures[i] = obstacles[i] ? kObstacleTerrain : kBareTerrain;
  }
  return map;
}

void clear_cell(const MapData& map, ECS::v2i cell) {
  map.blocked->at(cell) = false;
  map.terrain->at(cell) = kBareTerrain;
}

void mark_exit_column(const MapData& map, int32_t x) {
  for (int32_t y = 0; y < map.height; ++y) map.exits->at(x, y) = true;
}

void mark_exit_border(const MapData& map) {
  const int32_t last_x = map.width - 1;
  const int32_t last_y = map.height - 1;
  for (int32_t y = 0; y <= last_y; ++y) {
    for (int32_t x = 0; x <= last_x; ++x) {
      if (x == 0 || y == 0 || x == last_x || y == last_y) map.exits->at(x, y) = true;
    }
  }
}

}  // namespace Combat

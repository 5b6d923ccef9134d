#include "combat/map_caches.hpp"

#include <cstdint>

#include "ecs/components/battle.hpp"
#include "ecs/world.hpp"

namespace Combat {

std::optional<ECS::Filter> CacheUnits::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Unit>(world);
}

// The grids are emptied in place each frame; without a map there is nothing to empty.
void CacheUnits::preprocess() {
  if (const MapData* map = world().try_get<MapData>()) map->units->fill(std::nullopt);
}

// A later unit on the same cell replaces an earlier one.
void CacheUnits::process(ECS::Entity e) {
  const MapData* map = world().try_get<MapData>();
  if (map == nullptr) return;
  const Unit& unit = e.get<Unit>();
  map->units->at(unit.x, unit.y) = e;
}

std::optional<ECS::Filter> CacheLoot::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Loot>(world);
}

void CacheLoot::preprocess() {
  if (const MapData* map = world().try_get<MapData>()) map->loot->fill(std::nullopt);
}

void CacheLoot::process(ECS::Entity e) {
  const MapData* map = world().try_get<MapData>();
  if (map == nullptr) return;
  const Loot& loot = e.get<Loot>();
  map->loot->at(loot.x, loot.y) = e;
}

std::optional<ECS::Filter> CacheAttacks::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Attacker>(world).exclude<Combat::Stunned>();
}

void CacheAttacks::preprocess() {
  const MapData* map = world().try_get<MapData>();
  if (map == nullptr) return;
  ECS::BoolGrid& attacked = *map->attacked;
  attacked.fill(false);
  rows_marked_.assign(static_cast<std::size_t>(attacked.height()), false);
  columns_marked_.assign(static_cast<std::size_t>(attacked.width()), false);
}

namespace {

// Whether line `k` is threatened for the first time in this frame; it is marked so. A line
// off the map is never marked, so that threatening it fails as it always has.
bool first_threat(std::vector<bool>& marks, int32_t k) {
  if (k < 0 || static_cast<std::size_t>(k) >= marks.size()) return true;
  if (marks[static_cast<std::size_t>(k)]) return false;
  marks[static_cast<std::size_t>(k)] = true;
  return true;
}

}  // namespace

// An attacker threatens its whole row and its whole column. A line that another attacker
// has threatened in this frame is left as it is, so that the frame's marking costs no more
// than the cells of the map, whatever the number of attackers.
void CacheAttacks::process(ECS::Entity e) {
  const MapData* map = world().try_get<MapData>();
  if (map == nullptr) return;
  const Unit& unit = e.get<Unit>();
  ECS::BoolGrid& attacked = *map->attacked;
  if (first_threat(rows_marked_, unit.y)) {
    for (int32_t x = 0; x < attacked.width(); ++x) attacked.at(x, unit.y) = true;
  }
  if (first_threat(columns_marked_, unit.x)) {
    for (int32_t y = 0; y < attacked.height(); ++y) attacked.at(unit.x, y) = true;
  }
}

}  // namespace Combat

/*
 * Finds free cells by random draws and builds the units that stand on them. place_group only reads
 * the occupancy grid; its callback must fill it, as Party::place does through put_walker. The
 * functions that enter a unit in map.units don't check the cell, so an occupant's entry would be
 * replaced.
 */
#include "combat/placement.hpp"

#include <algorithm>
#include <string>

#include "combat/battle_map.hpp"
#include "ecs/checked.hpp"
#include "ecs/components/units.hpp"
#include "ecs/world.hpp"
#include "shell/random.hpp"

namespace Combat {

int32_t rand_between(int32_t low, int32_t high) {
  return ECS::add32(low, rand_int(ECS::add32(ECS::sub32(high, low), 1)));
}

ECS::v2i Zone::draw() const {
  const int32_t x = rand_between(x_low, x_high);
  const int32_t y = rand_between(y_low, y_high);
  return {x, y};
}

int32_t place_group(const ECS::EntityGrid& occupancy, int32_t count, const Zone& zone,
                    const std::function<void(int32_t, ECS::v2i)>& place) {
  const int32_t looks = std::max(ECS::mul32(100, count), 1);
  for (int32_t i = 0; i < count; ++i) {
    ECS::v2i cell = zone.draw();
    bool placed = false;
    for (int32_t look = 0; look < looks && !placed; ++look) {
      if (occupancy.at(cell).has_value()) {
        // For a count of 3 each unit has 300 looks. The cell drawn after the last failed look is
        // never examined, yet it takes two random numbers, so skipping it would shift later draws.
        cell = zone.draw();
      } else {
        place(i, cell);
        placed = true;
      }
    }
    if (!placed) return i;
  }
  return count;
}

Unit unit_at(const Figure& figure, ECS::v2i cell) {
  return Unit{.picture = figure.picture,
              .name = std::string(figure.name),
              .name_accusative = std::string(figure.name_accusative),
              .x = cell.x,
              .y = cell.y};
}

void put_walker(const MapData& map, ECS::Entity unit, ECS::v2i cell) {
  clear_cell(map, cell);
  map.units->at(cell) = unit;
}

ECS::Entity new_walking_enemy(ECS::World& world, const MapData& map, const Figure& figure,
                              ECS::v2i cell) {
  const ECS::Entity enemy = world.new_entity();
  enemy.add(unit_at(figure, cell));
  put_walker(map, enemy, cell);
  return enemy;
}

ECS::Entity new_flyer(ECS::World& world, const MapData& map, ECS::v2i cell) {
  const ECS::Entity flyer = world.new_entity();
  flyer.add(unit_at(kFlyerFigure, cell));
  // CacheAttacks selects by Attacker and then reads Unit, so a flyer needs both for its row and
  // column to be marked.
  flyer.add(Attacker{});
  flyer.add(Enemy{.health = 1, .max_health = 1});
  flyer.add(Flying{});
  map.units->at(cell) = flyer;
  return flyer;
}

}  // namespace Combat

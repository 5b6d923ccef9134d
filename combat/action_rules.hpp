#pragma once
// The two rules of one action: where a unit may move and whom it may attack. The player's
// clicks and keys, the automatic fighters and the battle display all ask them.

#include <cstdint>

#include "ecs/components/battle.hpp"
#include "ecs/entity.hpp"

namespace Combat {

// Whether `unit` may move to cell (x, y) of `map` in one action, a jump allowed or not. The
// cell must lie on the map. A unit without movement statistics (a flyer, or one whose
// statistics are not made yet) moves nowhere.
bool can_move_to(const MapData& map, ECS::Entity unit, int32_t x, int32_t y, bool jump);

// Whether `attacker` reaches `target`: within the range of its attack against flyers when
// the target flies, else of its attack against walkers; without that attack, never.
bool can_attack(ECS::Entity attacker, ECS::Entity target);

// The larger of the two coordinate distances between the cells of two units.
int32_t chebyshev_distance(ECS::Entity a, ECS::Entity b);

}  // namespace Combat

#pragma once
// The set-ups of the battles the hunters go out to: a hunt, and an attack on the aliens'
// expedition or base. Each builds the map and puts the party and the enemies on it.

#include <cstdint>

#include "ecs/components/scenarios.hpp"

namespace ECS {
class World;
}

namespace Combat {

// A pack of rhinoceroses or mammoths; `level` 1 to 3 sizes the pack.
void set_up_hunt(ECS::World& world, int32_t level);

// The aliens' expedition (`kExpeditionLevel`) or their base (any other level).
void set_up_alien_battle(ECS::World& world, int32_t level);

}  // namespace Combat

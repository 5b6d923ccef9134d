#pragma once
// The set-ups of the battles the hunters go out to: a hunt, and an attack on the aliens'
// expedition or base. Each builds the map and puts the party and the enemies on it.

#include <cstdint>

#include "ecs/components/scenarios.hpp"

namespace ECS {
class World;
}

namespace Combat {

// The battles, as `Combat::InitiateScenario` names them.
inline constexpr int32_t kHuntBattle = 0;
inline constexpr int32_t kAlienBattle = 1;
inline constexpr int32_t kRaidBattle = 2;
// The level of the attack on the aliens' expedition; any other attacks their base.
inline constexpr int32_t kExpeditionLevel = 1;

// Both return the tally the battle's results start from: the party members the map had no
// room for, counted as come home.

// A pack of rhinoceroses or mammoths; `level` 1 to 3 sizes the pack.
Tally set_up_hunt(ECS::World& world, int32_t level);

// The aliens' expedition (`kExpeditionLevel`) or their base (any other level).
Tally set_up_alien_battle(ECS::World& world, int32_t level);

}  // namespace Combat

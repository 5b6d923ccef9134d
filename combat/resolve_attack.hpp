#pragma once
// One attack of a fighter of the tribe on an enemy.

#include "ecs/entity.hpp"

namespace Combat {

// `attacker` strikes `target` once: with the best ammunition it can fire at the target from
// where it stands and the surest launcher for it, or in melee when it has none. Ammunition
// may be used up or transformed, the target wounded, stunned or killed (leaving loot on its
// cell), and every step is told in the log. The caller has checked that the target is an
// enemy within reach. Draws: one rand_int(1000) when a charge may be kept, then the hit roll.
void resolve_attack(ECS::Entity attacker, ECS::Entity target);

}  // namespace Combat

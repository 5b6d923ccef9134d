#include "combat/combat_end_system.hpp"

#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

namespace Combat {

void CheckCombatEnd::execute() {}

}  // namespace Combat

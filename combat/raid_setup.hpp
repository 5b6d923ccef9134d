#pragma once
// The set-up of the aliens' raid on the camp: the whole tribe stands in the camp in the
// middle of the field, the flyers come in over its border.

#include "ecs/components/scenarios.hpp"

namespace ECS {
class World;
}

namespace Combat {

// Returns the tally the battle's results start from: the people the camp had no room for,
// counted as come home.
Tally set_up_raid(ECS::World& world);

}  // namespace Combat

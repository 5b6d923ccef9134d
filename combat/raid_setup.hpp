#pragma once
// The set-up of the aliens' raid on the camp: the whole tribe stands in the camp in the
// middle of the field, the flyers come in over its border.

namespace ECS {
class World;
}

namespace Combat {

void set_up_raid(ECS::World& world);

}  // namespace Combat

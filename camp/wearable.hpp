#pragma once
// What hunters may take into battle.

#include "ecs/entity.hpp"

namespace Management {

// An item kind a hunter can carry: wearable, and its research, if it needs one, complete.
bool can_take_along(ECS::Entity kind);

}  // namespace Management

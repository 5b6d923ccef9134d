#pragma once
// The failures of tactical combat. Every text is built here, once.

#include "ecs/errors.hpp"

namespace Combat::errors {

// A battle type outside hunt, attack on the aliens and their raid on the camp.
ECS::Error unhandled_case();

}  // namespace Combat::errors

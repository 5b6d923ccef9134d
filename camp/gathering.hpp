#pragma once
// Free people of the camp sent to gather food in the land around it.

#include <cstdint>

#include "ecs/world.hpp"

namespace Management {

// How much more food the land gives this year: the loose food below its limit.
int32_t gathering_room(const ECS::World& w);

// Up to `chosen` free members of `group` gather food: about the constant `free_food` per
// thousand of them, at most `room`. One random draw, also when nobody goes.
void gather(ECS::World& w, int32_t group, int32_t chosen, int32_t room);

}  // namespace Management

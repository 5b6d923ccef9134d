#pragma once
// The hunters sent to a battle from the camp: their fighters are made, then they set off or
// are called off.

#include <cstdint>

#include "ecs/world.hpp"

namespace Management {

// One fighter per hunter sent, each with an empty equipment; every second one, from the
// first, is a woman.
void make_fighters(ECS::World& w, int32_t count);

// The hunters of the battle waiting on the equipment screen leave the camp's counts, and
// the battle is asked for; the screen closes. The fighters stay, equipped.
void set_off(ECS::World& w);

// The battle is given up: every fighter gives back what it carries and is gone; the hunters
// stay in the camp. The screen closes.
void call_off(ECS::World& w);

}  // namespace Management

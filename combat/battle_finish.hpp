#pragma once
// The end of a battle: the tribe's side comes home with what it carries, the battle is
// cleared from the world, and its results go to the camp's records and the event log.

#include "ecs/world.hpp"

namespace Combat {

// Ends the battle under way, won or lost. A battle type outside the three fails with
// "Unhandled case: enum value outside of defined enum members" before anything changes.
void finish_battle(ECS::World& world, bool victory);

}  // namespace Combat

#pragma once
// A world that holds every component kind with values of every field type, each field its
// own number. Filled in sample_world.cpp, so that its walk over the kinds compiles once.

#include "ecs/world.hpp"

namespace test {

// Every kind with values: each normal kind on two of the entities 0..9, in an order of its
// own, each singleton present; entities 10 and 11 destroyed; every event pool has a remover.
void fill_every_kind(ECS::World& w);

// The fewest records of a camp that the game loads (save/game_checks.hpp): its singletons,
// each in range.
void fill_whole_camp(ECS::World& w);

}  // namespace test

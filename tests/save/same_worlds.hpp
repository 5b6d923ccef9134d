#pragma once
// A field-by-field comparison of worlds that allows for their entities being bound to
// different worlds. Defined in same_worlds.cpp, so that its walk over the kinds compiles
// once.

#include "ecs/world.hpp"

namespace test {

// Every pool of the two worlds holds the same entities in the same dense order, with equal
// values, and the id stores and counters are the same.
void expect_same_worlds(const ECS::World& a, const ECS::World& b);

}  // namespace test

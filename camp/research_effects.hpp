#pragma once
// Research effects: a marker kind sits on its research from the new game on, but it acts only
// while that research is complete.

#include "ecs/world.hpp"

// Calls `act` for each research that carries `Marker` and is complete, in the marker's pool
// order.
template <class Marker, class F>
void each_complete_research(const ECS::World& world, F&& act) {
  world.pool<Marker>().each([&](ECS::Entity research) {
    if (research.has<ResearchComplete>()) act(research);
  });
}

// Whether some complete research carries `Marker`: the one question every rule asks of a
// research effect.
template <class Marker>
bool research_in_force(const ECS::World& world) {
  bool found = false;
  each_complete_research<Marker>(world, [&](ECS::Entity) { found = true; });
  return found;
}

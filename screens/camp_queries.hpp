#pragma once
// What the camp screens ask of the research.

#include <cstdint>

#include "ecs/world.hpp"

namespace Management {

// Whether some complete research carries `Marker`: a research effect acts only then.
template <class Marker>
bool research_in_force(const ECS::World& world) {
  const auto& complete = world.pool<ResearchComplete>();
  for (int32_t id : world.pool<Marker>().dense_entities()) {
    if (complete.has(id)) return true;
  }
  return false;
}

}  // namespace Management

#include "camp/year_systems.hpp"

#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

namespace Management {

std::optional<ECS::Filter> ScrollMonth::filter(ECS::World& world) {
  return ECS::Filter::of<Management::NextMonth>(world);
}

void ScrollMonth::process(ECS::Entity) {}

}  // namespace Management

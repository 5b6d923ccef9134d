#include "combat/ai_system.hpp"

#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

namespace Combat {

std::optional<ECS::Filter> ProcessAI::filter(ECS::World& world) {
  return ECS::Filter::any_of<Combat::Wolf, Combat::AutoMove>(world);
}

void ProcessAI::preprocess() {}

void ProcessAI::process(ECS::Entity) {}

}  // namespace Combat

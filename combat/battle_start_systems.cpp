#include "combat/battle_start_systems.hpp"

#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

namespace Combat {

std::optional<ECS::Filter> InitScenarios::filter(ECS::World& world) {
  return ECS::Filter::of<NewGame>(world);
}

void InitScenarios::process(ECS::Entity) {}

std::optional<ECS::Filter> StartMap::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::InitiateScenario>(world);
}

void StartMap::process(ECS::Entity) {}

}  // namespace Combat

#include "camp/item_systems.hpp"

#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

std::optional<ECS::Filter> InitRecipes::filter(ECS::World& world) {
  return ECS::Filter::of<NewGame>(world);
}

void InitRecipes::process(ECS::Entity) {}

std::optional<ECS::Filter> UnlockResearchByItem::filter(ECS::World& world) {
  return ECS::Filter::of<UnlocksResearch>(world);
}

void UnlockResearchByItem::process(ECS::Entity) {}

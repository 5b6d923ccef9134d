#include "camp/research_systems.hpp"

#include "camp/research_catalogue.hpp"
#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

std::optional<ECS::Filter> InitResearch::filter(ECS::World& world) {
  return ECS::Filter::of<NewGame>(world);
}

// The world was emptied for the new game just before.
void InitResearch::process(ECS::Entity) { build_research_catalogue(world()); }

std::optional<ECS::Filter> CheckResearchPossible::filter(ECS::World& world) {
  return ECS::Filter::of<ResearchArea>(world).exclude<ResearchComplete>();
}

void CheckResearchPossible::process(ECS::Entity) {}

std::optional<ECS::Filter> UpdateResearch::filter(ECS::World& world) {
  return ECS::Filter::of<Management::NextMonth>(world);
}

void UpdateResearch::process(ECS::Entity) {}

std::optional<ECS::Filter> UpdateResearchMultiplier::filter(ECS::World& world) {
  return ECS::Filter::of<ResearchJustComplete>(world).of<ResearchMultiplier>();
}

void UpdateResearchMultiplier::process(ECS::Entity) {}

std::optional<ECS::Filter> UnlockResearchByResearch::filter(ECS::World& world) {
  return ECS::Filter::of<ResearchJustComplete>(world).of<ResearchUnlocks>();
}

void UnlockResearchByResearch::process(ECS::Entity) {}

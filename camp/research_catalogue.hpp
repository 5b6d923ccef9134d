#pragma once
// The research catalogue: the 49 research entries a new game starts with.

#include "ecs/world.hpp"

// Sets `GlobalResearchMultiplier` to its new-game value and `ResearchTable` to the catalogue:
// one entity per entry, in catalogue order, with `ResearchArea`, `ResearchWorkers` 0,
// `ResearchProgress` 0 and the entry's own components; then the exclusions are made mutual.
void build_research_catalogue(ECS::World& world);

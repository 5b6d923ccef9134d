#include "camp/item_systems.hpp"

#include "camp/item_catalogue.hpp"
#include "camp/recipe_catalogue.hpp"
#include "ecs/world.hpp"

std::optional<ECS::Filter> InitRecipes::filter(ECS::World& world) {
  return ECS::Filter::of<NewGame>(world);
}

// The store and the raid savings start empty; then the items, then the recipes that use them.
void InitRecipes::process(ECS::Entity) {
  ECS::World& w = world();
  // Read first, so that a world without research fails before anything is changed.
  const ECS::KeyMap<ResearchKey>& research = *w.get<ResearchTable>().entries;
  w.set(LootStored{});
  w.set(Combat::RaidSavings{});
  build_item_catalogue(w, research);
  build_recipes(w, KeyTables{.research = &research, .items = &*w.get<LootTable>().items});
}

std::optional<ECS::Filter> UnlockResearchByItem::filter(ECS::World& world) {
  return ECS::Filter::of<UnlocksResearch>(world);
}

// The first stored unit opens the research, once per game: the kind then loses its
// `UnlocksResearch`, even when another kind has opened the research before it.
void UnlockResearchByItem::process(ECS::Entity item) {
  if (world().get<LootStored>().stored->get(item) < 1) return;
  item.get<UnlocksResearch>().research.remove_if_present<ResearchLocked>();
  item.remove<UnlocksResearch>();
}

#pragma once
// A world after a new game's catalogues: one frame of the new-game start, `InitResearch` and
// `InitRecipes`, in their order of the camp tree, on the headless engine.

#include <gtest/gtest.h>

#include "app/constants.hpp"
#include "app/fonts.hpp"
#include "camp/item_systems.hpp"
#include "camp/new_game_systems.hpp"
#include "camp/research_systems.hpp"
#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "engine/headless.hpp"

namespace test {

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Headless::start_fresh();
    font_table().clear();
    create_font_table();
    GameConstants c;
    c.start_pop = {10, 5, 3};
    set_constants(c);
    tree.add<Management::StartNewGame>().add<InitResearch>().add<InitRecipes>();
    tree.add(ECS::RemoveAllOf::of<NewGame>(w));
    tree.add(ECS::RemoveAllOf::of<Management::RecalculateTotalWorkpower>(w));
    tree.init();
    new_game();
  }

  // A frame with a `NewGame`.
  void new_game() {
    w.new_entity().add(NewGame{});
    tree.execute();
  }

  ECS::Entity research(ResearchKey key) const { return w.get<ResearchTable>().entries->at(key); }
  ECS::Entity item(ItemKey key) const { return w.get<LootTable>().items->at(key); }
  void complete(ResearchKey key) const { research(key).add(ResearchComplete{}); }
  ECS::CountMap& stored() const { return *w.get<LootStored>().stored; }

  ECS::World w;
  ECS::Systems tree{w};
};

}  // namespace test

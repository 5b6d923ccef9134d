#pragma once
// A world after a new game's catalogues: one frame of the new-game start, `InitResearch` and
// `InitRecipes`, in their order of the camp tree, on the headless engine.

#include <gtest/gtest.h>

#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "tests/support/camp_start.hpp"

namespace test {

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_camp_services();
    add_new_game_systems(tree);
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

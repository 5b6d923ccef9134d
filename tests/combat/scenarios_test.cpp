/*
 * Checks the battle records that InitScenarios makes for a new game. Two tests call its process()
 * directly on a marker entity with a research table made by hand, which fixes the entity ids and
 * the error texts; the last runs it in a system tree behind the catalogues of the camp. The table
 * has to be in the world before InitScenarios runs, since the alien battles take their required
 * research from it.
 */
#include "ecs/components/scenarios.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/battle_start_systems.hpp"
#include "ecs/components/camp.hpp"
#include "ecs/components/research.hpp"
#include "ecs/world.hpp"
#include "tests/support/camp_start.hpp"
#include "tests/support/error_text.hpp"

namespace {

class ScenariosTest : public ::testing::Test {
 protected:
  // The tests on this fixture build no RemoveAllOf for NewGame, as the tree further down does, so
  // the pool is marked by hand before a NewGame is added.
  void SetUp() override { w.pool<NewGame>().mark_remover(); }

  // A research table holding the given keys, each on a research entity of its own.
  void set_research(std::initializer_list<ResearchKey> keys) {
    ECS::KeyMap<ResearchKey> table;
    for (const ResearchKey key : keys) table.set(key, w.new_entity().add(ResearchArea{}));
    w.set(ResearchTable{.entries = ECS::Shared(table)});
  }

  ECS::World w;
};

TEST_F(ScenariosTest, NewGameMakesTheFiveBattlesOnOffer) {
  set_research({ResearchKey::fire, ResearchKey::wiman, ResearchKey::skywatch});  // 0, 1, 2
  const ECS::Entity marker = w.new_entity().add(NewGame{});                      // 3
  Combat::InitScenarios(w).process(marker);

  const ECS::Entity skywatch{2, &w};
  const ECS::Entity wiman{1, &w};
  const std::vector<Combat::ScenarioRecord> expected = {
      {"Охота на зверей (маленькая стая, 1-2 зверя)", 0, 1, 3, 6, false, std::nullopt},
      {"Охота на зверей (средняя стая, 3-6 зверей)", 0, 2, 4, 9, false, std::nullopt},
      {"Охота на зверей (большая стая, 7-12 зверей)", 0, 3, 8, 20, false, std::nullopt},
      {"Нападение на экспедицию пришельцев", 1, 1, 1, 4, false, skywatch},
      {"Нападение на базу пришельцев", 1, 3, 5, 20, false, wiman},
  };
  const auto records = w.pool<Combat::ScenarioRecord>().entities();
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Records are made in the order of the list, right after the marker, so they run from entity 4
    // to entity 8.
    EXPECT_EQ(records[i].id, static_cast<int32_t>(4 + i));
    EXPECT_TRUE(records[i].get<Combat::ScenarioRecord>() == expected[i]) << i;
    // The text lists the components: a record entity carries nothing but its ScenarioRecord.
    EXPECT_EQ(records[i].to_string(),
              "Entity{" + std::to_string(4 + i) + "}[Combat::ScenarioRecord,]");
  }
}

// The keys are looked up first: a table without one makes no record at all.
TEST_F(ScenariosTest, MissingResearchKeyFailsBeforeAnyRecordIsMade) {
  const ECS::Entity marker = w.new_entity().add(NewGame{});
  for (const auto& [keys, message] : std::vector<std::pair<std::vector<ResearchKey>, std::string>>{
           {{ResearchKey::wiman}, "Missing hash key: skywatch"},
           {{ResearchKey::skywatch}, "Missing hash key: wiman"}}) {
    // Built directly, because set_research would create entities. The marker serves as every
    // value, which keeps the live count at 1 unless a record is made.
    ECS::KeyMap<ResearchKey> table;
    for (const ResearchKey key : keys) table.set(key, marker);
    w.set(ResearchTable{.entries = ECS::Shared(table)});
    EXPECT_EQ(test::error_of([&] { Combat::InitScenarios(w).process(marker); }), message);
    EXPECT_TRUE(w.pool<Combat::ScenarioRecord>().is_empty());
    EXPECT_EQ(w.live_count(), 1);
  }
}

// In the camp tree the battles follow the catalogues of the new game: the two alien battles
// wait for the research the catalogue names by their keys.
TEST(ScenariosInTheCampTree, AlienBattlesNeedTheCataloguesResearch) {
  test::start_camp_services();
  ECS::World w;
  ECS::Systems tree(w);
  // These systems provide the research table, so InitScenarios is added after them.
  tree.add<Management::StartNewGame>().add<InitResearch>().add<InitRecipes>();
  tree.add<Combat::InitScenarios>();
  // The removers come last, so the NewGame marker is still there when the systems above run.
  tree.add(ECS::RemoveAllOf::of<NewGame>(w));
  tree.add(ECS::RemoveAllOf::of<Management::RecalculateTotalWorkpower>(w));
  tree.init();
  w.new_entity().add(NewGame{});
  tree.execute();

  const auto& table = *w.get<ResearchTable>().entries;
  const auto records = w.pool<Combat::ScenarioRecord>().entities();
  ASSERT_EQ(records.size(), 5u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(records[i].get<Combat::ScenarioRecord>().required_research);
  }
  EXPECT_EQ(records[3].get<Combat::ScenarioRecord>().required_research,
            table.at(ResearchKey::skywatch));
  EXPECT_EQ(records[4].get<Combat::ScenarioRecord>().required_research,
            table.at(ResearchKey::wiman));
}

}  // namespace

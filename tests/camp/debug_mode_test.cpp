// The debug mode of a new game, and the save that follows it in every case.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "camp/item_systems.hpp"
#include "camp/new_game_systems.hpp"
#include "camp/research_systems.hpp"
#include "ecs/system.hpp"
#include "save/save_game.hpp"
#include "tests/camp/camp_fixture.hpp"
#include "tests/support/temp_cwd.hpp"

namespace {

std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DebugModeTest : public test::CampTest {
 protected:
  // Sets the constants before the run, because the debug flag among them is all that tells the two
  // cases apart. `StartNewGame`, which would empty the world, is not run here, so the research,
  // items and store a test sets up beforehand are what the system works on.
  void new_game(bool debug) {
    GameConstants c = turn_constants();
    c.debug_mode = debug;
    set_constants(c);
    w.new_entity().add(NewGame{});
    run<Management::ProcessDebugMode>();
  }
  // Lives as long as the test, so the system's save and the `again` file are written and read
  // under the same working directory.
  test::TempCwd cwd;
};

TEST_F(DebugModeTest, GrantsEveryResearchAndOneOfEveryItemThenSaves) {
  const ECS::Entity fire = research("Огонь");
  // Locked on purpose: the grant must complete it too, yet leave the lock in place.
  const ECS::Entity shield = research("Щит").add(ResearchLocked{});
  item("палка");
  const ECS::Entity gem = item("камень", 5);
  // With 2 stored beforehand, the grant shows as an addition, 2 + 1 = 3, and not as a count set to
  // 1; the stick goes from 0 to 1.
  store().set(gem, 2);
  new_game(true);
  for (ECS::Entity r : {fire, shield}) {
    EXPECT_TRUE(r.has<ResearchComplete>());
    EXPECT_FALSE(r.has<ResearchJustComplete>());  // no speed-up, no unlock follows
  }
  EXPECT_TRUE(shield.has<ResearchLocked>());
  EXPECT_EQ(store_text(), "камень 3, палка 1");
  EXPECT_TRUE(w.pool<NewGame>().is_empty());  // the save takes the marker
  // The file holds the granted world.
  Save::save_game(w, Save::real_files(), "./again");
  // Equal bytes pin the order of steps: a save taken before the grant would lack the completed
  // research and the added items.
  EXPECT_TRUE(bytes_of("save") == bytes_of("again"));
}

TEST_F(DebugModeTest, WithoutTheDebugModeTheNewGameIsOnlySaved) {
  const ECS::Entity fire = research("Огонь");
  const ECS::Entity stick = item("палка");
  new_game(false);
  EXPECT_FALSE(fire.has<ResearchComplete>());
  EXPECT_EQ(store().get(stick), 0);
  // Checked after the `get` above, so it also shows that reading an absent kind adds no entry.
  EXPECT_TRUE(store().empty());
  // `bytes_of` gives an empty string for a file it cannot open, so existence is asserted apart
  // from the comparison.
  ASSERT_TRUE(std::filesystem::exists("save"));
  Save::save_game(w, Save::real_files(), "./again");
  EXPECT_TRUE(bytes_of("save") == bytes_of("again"));
}

TEST(DebugModeCatalogue, ADebugGameOnDiskHasEveryResearchAndOneOfEveryItem) {
  test::start_camp_services();
  GameConstants c = constants();
  c.debug_mode = true;
  set_constants(c);
  test::TempCwd cwd;
  ECS::World w;
  ECS::Systems tree(w);
  // The order matters: the start empties the world, so the catalogues are built after it, and the
  // debug grant needs them filled. The remover of `NewGame` goes last, as the systems before it
  // work on that marker.
  tree.add<Management::StartNewGame>().add<InitResearch>().add<InitRecipes>();
  tree.add<Management::ProcessDebugMode>().add(ECS::RemoveAllOf::of<NewGame>(w));
  // Its remover would change the world after the save.
  w.pool<Management::RecalculateTotalWorkpower>().mark_remover();
  tree.init();
  w.new_entity().add(NewGame{});
  tree.execute();

  EXPECT_EQ(w.pool<ResearchComplete>().count(), 49);
  EXPECT_EQ(w.pool<ResearchJustComplete>().count(), 0);
  EXPECT_EQ(w.get<GlobalResearchMultiplier>(), GlobalResearchMultiplier{});
  const ECS::CountMap& stored = *w.get<LootStored>().stored;
  EXPECT_EQ(stored.size(), 87u);
  // The size alone would let a kind be stored twice over; the size and the counts together prove
  // one of each.
  for (const auto& [item, count] : stored) EXPECT_EQ(count, 1) << item.get<LootItem>().name;
  Save::save_game(w, Save::real_files(), "./again");
  EXPECT_TRUE(bytes_of("save") == bytes_of("again"));
}

}  // namespace

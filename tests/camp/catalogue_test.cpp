// The catalogues of a new game: every research, item and recipe entity against a golden dump
// typed from the design tables, the per-kind counts, the pool orders, and a second new game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "save/world_file.hpp"
#include "tests/camp/catalogue_fixture.hpp"
#include "tests/support/entity_dump.hpp"
#include "tests/support/error_text.hpp"

namespace {

constexpr int32_t kFirstResearch = 2;  // 0 and 1 are the new game's two events
constexpr int32_t kFirstItem = 51;
constexpr int32_t kFirstRecipe = 138;
constexpr int32_t kEnd = 224;

// Every catalogue entity, then the tables, as the golden file lists them.
std::string dump_catalogues(ECS::World& w) {
  std::string out;
  for (int32_t id = kFirstResearch; id < kEnd; ++id) out += test::dump_entity({id, &w});
  for (int32_t kind :
       {Combat::RaidSavings::kKindIndex, LootStored::kKindIndex, LootTable::kKindIndex,
        GlobalResearchMultiplier::kKindIndex, ResearchTable::kKindIndex}) {
    out += test::dump_singleton(w, kind);
  }
  return out;
}

std::string golden() {
  std::ifstream in(std::filesystem::path(TRIBE_TEST_SOURCES) / "camp" / "catalogue.golden");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Line by line, so that a difference names its line.
void expect_lines_equal(const std::string& actual, const std::string& expected) {
  std::istringstream a(actual), e(expected);
  std::string la, le;
  int line = 1;
  while (true) {
    const bool more_a = static_cast<bool>(std::getline(a, la));
    const bool more_e = static_cast<bool>(std::getline(e, le));
    if (!more_a && !more_e) break;
    ASSERT_EQ(la, le) << "line " << line;
    ++line;
  }
}

using CatalogueTest = test::CatalogueTest;

TEST_F(CatalogueTest, EveryEntityMatchesTheGoldenDump) {
  ASSERT_FALSE(golden().empty());
  expect_lines_equal(dump_catalogues(w), golden());
  // Nothing after the last recipe; the new game's two events are gone.
  EXPECT_EQ(w.ids().issued, kEnd);
  EXPECT_EQ(w.live_count(), kEnd - kFirstResearch);
}

TEST_F(CatalogueTest, IdsFollowTheCatalogueOrders) {
  EXPECT_EQ(research(ResearchKey::fire).id, kFirstResearch);
  EXPECT_EQ(research(ResearchKey::wiman).id, kFirstItem - 1);
  EXPECT_EQ(item(ItemKey::fire).id, kFirstItem);
  EXPECT_EQ(item(ItemKey::longbow).id, kFirstRecipe - 1);
  EXPECT_EQ(w.pool<SeekRecipe>().dense_entities().front(), kFirstRecipe);
  EXPECT_EQ(w.pool<Recipe>().dense_entities().back(), kEnd - 1);
}

// Each pool lists its entities in creation order, but for the exclusion: `healing` holds it
// from its row on, `cannibalism` only once the pairs are made mutual.
TEST_F(CatalogueTest, PoolsKeepTheCreationOrder) {
  for (int32_t kind = LootItem::kKindIndex; kind <= ResearchCave::kKindIndex; ++kind) {
    if (kind == ResearchLocks::kKindIndex || w.pool_for(kind).is_singleton()) continue;
    const std::vector<ECS::Entity> es = w.pool_for(kind).entities();
    for (std::size_t i = 1; i < es.size(); ++i) {
      EXPECT_LT(es[i - 1].id, es[i].id) << ECS::kind_info(kind).name;
    }
  }
  const auto locks = w.pool<ResearchLocks>().dense_entities();
  EXPECT_EQ(std::vector<int32_t>(locks.begin(), locks.end()),
            (std::vector<int32_t>{research(ResearchKey::healing).id,
                                  research(ResearchKey::cannibalism).id}));
}

TEST_F(CatalogueTest, PerKindCountsOfTheCatalogue) {
  struct Count {
    int32_t kind;
    int32_t count;
  };
  const Count counts[] = {
      {LootItem::kKindIndex, 87},
      {FindableAfter::kKindIndex, 13},
      {FindableBefore::kKindIndex, 1},
      {FindableInSeek::kKindIndex, 13},
      {FindableInHunt::kKindIndex, 4},
      {FindableInUFO::kKindIndex, 11},
      {ForestItem::kKindIndex, 9},
      {MountainItem::kKindIndex, 4},
      {Unspiritual::kKindIndex, 26},
      {Unmovable::kKindIndex, 2},
      {HelpReproduce::kKindIndex, 1},
      {SaveItems::kKindIndex, 1},
      {Stackable::kKindIndex, 34},
      {FoodValue::kKindIndex, 4},
      {IsSafeFood::kKindIndex, 1},
      {Medicine::kKindIndex, 3},
      {HelpCraft::kKindIndex, 4},
      {Radioactive::kKindIndex, 2},
      {Wearable::kKindIndex, 39},
      {RequireResearch::kKindIndex, 4},
      {AddSpeed::kKindIndex, 2},
      {CreateWolf::kKindIndex, 1},
      {AllowJump::kKindIndex, 1},
      {Shield::kKindIndex, 1},
      {Launcher::kKindIndex, 20},
      {Ammo::kKindIndex, 31},
      {AmmoStuns::kKindIndex, 8},
      {AmmoHitsUFO::kKindIndex, 1},
      {AmmoInfinite::kKindIndex, 1},
      {AmmoTransform::kKindIndex, 2},
      {AmmoCanMelee::kKindIndex, 10},
      {AmmoCharge::kKindIndex, 3},
      {GrantsOnlyMelee::kKindIndex, 1},
      {GrantsDoubleSpeed::kKindIndex, 1},
      {GrantsAutoMove::kKindIndex, 1},
      {UnlocksResearch::kKindIndex, 15},
      {Recipe::kKindIndex, 80},
      {SeekRecipe::kKindIndex, 4},
      {FireRecipe::kKindIndex, 2},
      {CanKill::kKindIndex, 2},
      {CanExplode::kKindIndex, 9},
      {CanRadiate::kKindIndex, 14},
      {LimitedByPop::kKindIndex, 1},
      {ResearchArea::kKindIndex, 49},
      {ResearchWorkers::kKindIndex, 49},
      {ResearchProgress::kKindIndex, 49},
      {ResearchLocked::kKindIndex, 10},
      {ResearchLocks::kKindIndex, 2},
      {ResearchUnlocks::kKindIndex, 4},
      {ResearchEvil::kKindIndex, 9},
      {ResearchMultiplier::kKindIndex, 4},
      {ResearchComplete::kKindIndex, 0},
  };
  for (const Count& c : counts) {
    EXPECT_EQ(w.pool_for(c.kind).count(), c.count) << ECS::kind_info(c.kind).name;
  }
  int32_t never_found = 0;
  std::vector<int32_t> tiles;
  w.pool<LootItem>().each([&](ECS::Entity e) {
    never_found += e.get<LootItem>().rarity == 0 ? 1 : 0;
    tiles.push_back(e.get<LootItem>().icon);
  });
  EXPECT_EQ(never_found, 50);
  std::sort(tiles.begin(), tiles.end());
  for (int32_t i = 0; i < 87; ++i) EXPECT_EQ(tiles[i], i);  // each kind its own picture
}

// A game in progress changes the research speed, the store, the unlocks and the locks; the
// next new game builds the same catalogue again.
TEST_F(CatalogueTest, ASecondNewGameBuildsTheSameCatalogue) {
  const std::string first = dump_catalogues(w);
  w.set(GlobalResearchMultiplier{.speed = 32, .max_team = 50});
  stored().add(item(ItemKey::flint), 3);
  item(ItemKey::flint).remove<UnlocksResearch>();
  research(ResearchKey::flint_weapon).remove<ResearchLocked>();
  complete(ResearchKey::fire);
  w.get<Combat::RaidSavings>().items->add(item(ItemKey::stick), 2);
  new_game();
  EXPECT_EQ(dump_catalogues(w), first);
}

TEST_F(CatalogueTest, RecordsDoNotShareContainersAcrossGames) {
  const Medicine before = item(ItemKey::medicine).get<Medicine>();
  new_game();
  EXPECT_FALSE(item(ItemKey::medicine).get<Medicine>().groups.shares_with(before.groups));
}

TEST_F(CatalogueTest, SavedLoadedAndSavedAgainGivesTheSameBytes) {
  const std::vector<uint8_t> image = Save::save(w);
  ECS::World loaded;
  Save::load(loaded, image, Save::Loading::kAnyWorld);
  EXPECT_EQ(Save::save(loaded), image);
  EXPECT_EQ(dump_catalogues(loaded), dump_catalogues(w));
}

TEST_F(CatalogueTest, RecipesWithoutResearchOrWithAMissingKeyFail) {
  ECS::World bare;
  bare.pool<NewGame>().mark_remover();
  bare.new_entity().add(NewGame{});
  InitRecipes recipes(bare);
  EXPECT_EQ(test::error_of([&] { recipes.process({0, &bare}); }), "ResearchTable was not created");
  EXPECT_FALSE(bare.has<LootStored>());
  EXPECT_FALSE(bare.has<LootTable>());
  EXPECT_EQ(bare.live_count(), 1);

  // The first research an item names is the fire germ's `flint`.
  bare.set(ResearchTable{});
  EXPECT_EQ(test::error_of([&] { recipes.process({0, &bare}); }), "Missing hash key: flint");
}

}  // namespace

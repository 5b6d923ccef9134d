// The children's works against the scripted generator: the searchers' chances, and the
// explosions, radiation and deaths of the crafts, each draw counted.

#include "camp/children_work.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/camp/catalogue_fixture.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using namespace Management;
using ECS::Entity;

// Raw outputs of `chance_per_mille`: 0 succeeds with any chance above 0, 999 fails below 1000.
constexpr uint32_t kHit = 0, kMiss = 999;

// Runs the works on top of a full new game, so catalogue searches and researches are real, while
// the crafts under test are built by hand with one risk tag each. That keeps the expected draws
// down to the rolls of that one risk.
class ChildrenWorkTest : public test::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    GameConstants k = constants();
    // Round rates keep the products exact: 600 per mille of 500 gives 300, and 100 halved gives
    // 50, so a draw just below and one at the limit can be told apart.
    k.seek_chance = 500;
    k.explode_chance = 100;
    k.work_radiate_chance = 100;
    set_constants(k);
    // Must follow the base set-up, whose new game creates the store; an empty one lets the tests
    // check absolute counts.
    w.set(LootStored{});
  }

  Entity own_item(const std::string& name) {
    return w.new_entity().add(LootItem{.name = name, .rarity = 1});
  }
  // The recipe carries no risk by itself; a test adds CanExplode, CanRadiate or CanKill to the
  // returned entity.
  Entity craft(const std::string& name, int32_t work, ECS::RecipeTable inputs,
               ECS::RecipeTable outputs) {
    return w.new_entity().add(Recipe{.name = name,
                                     .work = work,
                                     .inputs = ECS::Shared(std::move(inputs)),
                                     .outputs = ECS::Shared(std::move(outputs))});
  }
  // Only the first age group varies; the other two stay at 5 and 3.
  void children(int32_t total, int32_t free) {
    w.set(Population{.total = ECS::Shared(std::vector<int32_t>{total, 5, 3}),
                     .free = ECS::Shared(std::vector<int32_t>{free, 5, 3})});
  }
  // The tools' extra work this year and what of it is spent.
  void tools(int32_t bonus, int32_t used) {
    w.get<Reserves>().values->set(ReserveKind::child_work_bonus, bonus);
    w.get<Reserves>().values->set(ReserveKind::child_work_used, used);
  }
  // Does the craft n times with the scripted draws, all of which it must use.
  void craft_with(Entity recipe, int32_t n, const std::vector<uint32_t>& draws) {
    // The script has to be in place before the work starts. Leftover draws mean that a roll was
    // skipped.
    test::ScriptedRandom random(draws);
    do_work(Children{w}, {ChildrenWork::Craft, recipe}, n);
    EXPECT_EQ(random.remaining(), 0u);
  }
  int32_t reserve(ReserveKind k) { return w.get<Reserves>().values->get(k); }
  int32_t total() { return (*w.get<Population>().total)[0]; }
  int32_t free() { return (*w.get<Population>().free)[0]; }
  std::vector<std::string> log() { return *w.get<Log>().lines; }
};

TEST_F(ChildrenWorkTest, ASearchSendsEachChildWithTheSearchsChance) {
  children(10, 10);
  const Entity rare{w.pool<SeekRecipe>().dense_entities()[2], &w};
  ASSERT_EQ(rare.get<SeekRecipe>().name, "Искать только редкие вещи (эффективность 60%)");
  const Entity fire = item(ItemKey::fire);
  {
    // 600 per mille of the searchers times the constant's 500 per mille: 300 each.
    std::vector<uint32_t> draws = {kHit, 299, 300};  // two of three succeed
    // Each find takes two draws, so two successes need four; with all of them zero, both finds are
    // the fire germ.
    draws.insert(draws.end(), {0, 0, 0, 0});         // the two finds
    test::ScriptedRandom random(draws);
    do_work(Children{w}, {ChildrenWork::Seek, rare}, 3);
    EXPECT_EQ(random.remaining(), 0u);
  }
  // All three searchers are spent, including the one who found nothing: 10 - 3 = 7.
  EXPECT_EQ(free(), 7);
  EXPECT_EQ(stored().get(fire), 2);
  EXPECT_EQ(log().back(), "Дети нашли: зародыш огня - 2");
}

TEST_F(ChildrenWorkTest, ChargesExplodeWithTheChanceTheResearchLowers) {
  const Entity cell = own_item("заряд"), shield = own_item("щит");
  const Entity recipe = craft("Зарядить", 1, {{cell, 1}}, {{shield, 1}});
  recipe.add(CanExplode{});
  // explode_chance 100, halved by the research: 50 per mille.
  w.new_entity().add(ResearchChargeChance{500}).add(ResearchComplete{});
  // Draws are read batch by batch. Before the safe research, each batch takes one draw; after it,
  // an explosion takes a second draw at once, before the next batch rolls: 499 spares the child,
  // 500 does not.
  const struct {
    const char* what;
    bool safe;
    std::vector<uint32_t> draws;
    std::vector<std::string> log;
    int32_t dead;
    int32_t made;
  } cases[] = {
      {"one of two explodes",
       false,
       {49, 50},
       {"Неудачная работа с зарядом! Ребенок погиб", "Создано: щит - 1"},
       1,
       1},
      {"every batch lost",
       false,
       {kHit, kHit},
       {"Неудачная работа с зарядом! Ребенок погиб", "Неудачная работа с зарядом! Ребенок погиб",
        "Создано: щит - 0"},
       2,
       0},
      // From here on the safe research is complete.
      {"the safe research spares half",
       true,
       {kHit, 499, kMiss},
       {"Неудачная работа с зарядом! Никто не пострадал", "Создано: щит - 1"},
       0,
       1},
      {"not always",
       true,
       {kHit, 500, kMiss},
       {"Неудачная работа с зарядом! Ребенок погиб", "Создано: щит - 1"},
       1,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The research stays complete for the rest of the loop, so the unsafe cases must come first,
    // and it is completed just once.
    if (c.safe && !research(ResearchKey::safe_recharge).has<ResearchComplete>()) {
      complete(ResearchKey::safe_recharge);
    }
    stored().set(cell, 2);
    stored().set(shield, 0);
    children(10, 10);
    w.set(Log{});
    craft_with(recipe, 2, c.draws);
    EXPECT_EQ(log(), c.log);
    EXPECT_EQ(total(), 10 - c.dead);
    EXPECT_EQ(stored().get(shield), c.made);
    // An exploded batch still uses up its input; only its output is lost.
    EXPECT_EQ(stored().get(cell), 0);
  }
}

// The second draw is made only for an irradiated child. The five draws read: hit, not felt (100);
// hit, felt (99); not irradiated (100). That makes two marked children but one message.
TEST_F(ChildrenWorkTest, RadiationMarksTheChildrenUnlessTheResearchProtects) {
  const Entity vial = own_item("пламя"), bomb = own_item("бомба");
  const Entity recipe = craft("Налить", 1, {{vial, 1}}, {{bomb, 1}});
  recipe.add(CanRadiate{});
  stored().set(vial, 9);
  // Each child: irradiated below 100 per mille, then felt below 100.
  craft_with(recipe, 3, {kHit, 100, kHit, 99, 100});
  EXPECT_EQ(reserve(ReserveKind::radiated), 2);
  // The log is not reset here, so the new game's opening line comes first.
  EXPECT_EQ(log(), (std::vector<std::string>{"Новое племя начинает войну с пришельцами",
                                             "Ребенок чувствует странное недомогание",
                                             "Создано: бомба - 3"}));
  complete(ResearchKey::radiation);
  // With the protection complete the roll is skipped altogether, not merely failed, hence the
  // count of zero draws.
  const test::DrawCounter draws;
  craft_with(recipe, 2, {});
  EXPECT_EQ(draws.draws(), 0u);
  EXPECT_EQ(reserve(ReserveKind::radiated), 2);
}

TEST_F(ChildrenWorkTest, DeathsAtWorkStopWhenNoChildRemains) {
  const Entity frog = own_item("лягушка"), venom = own_item("яд");
  const Entity recipe = craft("Выделить яд", 1, {{frog, 1}}, {{venom, 1}});
  // At 1000 per mille any draw kills, so this test needs no script.
  recipe.add(CanKill{.chance = 1000, .death_text = "ошибся и умер от яда"});
  stored().set(frog, 10);
  children(1, 1);
  tools(5, 0);  // six child-years for one child
  const test::DrawCounter draws;
  do_work(Children{w}, {ChildrenWork::Craft, recipe}, 3);
  EXPECT_EQ(draws.draws(), 3u);  // every draw is made
  EXPECT_EQ(total(), 0);
  EXPECT_EQ(free(), 0);
  EXPECT_EQ(log().back(), "Ребенок ошибся и умер от яда");
  // The creation line directly precedes the death line, so three fatal draws log a single death:
  // the only child can die just once. All three outputs are still made.
  EXPECT_EQ(log().end()[-2], "Создано: яд - 3");
  // Three batches of work 1 are charged in full to the tools' bonus of 5.
  EXPECT_EQ(reserve(ReserveKind::child_work_used), 3);
}

}  // namespace

// The yearly turn, step by step: gathering, hunger, spoiling and the food that keeps,
// radiation, medicine, births, growing up and old, and the turn as a whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/camp/year_fixture.hpp"
#include "tests/support/error_text.hpp"

namespace {

using Management::ReserveKind;
using Management::StatisticKind;
using test::TurnDraws;
// Tests the steps of the yearly turn one by one and once all together. Most tests run tables of
// cases: each sets tribe, food and store, gives the draws of the step it looks at, and compares
// the log lines and the state afterwards. Steps that are not under test are silenced with zero
// rates and enough food, but their draws still happen and come from the script's defaults. The
// steps feed one another, since gathered food counts against hunger, and the dead and the saved
// decide who is left to grow up or old. Rates are per thousand, and a draw decides how a fraction
// is rounded.
constexpr double kUp = TurnDraws::kUp;
constexpr double kDown = TurnDraws::kDown;
constexpr double kC = TurnDraws::kChild;
constexpr double kH = TurnDraws::kHunter;
constexpr double kE = TurnDraws::kElder;

using namespace test::year_lines;
using YearTurnTest = test::YearTest;

TEST_F(YearTurnTest, AQuietYearRunsEveryStepInOrder) {
  // The 18 free members gather 9, and 14 + 9 = 23 is exactly what 10 children, 5 hunters at two
  // each and 3 elders eat, so no feeding draw is needed.
  set_food(14);
  set_reserve(ReserveKind::child_work_used, 7);
  // Deaths 1.0, 1.0 and 1.5 (rounded up); births 4 drawn, 2 come through; 1 grows up, 1 ages.
  const Lines lines =
      turn({.gathered = kDown, .deaths = {kDown, kDown, kUp}, .troubled = {0, 999, 599, 600}});
  EXPECT_EQ(lines, (Lines{kYear, "Незанятые члены племени собрали 9 еды",
                          "От болезней и старости умерло детей 1, охотников 1, стариков 2",
                          "Родилось детей 2, повзрослело 1, охотников постарело 1"}));
  // Births and ageing are counted from the tribe at the start of the year. Children: 10 - 1 dead +
  // 2 born - 1 grown = 10. Hunters: 5 - 1 + 1 - 1 = 4. Elders: 3 - 2 + 1 = 2.
  EXPECT_EQ(total(), (std::vector<int32_t>{10, 4, 2}));
  EXPECT_EQ(free(), (std::vector<int32_t>{10, 4, 2}));
  EXPECT_EQ(statistic(StatisticKind::years), 1);
  EXPECT_EQ(statistic(StatisticKind::died), 4);
  EXPECT_EQ(reserve(ReserveKind::free_food), 0);
  EXPECT_EQ(reserve(ReserveKind::child_work_used), 0);
  EXPECT_EQ(reserve(ReserveKind::patience), 20);
  EXPECT_TRUE(recalculation_asked);
  EXPECT_TRUE(w.pool<NewGame>().is_empty());
  EXPECT_TRUE(w.pool<Combat::InitiateScenario>().is_empty());
}

TEST_F(YearTurnTest, TheFreeMembersGatherHalfAUnitEachUpToTheLimit) {
  set_constants(still_constants());
  struct Case {
    std::vector<int32_t> tribe;
    std::vector<int32_t> free;
    int32_t food;
    double draw;
    Lines lines;
  };
  // Half a unit for each free member: 18 give 9, one alone gives 0.5, which the draw makes 1 or 0,
  // and 0 writes no line. 73 members would bring 36.5 but stop at the limit of 20. In the last
  // case 2 + 2 food meets a demand of 5, and a shortfall of one is forgiven.
  const std::vector<Case> cases = {
      {{10, 5, 3},
       {10, 5, 3},
       30,
       kDown,
       {kYear, "Незанятые члены племени собрали 9 еды", kNoDeaths, kNoBirths}},
      {{10, 5, 3},
       {1, 0, 0},
       30,
       kUp,
       {kYear, "Незанятые члены племени собрали 1 еды", kNoDeaths, kNoBirths}},
      {{10, 5, 3}, {1, 0, 0}, 30, kDown, {kYear, kNoDeaths, kNoBirths}},
      {{40, 30, 3},
       {40, 30, 3},
       200,
       kUp,
       {kYear, "Незанятые члены племени собрали 20 еды", kNoDeaths, kNoBirths}},
      // The gathered food is eaten at once: without it this tribe of demand 5 would starve.
      {{2, 1, 1},
       {2, 1, 1},
       2,
       kDown,
       {kYear, "Незанятые члены племени собрали 2 еды", kNoDeaths, kNoBirths}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.size() > 1 ? c.lines[1] : "");
    set_tribe(c.tribe, c.free);
    set_food(c.food);
    EXPECT_EQ(turn({.gathered = c.draw}), c.lines);
    EXPECT_EQ(total(), c.tribe);
    EXPECT_EQ(reserve(ReserveKind::free_food), 0);
  }
}

TEST_F(YearTurnTest, HungerFeedsGroupsDrawnByWeightAndTheUnfedDie) {
  set_constants(still_constants());
  struct Case {
    const char* name;
    std::vector<int32_t> tribe;
    int32_t food;
    std::vector<double> feeding;
    std::string deaths_line;
    std::vector<int32_t> next;
    int32_t died;
  };
  const std::string hunger = "От нехватки еды, болезней и старости умерло ";
  // The weights 10, 5 and 2 add up to 17, so the draws 0.1, 0.7 and 0.95 land at 1.7, 11.9 and
  // 16.15: child, hunter and elder. In the second case 3 food feeds a child for 1 and a hunter for
  // 2, and the other child and the elder die. With no food at all there is no draw.
  const std::vector<Case> cases = {
      {"a shortfall of one is forgiven", {2, 1, 1}, 4, {}, kNoDeaths, {2, 1, 1}, 0},
      {"a child, then a hunter who eats for two",
       {2, 1, 1},
       3,
       {kC, kH},
       hunger + "детей 1, охотников 0, стариков 1",
       {1, 1, 0},
       2},
      {"a draw on a group that is fed already draws again",
       {1, 0, 2},
       1,
       {kH, kE},
       hunger + "детей 1, охотников 0, стариков 1",
       {0, 0, 1},
       2},
      {"the last hunter takes the food below zero",
       {0, 2, 0},
       2,
       {kH},
       hunger + "детей 0, охотников 1, стариков 0",
       {0, 1, 0},
       1},
      {"without food everybody dies",
       {2, 1, 1},
       0,
       {},
       hunger + "детей 2, охотников 1, стариков 1",
       {0, 0, 0},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_busy_tribe(c.tribe);
    set_food(c.food);
    // The count of the dead runs on through all cases, so each case compares the increase and not
    // the total.
    const int32_t died_before = statistic(StatisticKind::died);
    Lines expected = {kYear, c.deaths_line, kNoBirths};
    // A tribe that starves completely adds the two closing lines after the births.
    if (c.next == std::vector<int32_t>{0, 0, 0}) {
      expected.push_back(kDiedOut);
      expected.push_back(kGameOver);
    }
    EXPECT_EQ(turn({.feeding = c.feeding}), expected);
    EXPECT_EQ(total(), c.next);
    EXPECT_EQ(statistic(StatisticKind::died) - died_before, c.died);
  }
}

TEST_F(YearTurnTest, AfterHungerTheChildrenLineAddsTheIllButTheDeadDoNot) {
  set_busy_tribe({10, 0, 0});
  set_food(5);
  set_reserve(ReserveKind::radiated, 1);
  // Five children are fed; one of them dies of the disease, then 0.4 of the four left die of
  // age (rounded up).
  const Lines lines = turn({.feeding = {kC, kC, kC, kC, kC}, .deaths = {kUp, kDown, kDown}});
  // The line counts 5 starved, 1 ill and 1 dead of age, which makes 7, while the statistic below
  // leaves out the ill one and stands at 6.
  EXPECT_EQ(lines, (Lines{kYear, "От загадочной болезни умерло детей 1",
                          "От нехватки еды, болезней и старости умерло детей 7, охотников 0, "
                          "стариков 0",
                          kNoBirths}));
  EXPECT_EQ(total(), (std::vector<int32_t>{3, 0, 0}));
  EXPECT_EQ(statistic(StatisticKind::died), 6);
}

TEST_F(YearTurnTest, FoodSpoilsAndTheFoodThatKeepsIsEatenLast) {
  set_constants(still_constants());
  const ECS::Entity meat = item("мясо").add(FoodValue{2});
  const ECS::Entity jerky = item("вяленое").add(FoodValue{3}).add(IsSafeFood{});
  // The berries are never put into the store, yet the expected texts list them with 0: the turn
  // writes a count for this food kind even when none was stored.
  item("ягоды").add(FoodValue{1});
  struct Case {
    const char* name;
    std::vector<int32_t> tribe;
    std::vector<double> feeding;
    std::string store;
  };
  // Meat 2 and jerky 6 make 8 food, of which the jerky keeps.
  const std::vector<Case> cases = {
      {"a surplus as large as the jerky keeps all of it",
       {2, 0, 0},
       {},
       "мясо 0, вяленое 2, ягоды 0"},
      {"a surplus of 4 keeps one unit, the other is eaten whole",
       {4, 0, 0},
       {},
       "мясо 0, вяленое 1, ягоды 0"},
      {"no surplus keeps nothing", {9, 0, 0}, {}, "мясо 0, вяленое 0, ягоды 0"},
      {"hunger eats every unit",
       {10, 0, 0},
       std::vector<double>(8, kC),
       "мясо 0, вяленое 0, ягоды 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().clear();
    store().set(meat, 1);
    store().set(jerky, 2);
    set_busy_tribe(c.tribe);
    set_food(8);
    turn({.feeding = c.feeding});
    EXPECT_EQ(store_text(), c.store);
  }
}

TEST_F(YearTurnTest, EatingEndsAfterAPassThatFindsNothingToEat) {
  set_constants(still_constants());
  // Only a damaged save holds such a store: it is worth 3 but has no unit to eat.
  const ECS::Entity odd = item("странное").add(FoodValue{-1}).add(IsSafeFood{});
  // The store counts as -1 * -3 = 3 food, yet no kind has a positive count to take from. A loop
  // that waited for the worth to fall would never end.
  store().set(odd, -3);
  set_busy_tribe({1, 0, 0});
  // One child with no food is a shortfall of one, which is forgiven, so nobody dies and no feeding
  // draw is made.
  set_food(0);
  EXPECT_EQ(turn(), (Lines{kYear, kNoDeaths, kNoBirths}));
  EXPECT_EQ(store_text(), "странное -3");
}

TEST_F(YearTurnTest, RadiationMakesChildrenIllUnlessTheTribeIsProtected) {
  set_constants(still_constants());
  const ECS::Entity vial = item("склянка").add(Radioactive{});
  const ECS::Entity protection = research("Излучение").add(ResearchRadiationProtect{});
  struct Case {
    const char* name;
    std::vector<int32_t> tribe;
    int32_t radiated;
    int32_t vials;
    bool protected_;
    std::vector<uint32_t> draws;
    std::string line;  // empty: no disease line
    int32_t children;
  };
  // Each stored unit draws once and makes a child ill below 50; the children irradiated at work
  // are added without a draw. The sum is held to the children there are: 2 from work and 1 from
  // the store kill only 2 of 2. Protection stops the draws for the store but not the illness from
  // work.
  const std::vector<Case> cases = {
      {"one of two units strikes",
       {10, 5, 3},
       0,
       2,
       false,
       {10, 999},
       "От загадочной болезни умерло детей 1",
       9},
      {"the chance is below 50",
       {10, 5, 3},
       0,
       2,
       false,
       {50, 49},
       "От загадочной болезни умерло детей 1",
       9},
      {"protected: no draw", {10, 5, 3}, 0, 2, true, {}, "", 10},
      {"the children irradiated at work fall ill with the store's",
       {2, 5, 3},
       2,
       1,
       false,
       {0},
       "От загадочной болезни умерло детей 2",
       0},
      {"protected, the children irradiated at work still fall ill",
       {10, 5, 3},
       2,
       2,
       true,
       {},
       "От загадочной болезни умерло детей 2",
       8},
      {"without children the line tells of none",
       {0, 5, 3},
       3,
       0,
       false,
       {},
       "От загадочной болезни умерло детей 0",
       0},
      {"nobody ill: no line", {10, 5, 3}, 0, 1, false, {999}, "", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_busy_tribe(c.tribe);
    set_food(100);
    set_reserve(ReserveKind::radiated, c.radiated);
    store().set(vial, c.vials);
    // The protection stays from one case to the next, so it is set or taken away each time; the
    // removal has to accept that it may be absent already.
    if (c.protected_) {
      protection.set(ResearchComplete{});
    } else {
      protection.remove_if_present<ResearchComplete>();
    }
    Lines expected = {kYear};
    if (!c.line.empty()) expected.push_back(c.line);
    expected.push_back(kNoDeaths);  // the ill are not among the dead of age and illness
    expected.push_back(kNoBirths);
    EXPECT_EQ(turn({.radiation = c.draws}), expected);
    EXPECT_EQ(total()[0], c.children);
    // The count of the irradiated is cleared in every case, also under protection and without
    // children, so nobody falls ill twice from the same work.
    EXPECT_EQ(reserve(ReserveKind::radiated), 0);
    EXPECT_EQ(statistic(StatisticKind::died), 0);
  }
}

TEST_F(YearTurnTest, MedicineSavesTheDyingOfItsGroupsInTheirOrder) {
  GameConstants c = turn_constants();
  c.pop_matrix = {{0, 0, 0, 100}, {0, 0, 0, 200}, {0, 0, 0, 500}};  // deaths only
  set_constants(c);
  // The groups are numbered from 1: children, hunters, elders. The herbs therefore help the first
  // two and the crunch the elders.
  const ECS::Entity herbs = item("травы").add(
      Medicine{.groups = ECS::Shared(std::vector<int32_t>{1, 2}), .chance = 0.75});
  const ECS::Entity crunch =
      item("хрящ").add(Medicine{.groups = ECS::Shared(std::vector<int32_t>{3}), .chance = 0.5});
  struct Case {
    const char* name;
    std::vector<int32_t> tribe;
    int32_t herbs;
    int32_t crunch;
    std::vector<double> draws;
    Lines medicine_lines;
    std::string store;
    std::string deaths_line;
  };
  // Deaths of 10, 5, 3: one child, one hunter, one elder (1.5 rounded down).
  const std::vector<Case> cases = {
      {"a child, then a hunter twice",
       {10, 5, 3},
       3,
       0,
       {0.5, 0.9, 0.1},
       {"Использование 3 травы спасло 2 жизней"},
       "травы 0, хрящ 0",
       "От болезней и старости умерло детей 0, охотников 0, стариков 1"},
      {"units stop when no death is left",
       {10, 5, 3},
       5,
       0,
       {0.1, 0.1},
       {"Использование 2 травы спасло 2 жизней"},
       "травы 3, хрящ 0",
       "От болезней и старости умерло детей 0, охотников 0, стариков 1"},
      {"a unit is used up also when it fails; the chance must beat the draw",
       {10, 5, 3},
       1,
       0,
       {0.75},
       {"Использование 1 травы спасло 0 жизней"},
       "травы 0, хрящ 0",
       "От болезней и старости умерло детей 1, охотников 1, стариков 1"},
      {"each kind in pool order",
       {10, 5, 3},
       1,
       2,
       {0.1, 0.4},
       {"Использование 1 травы спасло 1 жизней", "Использование 1 хрящ спасло 1 жизней"},
       "травы 0, хрящ 1",
       "От болезней и старости умерло детей 0, охотников 1, стариков 0"},
      {"no death in its groups: untouched and silent",
       {0, 0, 3},
       4,
       0,
       {},
       {},
       "травы 4, хрящ 0",
       "От болезней и старости умерло детей 0, охотников 0, стариков 1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    set_busy_tribe(k.tribe);
    set_food(100);
    store().set(herbs, k.herbs);
    store().set(crunch, k.crunch);
    Lines expected = {kYear};
    expected.insert(expected.end(), k.medicine_lines.begin(), k.medicine_lines.end());
    expected.push_back(k.deaths_line);
    expected.push_back(kNoBirths);
    EXPECT_EQ(turn({.medicine = k.draws}), expected);
    EXPECT_EQ(store_text(), k.store);
  }
}

TEST_F(YearTurnTest, AMedicineForAGroupThatDoesNotExistIsAnIndexError) {
  set_constants(still_constants());
  // Groups run from 1 to 3, so 4 points past the end. The lookup fails even though no one is dying
  // in this year.
  const ECS::Entity odd =
      item("зелье").add(Medicine{.groups = ECS::Shared(std::vector<int32_t>{4}), .chance = 1.0});
  store().set(odd, 1);
  set_food(100);
  // The error ends the turn within the medicine step, so the script holds just the draws before
  // it: one for gathering and three for deaths.
  test::ScriptedRandom scripted(test::Draws().reals(4, kDown));
  EXPECT_EQ(test::error_of([&] {
              w.new_entity().add(Management::NextMonth{});
              run<Management::ScrollMonth>();
            }),
            "Index out of bounds");
}

TEST_F(YearTurnTest, BirthsComeWithAidsForCertainAndOtherwiseByChance) {
  GameConstants c = turn_constants();
  // The rate in the row of the hunters counts for all adults: 4 hunters and 2 elders at 500 give 3
  // births.
  c.pop_matrix = {{0, 0, 0, 0}, {500, 0, 0, 0}, {0, 0, 0, 0}};  // births only
  set_constants(c);
  const ECS::Entity hut = item("хижина").add(HelpReproduce{});
  struct Case {
    const char* name;
    std::vector<int32_t> tribe;
    int32_t huts;
    double draw;
    std::vector<uint32_t> troubled;
    int32_t born;
  };
  // Each aid makes one birth certain, and each of the rest draws and succeeds below 600. A lone
  // hunter has 0.5 births, which the draw would round up to 1, but a single adult has no children,
  // so no birth draw follows.
  const std::vector<Case> cases = {
      {"two aids and one birth by chance", {0, 4, 2}, 2, kDown, {599}, 3},
      {"two aids and one birth that fails", {0, 4, 2}, 2, kDown, {600}, 2},
      {"without aids every birth draws", {0, 4, 2}, 0, kDown, {0, 600, 999}, 1},
      {"one hunter alone has no children, the draw is made all the same", {0, 1, 0}, 2, kUp, {}, 0},
      {"a hunter and an elder", {0, 1, 1}, 0, kDown, {0}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    set_busy_tribe(k.tribe);
    set_food(100);
    store().set(hut, k.huts);
    const Lines lines = turn({.births = k.draw, .troubled = k.troubled});
    // The births line is the last one here because the tribe survives in each case and no later
    // event has anything to tell.
    EXPECT_EQ(lines.back(), "Родилось детей " + std::to_string(k.born) +
                                ", повзрослело 0, охотников постарело 0");
    EXPECT_EQ(total()[0], k.born);
    EXPECT_EQ(store().get(hut), k.huts);  // the aids are not used up
  }
}

TEST_F(YearTurnTest, NobodyGrowsUpOrOldWhoDiedThisYear) {
  struct Case {
    const char* name;
    std::vector<std::vector<int32_t>> pop_matrix;
    std::vector<int32_t> tribe;
    TurnDraws draws;
    std::vector<int32_t> next;
    std::string births_line;
  };
  // The second column of the children is growing up, the third of the hunters is growing old, and
  // the last is death. The numbers are drawn from the whole group and then held to its survivors:
  // two children at 1000 would both grow up, but one has died, so one does.
  const std::vector<Case> cases = {
      {"two children grow up, one of them died: one grows up",
       {{0, 1000, 0, 500}, {0, 0, 0, 0}, {0, 0, 0, 0}},
       {2, 0, 0},
       {},
       {0, 1, 0},
       "Родилось детей 0, повзрослело 1, охотников постарело 0"},
      {"the only child died: nobody grows up",
       {{0, 100, 0, 1000}, {0, 0, 0, 0}, {0, 0, 0, 0}},
       {1, 0, 0},
       {.grown = kUp},
       {0, 0, 0},
       kNoBirths},
      {"two hunters age, one of them died: one ages",
       {{0, 0, 0, 0}, {0, 0, 1000, 500}, {0, 0, 0, 0}},
       {0, 2, 0},
       {},
       {0, 0, 1},
       "Родилось детей 0, повзрослело 0, охотников постарело 1"},
      {"the only hunter died: nobody ages",
       {{0, 0, 0, 0}, {0, 0, 500, 1000}, {0, 0, 0, 0}},
       {0, 1, 0},
       {.aged = kUp},
       {0, 0, 0},
       kNoBirths},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameConstants c = turn_constants();
    c.pop_matrix = k.pop_matrix;
    set_constants(c);
    set_busy_tribe(k.tribe);
    set_food(100);
    const Lines lines = turn(k.draws);
    // The line is searched for, not taken from the end, because two of the cases end with the
    // tribe dying out, which adds lines after it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), k.births_line), lines.end());
    EXPECT_EQ(total(), k.next);
  }
}

TEST_F(YearTurnTest, AnOverflowOfTheStoreFoodIsTheGamesError) {
  set_constants(still_constants());
  const ECS::Entity jerky = item("вяленое").add(FoodValue{1 << 20}).add(IsSafeFood{});
  // The store is worth 2^20 * 2^12 = 2^32, more than 32 bits hold, so the sum fails instead of
  // wrapping round to a small number.
  store().set(jerky, 1 << 12);
  set_food(100);
  // One draw is enough, as the error comes after the gathering and before the next step that
  // draws.
  test::ScriptedRandom scripted(test::Draws().real(kDown));
  EXPECT_EQ(test::error_of([&] {
              w.new_entity().add(Management::NextMonth{});
              run<Management::ScrollMonth>();
            }),
            "Arithmetic overflow");
}

}  // namespace

// The hunt's set-up, worked out by hand for one small case of each pack size: the raw outputs
// are scripted so that each draw gives the value written beside it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/combat/battle_start_fixture.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using Rows = std::vector<std::string>;
using test::describe_all;

class HuntSetupTest : public test::BattleStartTest {};

TEST_F(HuntSetupTest, SmallPackOnTheSmallestMap) {
  const ECS::Entity huntress = fighter(true);  // 0
  test::BattleDraws d;
  d.ints({1})                                 // 1 + 1: two animals
      .ints({0})                              // rhinoceroses
      .map({"#...", ".#..", "..#.", "...#"})  // one fighter: 2F < 5, so 4 x 4
      .ints({0, 1})                           // the huntress at (1, 1)
      .ints({0, 2})                           // animal 1 at (2, 2)
      .ints({2})                              // 3 + 2 hit points
      .ints({0, 2})                           // animal 2: (2, 2) is taken
      .ints({1, 3})                           // ... so (3, 3)
      .ints({0});                             // 3 hit points
  test::ScriptedRandom scripted(d.outputs());
  const test::DrawCounter counter;
  start(Combat::kHuntBattle, 1, 1);  // the event is entity 1

  EXPECT_EQ(counter.draws(), 44u);
  EXPECT_EQ(scripted.remaining(), 0u);
  EXPECT_EQ(log(), Rows{"Вы встретили добычу: 2 Носорог"});
  EXPECT_EQ(map().width, 4);
  EXPECT_EQ(map().height, 4);
  // Whatever stood where a unit now stands is gone; the far corner's obstacle too.
  EXPECT_EQ(test::obstacle_rows(map()), (Rows{"#...", "....", "....", "...."}));
  EXPECT_EQ(test::picture_rows(map()), (Rows{"1000", "0000", "0000", "0000"}));
  EXPECT_EQ(test::exit_rows(map()), (Rows{"E...", "E...", "E...", "E..."}));
  EXPECT_EQ(test::unit_rows(map()), (Rows{"....", ".0..", "..2.", "...3"}));
  EXPECT_EQ(test::loot_rows(map()), (Rows{"....", "....", "....", "...."}));
  EXPECT_EQ(describe_all(w),
            (Rows{"Entity{0}[Combat::Unit,Combat::Warrior,Combat::IsWoman,Combat::Equip,] 8 "
                  "Охотница/охотницу (1,1) actions 1 loot 0 carries []",
                  "Entity{1}[Combat::InitiateScenario,]",
                  "Entity{2}[Combat::Unit,Combat::Enemy,Combat::Attacker,] 3 "
                  "Носорог/носорога (2,2) hp 5/5",
                  "Entity{3}[Combat::Unit,Combat::Enemy,Combat::Attacker,] 3 "
                  "Носорог/носорога (3,3) hp 3/3"}));
  EXPECT_TRUE(w.has<Combat::InCombat>());
  EXPECT_EQ(w.get<Combat::CombatResults>().scenario, Combat::kHuntBattle);
  EXPECT_EQ(tally(), Combat::Tally{});
  EXPECT_TRUE(huntress.has<Combat::Unit>());
}

TEST_F(HuntSetupTest, MediumPackOfMammothsForThreeFighters) {
  fighter(true);   // 0
  fighter(false);  // 1
  fighter(true);   // 2
  test::BattleDraws d;
  d.ints({0})                                                             // 3 + 0: three animals
      .ints({1})                                                          // mammoths
      .map({"......", "......", "#.....", "......", "......", ".#...."})  // 2F = 6
      .ints({1, 0})                                                       // fighter 0 at (2, 0)
      .ints({0, 5})                                                       // fighter 1 at (1, 5)
      .ints({1, 0})                                                       // fighter 2: taken
      .ints({0, 0})                                                       // ... so (1, 0)
      .ints({2, 5})  // the right half is columns 3 to 5: animal at (5, 5)
      .ints({1})     // 4 hit points
      .ints({0, 3})  // (3, 3)
      .ints({0})     // 3
      .ints({1, 1})  // (4, 1)
      .ints({2});    // 5
  test::ScriptedRandom scripted(d.outputs());
  const test::DrawCounter counter;
  start(Combat::kHuntBattle, 3, 2);  // 3

  EXPECT_EQ(counter.draws(), 91u);
  EXPECT_EQ(scripted.remaining(), 0u);
  EXPECT_EQ(log(), Rows{"Вы встретили добычу: 3 Мамонт"});
  EXPECT_EQ(test::obstacle_rows(map()),
            (Rows{"......", "......", "#.....", "......", "......", "......"}));
  EXPECT_EQ(test::unit_rows(map()),
            (Rows{".20...", "....6.", "......", "...5..", "......", ".1...4"}));
  EXPECT_EQ(test::exit_rows(map())[5], "E.....");
  const std::string fighter_kinds =
      "[Combat::Unit,Combat::Warrior,Combat::IsWoman,Combat::Equip,] ";
  const std::string animal_kinds = "[Combat::Unit,Combat::Enemy,Combat::Attacker,] 4 ";
  EXPECT_EQ(
      describe_all(w),
      (Rows{"Entity{0}" + fighter_kinds + "8 Охотница/охотницу (2,0) actions 1 loot 0 carries []",
            "Entity{1}[Combat::Unit,Combat::Warrior,Combat::Equip,] 0 Охотник/охотника "
            "(1,5) actions 1 loot 0 carries []",
            "Entity{2}" + fighter_kinds + "8 Охотница/охотницу (1,0) actions 1 loot 0 carries []",
            "Entity{3}[Combat::InitiateScenario,]",
            "Entity{4}" + animal_kinds + "Мамонт/мамонта (5,5) hp 4/4",
            "Entity{5}" + animal_kinds + "Мамонт/мамонта (3,3) hp 3/3",
            "Entity{6}" + animal_kinds + "Мамонт/мамонта (4,1) hp 5/5"}));
}

// One fighter and the wolf of her item make two: still the 4 x 4 map, whose right half
// cannot hold seven animals beside the two of them. The seventh looks 700 times (100 per
// animal of the pack) and draws 701 cells before it gives up.
TEST_F(HuntSetupTest, LargePackOnACrowdedMapLeavesTheLastAnimalOut) {
  const ECS::Entity cub = item("Волчонок");  // 0
  cub.add(CreateWolf{});
  const ECS::Entity huntress = fighter(true, {{.item = cub, .count = 1}});  // 1
  test::BattleDraws d;
  d.ints({0})        // 7 + 0: seven animals
      .ints({0})     // rhinoceroses
      .clear_map(4)  // 2F = 4 < 5
      .ints({1, 0})  // the huntress at (2, 0)
      .ints({1, 1})  // her wolf at (2, 1)
      .ints({1, 0})
      .ints({0})  // (3, 0), 3 hit points
      .ints({1, 1})
      .ints({1})  // (3, 1), 4
      .ints({0, 2})
      .ints({2})  // (2, 2), 5
      .ints({1, 2})
      .ints({0})  // (3, 2), 3
      .ints({0, 3})
      .ints({0})  // (2, 3), 3
      .ints({1, 3})
      .ints({0})             // (3, 3), 3
      .repeat({0, 0}, 701);  // the seventh only ever finds (2, 0)
  test::ScriptedRandom scripted(d.outputs());
  const test::DrawCounter counter;
  start(Combat::kHuntBattle, 1, 3);  // 2; the wolf is 3

  EXPECT_EQ(counter.draws(), 1458u);
  EXPECT_EQ(scripted.remaining(), 0u);
  EXPECT_EQ(log(), Rows{"Вы встретили добычу: 7 Носорог"});
  EXPECT_EQ(test::unit_rows(map()), (Rows{"..14", "..35", "..67", "..89"}));
  EXPECT_EQ(w.pool<Combat::Enemy>().count(), 6);
  EXPECT_EQ(test::describe(huntress),
            "Entity{1}[Combat::Unit,Combat::Warrior,Combat::IsWoman,Combat::Equip,] 8 "
            "Охотница/охотницу (2,0) actions 1 loot 0 carries []");
  EXPECT_EQ(test::describe(ECS::Entity{3, &w}),
            "Entity{3}[Combat::Unit,Combat::Warrior,Combat::Wolf,Combat::AttackStats,] 11 "
            "Волк/волка (2,1) actions 1 loot 0 of 0 attack 1/-1");
  EXPECT_EQ(test::describe(ECS::Entity{9, &w}),
            "Entity{9}[Combat::Unit,Combat::Enemy,Combat::Attacker,] 3 Носорог/носорога (3,3) "
            "hp 3/3");
  EXPECT_EQ(w.ids().issued, 10);
}

}  // namespace

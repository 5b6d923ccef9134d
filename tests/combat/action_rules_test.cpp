/*
 * Checks which cells a unit may move to and which enemies it may strike, by calling the rule
 * functions directly on small hand-placed battles. The movement cases run from one table, each on
 * a new battle, and a separate test covers units without movement statistics. The attack test
 * instead builds up one battle step by step, so its later checks depend on the statistics and
 * obstacles added before them.
 */
#include "combat/action_rules.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/combat/battle_fixture.hpp"

namespace {

using ECS::v2i;

// Cells run from 0 to 6 on both axes, so a mover on (3, 3) has exactly three cells to each edge,
// enough for a straight walk at speed 3.
struct MoveRules : test::BattleTest {
  MoveRules() : BattleTest(7) {}
};

// The mover stands on (3, 3) of a 7 x 7 map.
TEST_F(MoveRules, OneActionReachesAlongLinesDiagonalsAndKnightSteps) {
  struct Case {
    const char* what;
    int32_t speed;
    // A jump needs both flags: can_jump is stored on the mover, while jump is the permission
    // passed with the call. If either is false, the walking rules decide.
    bool can_jump;
    bool jump;
    v2i target;
    std::vector<v2i> obstacles;
    std::vector<v2i> units;
    bool allowed;
  };
  // The walking results fit a limit of |dx| + |dy| <= speed: a knight step costs 1 + 2 = 3, two
  // diagonals cost 4. For the step to (4, 5) the paths run through (3, 4) and (3, 5), through (4,
  // 3) and (4, 4), or through the middle, (3, 4) and (4, 4). Blocking (3, 5) and (4, 3) therefore
  // leaves the middle open, while blocking (3, 4) and (4, 4) shuts all three.
  const std::vector<Case> cases = {
      {"own cell", 1, false, false, {3, 3}, {}, {}, true},
      {"speed 1, a neighbour", 1, false, false, {3, 2}, {}, {}, true},
      {"speed 1, two cells", 1, false, false, {3, 1}, {}, {}, false},
      {"speed 1, a diagonal", 1, false, false, {4, 4}, {}, {}, false},
      {"speed 2, two cells left", 2, false, false, {1, 3}, {}, {}, true},
      {"speed 2, three cells", 2, false, false, {3, 0}, {}, {}, false},
      {"speed 2, a diagonal", 2, false, false, {2, 2}, {}, {}, true},
      {"speed 2, a knight step", 2, false, false, {4, 5}, {}, {}, false},
      {"speed 3, three cells up", 3, false, false, {3, 0}, {}, {}, true},
      {"speed 3, a knight step", 3, false, false, {4, 5}, {}, {}, true},
      {"speed 3, two diagonals", 3, false, false, {5, 5}, {}, {}, false},
      {"an obstacle between", 3, false, false, {3, 0}, {{3, 1}}, {}, false},
      {"an obstacle between, rightwards", 3, false, false, {6, 3}, {{5, 3}}, {}, false},
      {"an obstacle beyond the target", 3, false, false, {3, 1}, {{3, 0}}, {}, true},
      {"a unit between", 3, false, false, {3, 0}, {}, {{3, 2}}, true},
      {"an obstacle on the cell", 3, true, true, {3, 2}, {{3, 2}}, {}, false},
      {"a unit on the cell", 3, true, true, {3, 2}, {}, {{3, 2}}, false},
      {"a diagonal between two obstacles", 2, false, false, {4, 4}, {{3, 4}, {4, 3}}, {}, false},
      {"a diagonal past one obstacle", 2, false, false, {4, 4}, {{3, 4}}, {}, true},
      {"a knight step, both L paths shut", 3, false, false, {4, 5}, {{3, 4}, {4, 3}}, {}, false},
      {"a knight step by the middle", 3, false, false, {4, 5}, {{3, 5}, {4, 3}}, {}, true},
      {"a knight step, every path shut", 3, false, false, {4, 5}, {{3, 4}, {4, 4}}, {}, false},
      {"a wide knight step by the middle", 3, false, false, {5, 4}, {{5, 3}, {3, 4}}, {}, true},
      {"a wide knight step, every path shut", 3, false, false, {5, 4}, {{4, 3}, {4, 4}}, {}, false},
      {"a knight step up and left", 3, false, false, {2, 1}, {{3, 2}, {2, 3}}, {}, false},
      {"up and left, by the middle", 3, false, false, {2, 1}, {{3, 1}, {2, 3}}, {}, true},
      {"a jump anywhere free", 1, true, true, {0, 6}, {{1, 5}}, {}, true},
      {"a jump item, the jump not allowed", 1, true, false, {0, 6}, {}, {}, false},
      {"a jump not allowed, the line rule", 2, true, false, {3, 1}, {}, {}, true},
      {"no jump item, the jump allowed", 1, false, true, {0, 6}, {}, {}, false},
  };
  for (const Case& c : cases) {
    // A new battle for each row keeps the obstacles and units of earlier rows out of its result.
    fresh_battle(7);
    const ECS::Entity mover = fighter(3, 3);
    mover.add(Combat::MoveStats{.range = c.speed, .can_jump = c.can_jump});
    for (v2i o : c.obstacles) block(o.x, o.y);
    for (v2i u : c.units) enemy(u.x, u.y, 1);
    EXPECT_EQ(Combat::can_move_to(map(), mover, c.target.x, c.target.y, c.jump), c.allowed)
        << c.what;
  }
}

// A unit without movement statistics (a flyer, or one whose statistics are not made yet)
// moves nowhere, not even onto its own cell.
TEST_F(MoveRules, AUnitWithoutMovementStatisticsMovesNowhere) {
  const ECS::Entity ufo = flyer(2, 2);
  // The jump is permitted in both calls, which shows that permission does not replace the missing
  // statistics.
  EXPECT_FALSE(Combat::can_move_to(map(), ufo, 2, 2, true));
  EXPECT_FALSE(Combat::can_move_to(map(), ufo, 2, 3, true));
}

TEST_F(MoveRules, AttackReachIsTheChebyshevDistanceOfTheRightRange) {
  const ECS::Entity archer = fighter(1, 1);
  archer.add(Combat::AttackStats{.range = 2, .weapon_icon = 5});
  const ECS::Entity near_walker = enemy(3, 3, 1);
  // From (1, 1) this is max(3, 0) = 3 cells away, one beyond the range of 2.
  const ECS::Entity far_walker = enemy(4, 1, 1);
  const ECS::Entity ufo = flyer(1, 2);
  EXPECT_TRUE(Combat::can_attack(archer, near_walker));  // (2, 2) away: diagonals count 1
  EXPECT_FALSE(Combat::can_attack(archer, far_walker));
  EXPECT_FALSE(Combat::can_attack(archer, ufo));  // no weapon against flyers
  // The flyer is only one cell away, so the refusal above came from the missing statistics and not
  // from distance.
  archer.add(Combat::UFOAttackStats{.range = 1});
  EXPECT_TRUE(Combat::can_attack(archer, ufo));

  const ECS::Entity unarmed = fighter(0, 0);
  EXPECT_FALSE(Combat::can_attack(unarmed, near_walker));
  // (2, 2) lies on the diagonal between the archer and the near walker.
  block(2, 2);  // obstacles in between do not matter
  EXPECT_TRUE(Combat::can_attack(archer, near_walker));
}

}  // namespace

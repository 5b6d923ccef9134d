#include "combat/ai_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <vector>

#include "tests/combat/battle_fixture.hpp"
#include "tests/support/error_text.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using ECS::v2i;

struct Click {
  v2i cell;
  ECS::MaybeEntity by;
  bool operator==(const Click&) const = default;
  friend void PrintTo(const Click& c, std::ostream* os) {
    *os << "(" << c.cell.x << ", " << c.cell.y << ") by " << (c.by ? c.by->id : -1);
  }
};

struct Automatic : test::BattleTest {
  Automatic() : BattleTest(6) {}

  ECS::Entity wolf_item = item("Волчонок");

  // A wolf that walks `speed` cells.
  ECS::Entity runner(int32_t x, int32_t y, int32_t speed = 2) {
    return wolf(x, y, wolf_item).add(Combat::MoveStats{.range = speed, .can_jump = false});
  }
  // The automatic fighters' step of one frame, on the grids as the test left them.
  void act() {
    test::DrawCounter counter;
    ai.preprocess();
    w.pool<Combat::Warrior>().each([&](ECS::Entity e) {
      if (e.has<Combat::Wolf>() || e.has<Combat::AutoMove>()) ai.process(e);
    });
    EXPECT_EQ(counter.draws(), 0u);  // the automatic fighters draw nothing
  }
  std::vector<Click> clicks() const {
    std::vector<Click> out;
    for (const Combat::CellClick& c : w.pool<Combat::CellClick>().dense_values()) {
      out.push_back({{c.x, c.y}, c.selected});
    }
    return out;
  }
  void threaten_row(int32_t y) const {
    for (int32_t x = 0; x < map().width; ++x) map().attacked->at(x, y) = true;
  }

  Combat::ProcessAI ai{w};
};

TEST_F(Automatic, CellScoresAreDistancesToWalkingEnemiesExitsWorseOrTheBorderInARaid) {
  exit_at(0, 1);
  enemy(4, 1, 3);
  flyer(0, 5);  // flyers are no aim
  enemy(5, 5, 3);
  ai.preprocess();
  EXPECT_EQ(ai.cell_scores().at(0, 1), 7);  // an exit: width + 1
  EXPECT_EQ(ai.cell_scores().at(0, 0), 5);
  EXPECT_EQ(ai.cell_scores().at(4, 1), 0);
  EXPECT_EQ(ai.cell_scores().at(5, 3), 2);  // nearer the second
  EXPECT_EQ(ai.cell_scores().at(0, 5), 5);

  w.set(Combat::CombatResults{.scenario = Combat::kRaidBattle});
  ai.preprocess();
  EXPECT_EQ(ai.cell_scores().at(0, 1), 0);
  EXPECT_EQ(ai.cell_scores().at(2, 3), 2);
  EXPECT_EQ(ai.cell_scores().at(4, 2), 1);
  EXPECT_EQ(ai.cell_scores().at(5, 5), 0);
}

// Every cell's score against the plain reckoning: the least Manhattan distance to an enemy
// that walks, whatever stands between; an exit scores width + 1; with no walking enemy a
// cell scores worse than anything.
TEST_F(Automatic, CellScoresAreTheNearestWalkingEnemysDistanceOnEveryCell) {
  struct Case {
    const char* name;
    int32_t n;
    std::vector<v2i> walkers;
    std::vector<v2i> flyers;
    std::vector<v2i> exits;
  };
  const Case cases[] = {
      {"an empty field", 6, {}, {{2, 2}}, {{0, 3}}},
      {"one enemy", 7, {{4, 1}}, {}, {}},
      {"many enemies, two on one cell",
       8,
       {{1, 1}, {6, 2}, {3, 6}, {3, 6}, {7, 7}},
       {{0, 7}},
       {{0, 0}, {7, 3}}},
      {"enemies at the corners", 9, {{0, 0}, {8, 0}, {0, 8}, {8, 8}}, {}, {{4, 0}}},
      {"one cell", 1, {{0, 0}}, {}, {}},
      {"an enemy off the map", 5, {{-1, 4}, {4, 0}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_battle(c.n);
    for (v2i e : c.walkers) {
      w.new_entity()
          .add(Combat::Unit{
              .picture = 3, .name = "Носорог", .name_accusative = "", .x = e.x, .y = e.y})
          .add(Combat::Enemy{.health = 1, .max_health = 1});
    }
    for (v2i f : c.flyers) flyer(f.x, f.y);
    for (v2i exit : c.exits) exit_at(exit.x, exit.y);
    for (v2i b : {v2i{0, 0}, v2i{c.n - 1, c.n / 2}}) block(b.x, b.y);  // obstacles are ignored
    ai.preprocess();
    for (int32_t x = 0; x < c.n; ++x) {
      for (int32_t y = 0; y < c.n; ++y) {
        int32_t expected = std::numeric_limits<int32_t>::max();
        for (v2i e : c.walkers) {
          expected = std::min(expected, std::abs(e.x - x) + std::abs(e.y - y));
        }
        if (map().exits->at(x, y)) expected = c.n + 1;
        EXPECT_EQ(ai.cell_scores().at(x, y), expected) << "at (" << x << ", " << y << ")";
      }
    }
  }
}

// The scores are read from the battle's records in every frame, also when no automatic
// fighter is on the field: a battle without them fails.
TEST_F(Automatic, ScoringFailsWithoutTheBattlesRecordsAlsoWithNoAutomaticFighter) {
  enemy(3, 3, 1);
  w.remove<Combat::CombatResults>();
  EXPECT_EQ(test::error_of([&] { ai.preprocess(); }), "Combat::CombatResults was not created");
  w.set(Combat::CombatResults{});
  w.remove<Combat::MapData>();
  EXPECT_EQ(test::error_of([&] { ai.preprocess(); }), "Combat::MapData was not created");
}

TEST_F(Automatic, AWolfStrikesTheWeakestInReachTheEarlierOnATie) {
  const ECS::Entity a = runner(2, 2);
  const ECS::Entity strong = enemy(3, 2, 2);
  const ECS::Entity weak = enemy(2, 3, 1);
  act();
  EXPECT_EQ(clicks(), (std::vector<Click>{{{2, 3}, a}}));
  EXPECT_EQ(actions(a), 0);  // the last action is spent at once

  w.pool<Combat::CellClick>().each([](ECS::Entity e) { e.destroy(); });
  weak.set(Combat::Enemy{.health = 2, .max_health = 2});
  a.get_ptr<Combat::Warrior>()->actions_left = 2;  // two actions: the click spends one
  act();
  EXPECT_EQ(clicks(), (std::vector<Click>{{{3, 2}, a}}));
  EXPECT_EQ(actions(a), 2);
  (void)strong;
}

// No attack from a threatened cell without a shield: the fighter leaves for the best cell
// that is not threatened. With a shield it strikes.
TEST_F(Automatic, AFighterOnAThreatenedCellMovesOutUnlessShielded) {
  const ECS::Entity a = runner(2, 2);
  enemy(3, 2, 1);
  threaten_row(2);
  threaten_row(1);
  act();
  // Reachable, not threatened: (0..5, 3), (2, 4), (1, 3), ...; the nearest to the enemy on
  // (3, 2) is (3, 3), scoring 1.
  EXPECT_EQ(clicks(), (std::vector<Click>{{{3, 3}, a}}));

  w.pool<Combat::CellClick>().each([](ECS::Entity e) { e.destroy(); });
  a.get_ptr<Combat::Warrior>()->actions_left = 1;
  a.add(Combat::Shielded{.shield_item = wolf_item});
  act();
  EXPECT_EQ(clicks(), (std::vector<Click>{{{3, 2}, a}}));
}

// When every reachable cell is threatened or an exit, the fighter takes the first exit in
// x-then-y order, even with an enemy in reach.
TEST_F(Automatic, WithEveryCellThreatenedTheFighterFleesByTheFirstExit) {
  const ECS::Entity a = runner(1, 2, 1);
  enemy(1, 3, 1);
  for (int32_t y = 0; y < 6; ++y) exit_at(0, y);
  exit_at(2, 2);
  threaten_row(2);
  map().attacked->at(1, 1) = true;
  act();
  EXPECT_EQ(clicks(), (std::vector<Click>{{{0, 2}, a}}));
}

// Threatened everywhere and no exit: strike if possible, else walk to the best cell.
TEST_F(Automatic, WithEveryCellThreatenedAndNoExitTheFighterStrikesOrWalks) {
  const ECS::Entity a = runner(1, 2, 1);
  const ECS::Entity target = enemy(4, 2, 1);
  for (int32_t y = 0; y < 6; ++y) threaten_row(y);
  act();
  EXPECT_EQ(clicks(), (std::vector<Click>{{{2, 2}, a}}));  // (2, 2) is nearest

  w.pool<Combat::CellClick>().each([](ECS::Entity e) { e.destroy(); });
  a.get_ptr<Combat::Warrior>()->actions_left = 1;
  target.get_ptr<Combat::Unit>()->x = 2;
  map().units->at(4, 2) = std::nullopt;
  map().units->at(2, 2) = target;
  act();
  EXPECT_EQ(clicks(), (std::vector<Click>{{{2, 2}, a}}));  // the strike, on the same cell
  EXPECT_TRUE(target.has<Combat::Enemy>());
}

TEST_F(Automatic, TiesGoToTheSmallestXThenYAndTheOwnCellEndsTheTurn) {
  const ECS::Entity a = runner(2, 0);
  enemy(2, 5, 1);
  block(2, 1);
  // Scores: (1, 1) and (3, 1) are both 5 away; (1, 1) comes first.
  act();
  EXPECT_EQ(clicks(), (std::vector<Click>{{{1, 1}, a}}));

  w.pool<Combat::CellClick>().each([](ECS::Entity e) { e.destroy(); });
  const ECS::Entity b = runner(0, 4);
  b.add(Combat::DoubleSpeed{});
  b.get_ptr<Combat::Warrior>()->actions_left = 2;
  enemy(0, 5, 9);  // right below b, which cannot strike it
  b.set(Combat::AttackStats{.range = 0, .weapon_icon = -1});
  a.get_ptr<Combat::Warrior>()->actions_left = 0;
  act();
  EXPECT_TRUE(clicks().empty());  // b stays beside the enemy: its own cell scores best
  EXPECT_EQ(actions(b), 0);
}

TEST_F(Automatic, InTheRaidTheFightersHeadForTheBorder) {
  w.set(Combat::CombatResults{.scenario = Combat::kRaidBattle});
  const ECS::Entity a = runner(2, 2, 1);
  act();
  EXPECT_EQ(clicks(), (std::vector<Click>{{{1, 2}, a}}));  // score 1; (2, 1) ties later
}

TEST_F(Automatic, WithNowhereToGoTheFighterOnlyTriesToStrike) {
  const ECS::Entity a = wolf(2, 2, wolf_item);  // no movement statistics yet: no cell
  enemy(2, 3, 1);
  threaten_row(2);  // not even a strike from here, were there a cell to go to
  act();
  EXPECT_EQ(clicks(), (std::vector<Click>{{{2, 3}, a}}));

  const ECS::Entity frenzied = w.new_entity().add(Combat::AutoMove{});  // not a unit
  ai.process(frenzied);
  EXPECT_EQ(clicks().size(), 1u);
}

// Two automatic fighters heading for the same cell: the second click lands on the first
// fighter, standing there by then, and selects it; the second one's single action is gone.
TEST_F(Automatic, TwoFightersChoosingOneCellInOneFrame) {
  const ECS::Entity a = runner(1, 0, 1);
  const ECS::Entity b = runner(1, 2, 1);
  enemy(5, 1, 3);
  block(0, 1);
  block(2, 0);
  block(2, 2);
  block(1, 3);
  block(0, 0);
  block(0, 2);
  // Both can only stay or step onto (1, 1), which is nearer the enemy.
  frame();
  EXPECT_EQ(pos(a), (v2i{1, 1}));
  EXPECT_EQ(pos(b), (v2i{1, 2}));
  EXPECT_EQ(actions(a), -1);
  EXPECT_EQ(actions(b), 0);
  EXPECT_TRUE(w.pool<Combat::SelectedWarrior>().is_empty());  // a has no action left
}

}  // namespace

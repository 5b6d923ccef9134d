// The attack on the aliens' expedition and on their base, worked out by hand for one small
// case each, and the size of the field for larger parties.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/random.hpp"
#include "tests/combat/battle_start_fixture.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using Rows = std::vector<std::string>;
using test::describe;
using test::describe_all;

class AlienSetupTest : public test::BattleStartTest {
 protected:
  int32_t raids() const {
    return w.get<Management::Statistics>().values->get(Management::StatisticKind::raids);
  }
};

// One fighter against one alien: b = max(2, 5) = 5 and 2F / 5 = 0, so the field is 5 x 5
// and the party has column 1 alone.
TEST_F(AlienSetupTest, ExpeditionWithItsDinosaur) {
  fighter(true);                 // 0
  w.set(Combat::FinalBattle{});  // left from a lost attack on the base
  test::BattleDraws d;
  d.float0()      // below 0.2: a dinosaur, so one flyer
      .ints({0})  // 1 + 0: one alien
      .map({".....", ".....", "...#.", "..#..", ".#..."})
      .ints({0, 4})   // the huntress at (1, 4)
      .ints({0})      // 1 + 0: one piece of loot
      .ints({1, 2})   // columns 2 to 4: loot at (3, 2)
      .ints({0, 2})   // columns 3 and 4: the alien at (3, 2), over the loot
      .ints({1, 0})   // the dinosaur at (4, 0)
      .ints({5})      // 10 + 5 hit points
      .ints({2, 0})   // the flyer: (4, 0) is taken
      .ints({0, 3});  // ... so (2, 3), over its obstacle
  test::ScriptedRandom scripted(d.outputs());
  const test::DrawCounter counter;
  start(Combat::kAlienBattle, 1, Combat::kExpeditionLevel);  // 1

  EXPECT_EQ(counter.draws(), 67u);
  EXPECT_EQ(scripted.remaining(), 0u);
  EXPECT_EQ(log(), Rows{"Нападение на пришельцев началось"});
  EXPECT_EQ(raids(), 1);
  EXPECT_FALSE(w.has<Combat::FinalBattle>());
  EXPECT_EQ(test::obstacle_rows(map()), (Rows{".....", ".....", ".....", "..#..", "....."}));
  EXPECT_EQ(test::picture_rows(map()), (Rows{"00000", "00000", "00000", "00100", "00000"}));
  EXPECT_EQ(test::exit_rows(map()), (Rows{"E....", "E....", "E....", "E....", "E...."}));
  EXPECT_EQ(test::unit_rows(map()), (Rows{"....4", ".....", "...3.", "..5..", ".0..."}));
  EXPECT_EQ(test::loot_rows(map()), (Rows{".....", ".....", "...2.", ".....", "....."}));
  EXPECT_EQ(describe_all(w),
            (Rows{"Entity{0}[Combat::Unit,Combat::Warrior,Combat::IsWoman,Combat::Equip,] 8 "
                  "Охотница/охотницу (1,4) actions 1 loot 0 carries []",
                  "Entity{1}[Combat::InitiateScenario,]", "Entity{2}[Combat::Loot,] loot at (3,2)",
                  "Entity{3}[Combat::Unit,Combat::Enemy,] 2 Пришелец/пришельца (3,2) hp 1/1",
                  "Entity{4}[Combat::Unit,Combat::Enemy,Combat::Attacker,] 10 "
                  "Динозавр/динозавра (4,0) hp 15/15",
                  "Entity{5}[Combat::Unit,Combat::Enemy,Combat::Attacker,Combat::Flying,] 1 "
                  "Юфа/Юфу (2,3) hp 1/1"}));
  EXPECT_EQ(w.get<Combat::CombatResults>().scenario, Combat::kAlienBattle);
  EXPECT_EQ(tally(), Combat::Tally{});
}

TEST_F(AlienSetupTest, ExpeditionWithoutADinosaurHasTwoFlyers) {
  fighter(false);  // 0
  test::BattleDraws d;
  d.float1()      // not below 0.2: no dinosaur, two flyers
      .ints({0})  // one alien
      .clear_map(5)
      .ints({0, 0})   // the hunter at (1, 0)
      .ints({0})      // one piece of loot
      .ints({0, 0})   // at (2, 0)
      .ints({1, 1})   // the alien at (4, 1)
      .ints({0, 0})   // flyer 1 at (2, 0), over the loot
      .ints({2, 4});  // flyer 2 at (4, 4)
  test::ScriptedRandom scripted(d.outputs());
  const test::DrawCounter counter;
  start(Combat::kAlienBattle, 1, Combat::kExpeditionLevel);

  EXPECT_EQ(counter.draws(), 64u);
  EXPECT_EQ(scripted.remaining(), 0u);
  EXPECT_EQ(test::unit_rows(map()), (Rows{".04..", "....3", ".....", ".....", "....5"}));
  EXPECT_EQ(w.pool<Combat::Flying>().count(), 2);
  EXPECT_TRUE(w.pool<Combat::Wolf>().is_empty());
}

// Three flyers, five aliens and three dinosaurs, the fewest the base can have: b = 10.
TEST_F(AlienSetupTest, BaseWithItsFewestDefenders) {
  fighter(false);  // 0
  test::BattleDraws d;
  d.ints({0})     // 3 + 0 flyers
      .ints({0})  // 5 + 0 aliens
      .ints({0})  // 3 + 0 dinosaurs
      .clear_map(10)
      .ints({0, 0})  // the hunter at (1, 0)
      .ints({1})     // 1 + 1: two pieces of loot
      .ints({0, 0})
      .ints({2, 9})  // columns 7 to 9: (7, 0) and (9, 9)
      .ints({0, 0})
      .ints({0, 1})
      .ints({0, 2})
      .ints({0, 3})
      .ints({0, 4})  // aliens in column 8
      .ints({1, 0})
      .ints({0})  // dinosaurs in column 9: 10 hit points
      .ints({1, 1})
      .ints({1})  // 11
      .ints({1, 2})
      .ints({5})  // 15
      .ints({0, 0})
      .ints({0, 1})
      .ints({0, 2});  // flyers in column 7
  test::ScriptedRandom scripted(d.outputs());
  const test::DrawCounter counter;
  start(Combat::kAlienBattle, 1, 3);  // 1

  EXPECT_EQ(counter.draws(), 235u);
  EXPECT_EQ(scripted.remaining(), 0u);
  EXPECT_TRUE(w.has<Combat::FinalBattle>());
  EXPECT_EQ(raids(), 1);
  EXPECT_EQ(log(), Rows{"Нападение на пришельцев началось"});
  EXPECT_EQ(test::unit_rows(map()),
            (Rows{".0.....c49", ".......d5a", ".......e6b", "........7.", "........8.",
                  "..........", "..........", "..........", "..........", ".........."}));
  EXPECT_EQ(test::loot_rows(map())[0], ".......2..");
  EXPECT_EQ(test::loot_rows(map())[9], ".........3");
  EXPECT_EQ(describe(ECS::Entity{4, &w}),
            "Entity{4}[Combat::Unit,Combat::Enemy,] 2 Пришелец/пришельца (8,0) hp 1/1");
  EXPECT_EQ(describe(ECS::Entity{11, &w}),
            "Entity{11}[Combat::Unit,Combat::Enemy,Combat::Attacker,] 10 Динозавр/динозавра "
            "(9,2) hp 15/15");
  EXPECT_EQ(describe(ECS::Entity{14, &w}),
            "Entity{14}[Combat::Unit,Combat::Enemy,Combat::Attacker,Combat::Flying,] 1 Юфа/Юфу "
            "(7,2) hp 1/1");
  EXPECT_EQ(w.ids().issued, 15);
}

// Raw outputs that begin with the given ones and go on from a seeded generator: the counts
// of the enemies are fixed, the rest of the set-up is left to chance.
class FixedStart {
 public:
  explicit FixedStart(std::vector<uint32_t> prefix) : prefix_(std::move(prefix)) {
    Random::set_raw_source([this]() -> uint32_t {
      return next_ < prefix_.size() ? prefix_[next_++] : generator_.next();
    });
  }
  ~FixedStart() { Random::set_raw_source(nullptr); }
  FixedStart(const FixedStart&) = delete;
  FixedStart& operator=(const FixedStart&) = delete;

 private:
  std::vector<uint32_t> prefix_;
  std::size_t next_ = 0;
  Random::Pcg32 generator_{42, 54};
};

// N is the first size from b = max(2A, 5) up at which the party's columns, 2F / N, take at
// most half the width; the party stands in columns 1 to max(2F / N, 1).
TEST_F(AlienSetupTest, FieldGrowsUntilThePartyTakesAtMostHalfOfIt) {
  struct Case {
    const char* what;
    int32_t level;
    std::vector<uint32_t> counts;  // the raw outputs of the enemy counts
    int fighters;
    int32_t n;
    int32_t columns;
    int32_t flyers;
  };
  const std::vector<Case> cases = {
      // 5: 40/5 = 8 > 2.5; 6: 6 > 3; 7: 5 > 3.5; 8: 5 > 4; 9: 4 <= 4.5.
      {"expedition of 20", 1, {0x1FFFFF, 0xFFFFFFFF, 0}, 20, 9, 4, 2},
      {"expedition of 1 against 5 aliens", 1, {0x1FFFFF, 0xFFFFFFFF, 4}, 1, 10, 1, 2},
      {"base of 20 against 10 aliens", 3, {2, 5, 2}, 20, 20, 2, 5},
  };
  for (const Case& c : cases) {
    w.clear();
    SetUp();
    for (int i = 0; i < c.fighters; ++i) fighter(i % 2 == 0);
    FixedStart fixed(c.counts);
    start(Combat::kAlienBattle, c.fighters, c.level);
    EXPECT_EQ(map().width, c.n) << c.what;
    int placed = 0;
    w.pool<Combat::Warrior>().each([&](ECS::Entity f) {
      const Combat::Unit& u = f.get<Combat::Unit>();
      EXPECT_GE(u.x, 1) << c.what;
      EXPECT_LE(u.x, c.columns) << c.what;
      ++placed;
    });
    EXPECT_EQ(placed, c.fighters) << c.what;
    EXPECT_EQ(w.pool<Combat::Flying>().count(), c.flyers) << c.what;
  }
}

}  // namespace

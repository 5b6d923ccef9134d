// What every battle start shares: the party made from the fighters' equipment, the members
// the map has no room for (and their homecoming at the battle's end), the flag of the final
// battle, the size of a hunt's field.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat_end_system.hpp"
#include "tests/combat/battle_start_fixture.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using Rows = std::vector<std::string>;
using test::describe;

class StartMapTest : public test::BattleStartTest {};

// The draws of a hunt for one rhinoceros on a clear n x n field, where the first of the
// party stands at (1, 0) and the next one looks `looks` times at that cell only, so it and
// everyone after it stay off the map; the rhinoceros stands at (n / 2, 0) with 3 hit points.
test::BattleDraws hunt_with_room_for_one(int n, int looks) {
  test::BattleDraws d;
  d.ints({0})                     // one animal
      .ints({0})                  // a rhinoceros
      .clear_map(n)               // the field
      .ints({0, 0})               // the first at (1, 0)
      .repeat({0, 0}, looks + 1)  // the next one's cells, all (1, 0)
      .ints({0, 0})               // the rhinoceros
      .ints({0});                 // its hit points
  return d;
}

// A wolf item becomes that many wolves; the first item granting double speed is used up and
// brings what else it grants; the rest stays in order.
TEST_F(StartMapTest, FightersEquipmentBecomesWolvesAndGrantedAbilities) {
  const ECS::Entity spear = item("Копье");   // 0
  const ECS::Entity cub = item("Волчонок");  // 1
  cub.add(CreateWolf{});
  const ECS::Entity berserk = item("Мухомор");  // 2
  berserk.add(GrantsDoubleSpeed{}).add(GrantsAutoMove{}).add(GrantsOnlyMelee{});
  const ECS::Entity haste = item("Отвар");  // 3
  haste.add(GrantsDoubleSpeed{});
  const ECS::Entity trance = item("Бубен");  // 4: grants nothing without double speed
  trance.add(GrantsAutoMove{});
  const ECS::Entity first =
      fighter(true, {{spear, 2}, {cub, 2}, {berserk, 3}, {haste, 1}, {trance, 1}});  // 5
  const ECS::Entity second = fighter(false, {{trance, 1}, {haste, 1}});              // 6
  test::seed_random(3, 5);
  start(Combat::kHuntBattle, 2, 1);  // 7; the wolves are 8 and 9

  EXPECT_EQ(*first.get<Combat::Equip>().items,
            (std::vector<ECS::ItemStack>{{spear, 2}, {haste, 1}, {trance, 1}}));
  EXPECT_TRUE(first.has<Combat::DoubleSpeed>());
  EXPECT_TRUE(first.has<Combat::AutoMove>());
  EXPECT_TRUE(first.has<Combat::OnlyMelee>());
  EXPECT_EQ(first.get<Combat::Warrior>().actions_left, 2);
  EXPECT_EQ(*second.get<Combat::Equip>().items, (std::vector<ECS::ItemStack>{{trance, 1}}));
  EXPECT_TRUE(second.has<Combat::DoubleSpeed>());
  EXPECT_FALSE(second.has<Combat::AutoMove>());
  EXPECT_FALSE(second.has<Combat::OnlyMelee>());
  for (const int32_t id : {8, 9}) {
    const ECS::Entity wolf{id, &w};
    EXPECT_EQ(wolf.get<Combat::Wolf>().item, cub);
    EXPECT_EQ(wolf.get<Combat::Unit>().picture, 11);
    EXPECT_EQ(wolf.get<Combat::Warrior>().actions_left, 1);
  }
  EXPECT_EQ(w.pool<Combat::Wolf>().count(), 2);
  EXPECT_EQ(map().width, 8);  // four on the tribe's side
}

// 2F, but never below 4: the wolves count.
TEST_F(StartMapTest, HuntFieldIsTwiceThePartyAndAtLeastFour) {
  struct Case {
    int fighters;
    int wolves;
    int32_t n;
  };
  for (const Case& c : {Case{0, 0, 4}, Case{1, 0, 4}, Case{1, 1, 4}, Case{2, 0, 4}, Case{3, 0, 6},
                        Case{2, 1, 6}, Case{5, 0, 10}}) {
    SCOPED_TRACE(std::to_string(c.fighters) + " fighters, " + std::to_string(c.wolves) + " wolves");
    w.clear();
    SetUp();
    const ECS::Entity cub = item("Волчонок").add(CreateWolf{});
    for (int i = 0; i < c.fighters; ++i) {
      fighter(i % 2 == 0, i == 0 && c.wolves > 0 ? std::vector<ECS::ItemStack>{{cub, c.wolves}}
                                                 : std::vector<ECS::ItemStack>{});
    }
    test::seed_random(9, 1);
    start(Combat::kHuntBattle, c.fighters, 2);
    EXPECT_EQ(map().width, c.n);
    EXPECT_EQ(w.pool<Combat::Warrior>().count(), c.fighters + c.wolves);
    w.pool<Combat::Warrior>().each([&](ECS::Entity e) {
      const int32_t x = e.get<Combat::Unit>().x;
      EXPECT_TRUE(x == 1 || x == 2) << describe(e);
    });
    w.pool<Combat::Enemy>().each(
        [&](ECS::Entity e) { EXPECT_GE(e.get<Combat::Unit>().x, c.n / 2) << describe(e); });
  }
}

// Two fighters, the first with a wolf: the second never finds room, so neither it nor the
// wolf after it is placed. The wolf goes back to the store; the fighter stays as it was and
// is not counted yet: the end of the battle brings it home.
TEST_F(StartMapTest, PartyMembersWithoutRoomStayHome) {
  const ECS::Entity cub = item("Волчонок").add(CreateWolf{});  // 0
  store().add(cub, 5);
  const ECS::Entity huntress = fighter(true, {{cub, 1}});  // 1
  const ECS::Entity hunter = fighter(false);               // 2
  // Three on the tribe's side: a field of 6, and the hunter looks 300 times.
  test::ScriptedRandom scripted(hunt_with_room_for_one(6, 300).outputs());
  const test::DrawCounter counter;
  start(Combat::kHuntBattle, 2, 1);  // 3; the wolf is 4, the rhinoceros 5

  EXPECT_EQ(counter.draws(), 681u);
  EXPECT_EQ(scripted.remaining(), 0u);
  EXPECT_EQ(test::unit_rows(map())[0], ".1.5..");
  EXPECT_TRUE(huntress.has<Combat::Unit>());
  EXPECT_EQ(describe(hunter), "Entity{2}[Combat::Equip,] carries []");
  EXPECT_EQ(w.counter(4), 0);  // the wolf is gone
  EXPECT_TRUE(w.pool<Combat::Wolf>().is_empty());
  EXPECT_EQ(store().get(cub), 6);
  EXPECT_EQ(tally(), Combat::Tally{});
}

TEST_F(StartMapTest, ElderWithoutRoomInTheCampStaysHome) {
  set_population(1, 0, 1);  // the girl (1) and the old man (2)
  test::BattleDraws d;
  d.clear_map(13)           // c = 5 for two people
      .ints({0, 0})         // the girl at (4, 4)
      .repeat({0, 0}, 201)  // the old man looks 200 times, at (4, 4) only
      .ints({0, 0})
      .ints({0, 1})
      .ints({0, 2})
      .ints({0, 3})
      .ints({0, 4});  // five flyers
  test::ScriptedRandom scripted(d.outputs());
  const test::DrawCounter counter;
  start(Combat::kRaidBattle, 0, 1);  // 0

  EXPECT_EQ(counter.draws(), 752u);
  EXPECT_EQ(scripted.remaining(), 0u);
  EXPECT_EQ(describe(ECS::Entity{1, &w}),
            "Entity{1}[Combat::Unit,Combat::Warrior,Combat::IsWoman,Combat::Civilian,"
            "Combat::Equip,] 7 Ребенок/ребенка (4,4) actions 1 loot 0 group 0 carries []");
  EXPECT_EQ(describe(ECS::Entity{2, &w}),
            "Entity{2}[Combat::Civilian,Combat::Equip,] group 2 carries []");
  EXPECT_EQ(tally(), Combat::Tally{});
  EXPECT_EQ(w.pool<Combat::Flying>().count(), 5);
}

// Two hunters go out and the second finds no room. Whatever the end, it comes home once,
// with its spear, beside the huntress if she stands at the end.
TEST_F(StartMapTest, AHunterWithoutRoomComesHomeOnceFromALostAndFromAWonHunt) {
  struct Case {
    const char* what;
    bool won;
    int32_t hunters;  // after the eight left in the camp
    const char* report;
  };
  for (const Case& c :
       {Case{"lost", false, 9, "Из боя вернулось охотников: 1, захвачено добычи: 0"},
        Case{"won", true, 10, "Из боя вернулось охотников: 2, захвачено добычи: 0"}}) {
    SCOPED_TRACE(c.what);
    w.clear();
    SetUp();
    set_population(0, 8, 0);
    const ECS::Entity spear = item("Копье");
    const ECS::Entity huntress = fighter(true);
    fighter(false, {{spear, 1}});
    {
      // Two on the tribe's side: a field of 4, and the hunter looks 200 times.
      const test::ScriptedRandom scripted(hunt_with_room_for_one(4, 200).outputs());
      start(Combat::kHuntBattle, 2, 1);
      EXPECT_EQ(scripted.remaining(), 0u);
    }
    ASSERT_EQ(w.pool<Combat::Equip>().count(), 2);
    ASSERT_EQ(w.pool<Combat::Unit>().count(), 2);  // the huntress and the rhinoceros

    if (c.won) {
      w.pool<Combat::Enemy>().each([](ECS::Entity e) { e.destroy(); });
    } else {
      huntress.destroy();
    }
    Combat::CheckCombatEnd(w).execute();

    EXPECT_FALSE(w.has<Combat::InCombat>());
    EXPECT_EQ(w.get<Management::Population>().total->at(Management::kHunters), c.hunters);
    ASSERT_GE(log().size(), 2u);
    EXPECT_EQ(log()[log().size() - 2], c.report);
    EXPECT_EQ(log().back(), "Добыча: ничего");
    EXPECT_EQ(store().get(spear), 1);
    EXPECT_TRUE(w.pool<Combat::Equip>().is_empty());
  }
}

// The flag names the battle under way or the last one started: only the attack on the base
// keeps it, so a won expedition after a lost attack on the base does not win the game.
TEST_F(StartMapTest, OnlyTheAttackOnTheBaseLeavesTheFinalBattleFlagSet) {
  struct Case {
    const char* what;
    int32_t scenario;
    int32_t level;
    bool final_battle;
  };
  for (const Case& c :
       {Case{"hunt", Combat::kHuntBattle, 3, false},
        Case{"expedition", Combat::kAlienBattle, 1, false},
        Case{"base", Combat::kAlienBattle, 3, true},
        Case{"base of another level", Combat::kAlienBattle, 2, true},
        Case{"raid", Combat::kRaidBattle, 1, false}, Case{"unknown", 7, 1, false}}) {
    SCOPED_TRACE(c.what);
    w.clear();
    SetUp();
    set_population(1, 1, 1);
    fighter(true);
    w.set(Combat::FinalBattle{});
    test::seed_random(5, 8);
    start(c.scenario, 1, c.level);
    EXPECT_EQ(w.has<Combat::FinalBattle>(), c.final_battle);
    EXPECT_TRUE(w.has<Combat::InCombat>());
    EXPECT_EQ(w.get<Combat::CombatResults>().scenario, c.scenario);
  }
}

// A battle of a type no set-up knows draws nothing and places nothing; it is on all the same.
TEST_F(StartMapTest, UnknownBattleOnlyTurnsTheBattleOn) {
  fighter(true);
  const test::ScriptedRandom scripted({});
  start(7, 1, 1);
  EXPECT_TRUE(w.has<Combat::InCombat>());
  EXPECT_FALSE(w.has<Combat::MapData>());
  EXPECT_TRUE(w.pool<Combat::Unit>().is_empty());
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(tally(), Combat::Tally{});
}

}  // namespace

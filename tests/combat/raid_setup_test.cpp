// The aliens' raid on the camp: a small camp worked out by hand with and without the cave,
// the hand-out of the store's mounts and anti-flyer ammunition, and a camp too small for its
// wolves.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/combat/battle_start_fixture.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using Rows = std::vector<std::string>;
using test::describe;

class RaidSetupTest : public test::BattleStartTest {
 protected:
  ECS::Entity speed_item(std::string name, int32_t speed) {
    return item(std::move(name)).add(AddSpeed{.speed = speed});
  }
  std::vector<std::pair<int32_t, int32_t>> stored() {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& [kind, count] : store()) out.emplace_back(kind.id, count);
    return out;
  }
};

// Three people: c = max(5, floor(sqrt(6)) + 1) = 5 and N = 13; the camp is columns and rows
// 4 to 8.
TEST_F(RaidSetupTest, SmallCampWithAndWithoutTheCave) {
  for (const bool cave : {false, true}) {
    SCOPED_TRACE(cave ? "with the cave" : "without the cave");
    w.clear();
    SetUp();
    set_population(1, 1, 1);
    const ECS::Entity boots = speed_item("Сапоги", 2);  // 0
    const ECS::Entity horse = speed_item("Лошадь", 3);  // 1: faster, though later in the pool
    const ECS::Entity ammo = item("Праща");             // 2
    ammo.add(AmmoHitsUFO{});
    const ECS::Entity wolf = item("Волк");  // 3
    wolf.add(CreateWolf{});
    const ECS::Entity research = w.new_entity().add(ResearchCave{});  // 4
    if (cave) research.add(ResearchComplete{});
    store().add(boots, 1);
    store().add(horse, 2);
    store().add(ammo, 1);
    store().add(wolf, 2);
    w.set(Combat::RaidSavings{.items = ECS::Shared(ECS::CountMap{{ammo, 3}})});

    Rows rows(13, std::string(13, '.'));
    rows[5][0] = '#';  // under a flyer: it stays
    rows[6][6] = '#';  // under the elder: it goes
    test::BattleDraws d;
    d.map(rows)
        .ints({0, 0})   // the huntress (6) at (4, 4)
        .ints({4, 4})   // the boy (7) at (8, 8)
        .ints({2, 2})   // the old woman (8) at (6, 6)
        .ints({0, 0})   // wolf 9: (4, 4) is taken
        .ints({1, 0})   // ... so (5, 4)
        .ints({4, 0})   // wolf a at (8, 4)
        .ints({0, 5})   // flyer b: the left side, row 5
        .ints({1, 12})  // flyer c: the right side, row 12
        .ints({2, 3})   // flyer d: the top, column 3
        .ints({3, 7})   // flyer e: the bottom, column 7
        .ints({0, 5})   // flyer f: the left side, row 5 is taken
        .ints({2, 0});  // ... so the top, column 0
    test::ScriptedRandom scripted(d.outputs());
    const test::DrawCounter counter;
    start(Combat::kRaidBattle, 0, 1);  // 5

    EXPECT_EQ(counter.draws(), 362u);
    EXPECT_EQ(scripted.remaining(), 0u);
    Rows lines{"Юфы напали на ваше становище! Убегайте кто может"};
    if (cave) lines.push_back("Прячьтесь в пещеру!");
    EXPECT_EQ(log(), lines);
    EXPECT_EQ(map().width, 13);
    EXPECT_EQ(
        test::unit_rows(map()),
        (Rows{"f..d.........", ".............", ".............", ".............", "....69..a....",
              "b............", "......8......", ".............", "........7....", ".............",
              ".............", ".............", ".......e....c"}));
    Rows obstacles(13, std::string(13, '.'));
    obstacles[5][0] = '#';
    Rows exits(13, "E...........E");
    exits[0] = exits[12] = std::string(13, 'E');
    Rows pictures(13, std::string(13, '0'));
    pictures[5][0] = '1';
    if (cave) {
      // The rock fills rows 0 to 3; its mouth on row 3 over the camp's columns is a way out.
      for (int y = 0; y < 3; ++y) obstacles[y] = std::string(13, '#');
      obstacles[3] = "####.....####";
      exits[3] = "E...EEEEE...E";
      for (int y = 0; y < 3; ++y) pictures[y] = std::string(13, '5');
      pictures[3] = "5555233345555";
    }
    EXPECT_EQ(test::obstacle_rows(map()), obstacles);
    EXPECT_EQ(test::exit_rows(map()), exits);
    EXPECT_EQ(test::picture_rows(map()), pictures);
    EXPECT_EQ(test::loot_rows(map()), Rows(13, std::string(13, '.')));

    // The horses go to the hunter and the elder, the boots find nobody left; the sling
    // ammunition starts again from the front.
    const std::string person = "[Combat::Unit,Combat::Warrior,";
    const std::string wolf_kinds = person + "Combat::Wolf,Combat::AttackStats,] 11 Волк/волка ";
    EXPECT_EQ(test::describe_ids(w, 6, 10),
              (Rows{"Entity{6}" + person +
                        "Combat::IsWoman,Combat::Equip,] 8 Охотница/охотницу (4,4) actions 1 "
                        "loot 0 carries [1x1 2x1 ]",
                    "Entity{7}" + person +
                        "Combat::Civilian,Combat::Equip,] 5 Ребенок/ребенка (8,8) actions 1 loot "
                        "0 group 0 carries []",
                    "Entity{8}" + person +
                        "Combat::IsWoman,Combat::Civilian,Combat::Equip,] 9 Старуха/старуху "
                        "(6,6) actions 1 loot 0 group 2 carries [1x1 ]",
                    "Entity{9}" + wolf_kinds + "(5,4) actions 1 loot 0 of 3 attack 1/-1",
                    "Entity{10}" + wolf_kinds + "(8,4) actions 1 loot 0 of 3 attack 1/-1"}));
    EXPECT_EQ(describe(ECS::Entity{15, &w}),
              "Entity{15}[Combat::Unit,Combat::Enemy,Combat::Attacker,Combat::Flying,] 1 "
              "Юфа/Юфу (0,0) hp 1/1");
    EXPECT_EQ(w.ids().issued, 16);
    // The wolves' item leaves the store; what was handed out is taken from it.
    EXPECT_EQ(stored(), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 0}, {2, 0}}));
    EXPECT_TRUE(w.get<Combat::RaidSavings>().items->empty());
    EXPECT_EQ(w.get<Combat::CombatResults>().scenario, Combat::kRaidBattle);
    EXPECT_EQ(tally(), Combat::Tally{});
    EXPECT_TRUE(w.has<Combat::InCombat>());
  }
}

// One unit to each hunter and elder in turn, the children passed over; a kind that finds
// nobody left stays in the store. Kinds of equal speed go in the order of their pool.
TEST_F(RaidSetupTest, StoreHandsOutTheFastestFirstPassingOverChildren) {
  struct Case {
    const char* what;
    std::vector<int32_t> groups;                     // children, hunters, elders
    std::vector<std::pair<int32_t, int32_t>> kinds;  // speed and units, by entity id
    bool pool_reversed;                // the speeds were given to the kinds from the last one back
    std::vector<std::string> carried;  // by the people, hunters first, then children, elders
    std::vector<int32_t> left;         // units left of each kind
  };
  const std::vector<Case> cases = {
      {"horses before boots",
       {1, 2, 1},
       {{2, 2}, {3, 3}},
       false,
       {"[1x1 ]", "[1x1 ]", "[]", "[1x1 ]"},
       {2, 0}},
      {"equal speeds", {0, 1, 1}, {{2, 1}, {2, 1}}, false, {"[0x1 ]", "[1x1 ]"}, {0, 0}},
      {"equal speeds, pool reversed",
       {0, 1, 1},
       {{2, 1}, {2, 1}},
       true,
       {"[1x1 ]", "[0x1 ]"},
       {0, 0}},
      {"more units than people", {0, 1, 0}, {{4, 3}}, false, {"[0x1 ]"}, {2}},
      {"children only", {2, 0, 0}, {{4, 3}}, false, {"[]", "[]"}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.clear();
    SetUp();
    set_population(c.groups[0], c.groups[1], c.groups[2]);
    std::vector<ECS::Entity> kinds;
    for (const auto& [speed, units] : c.kinds) {
      kinds.push_back(item(""));
      store().add(kinds.back(), units);
    }
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      const std::size_t i = c.pool_reversed ? kinds.size() - 1 - k : k;
      kinds[i].add(AddSpeed{.speed = c.kinds[i].first});
    }
    test::seed_random(7, 11);
    start(Combat::kRaidBattle, 0, 1);
    std::vector<std::string> carried;
    w.pool<Combat::Equip>().each([&](ECS::Entity p) {
      const std::string text = describe(p);
      carried.push_back(text.substr(text.find("carries ") + 8));
    });
    EXPECT_EQ(carried, c.carried);
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(store().get(kinds[i]), c.left[i]);
  }
}

// Ten people and thirty war wolves in a camp of 5 x 5: the people come first and all stand;
// fifteen wolves fill the rest, and the sixteenth finds no room, so it and the fourteen after
// it go back to the store as the item they were.
TEST_F(RaidSetupTest, CampTooSmallForItsWolvesPutsTheRestBackInTheStore) {
  set_population(3, 5, 2);
  const ECS::Entity war_wolf = item("Боевой волк");
  war_wolf.add(CreateWolf{});
  store().add(war_wolf, 30);
  test::seed_random(2024, 6);
  ASSERT_NO_THROW(start(Combat::kRaidBattle, 0, 1));

  EXPECT_EQ(map().width, 13);
  EXPECT_EQ(store().get(war_wolf), 15);
  EXPECT_EQ(w.pool<Combat::Wolf>().count(), 15);
  std::set<std::pair<int32_t, int32_t>> cells;
  w.pool<Combat::Warrior>().each([&](ECS::Entity e) {
    const Combat::Unit& u = e.get<Combat::Unit>();
    EXPECT_TRUE(u.x >= 4 && u.x <= 8 && u.y >= 4 && u.y <= 8) << describe(e);
    cells.emplace(u.x, u.y);
  });
  EXPECT_EQ(cells.size(), 25u);
  EXPECT_EQ(w.pool<Combat::Warrior>().count(), 25);
  // Every wolf left is on the field, and so is everyone of the camp.
  w.pool<Combat::Wolf>().each([&](ECS::Entity e) { EXPECT_TRUE(e.has<Combat::Unit>()); });
  w.pool<Combat::Equip>().each([&](ECS::Entity e) { EXPECT_TRUE(e.has<Combat::Unit>()); });
  EXPECT_EQ(w.pool<Combat::Equip>().count(), 10);
  EXPECT_EQ(tally(), Combat::Tally{});
  EXPECT_EQ(w.pool<Combat::Flying>().count(), 5);
}

}  // namespace

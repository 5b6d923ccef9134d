// The end of a battle: when it ends, who and what comes home, what the battle leaves in the
// world, and the results in the camp's records and the event log, with every random draw.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/battle_finish.hpp"
#include "combat/battle_setups.hpp"
#include "combat/combat_end_system.hpp"
#include "ecs/world.hpp"
#include "engine/headless.hpp"
#include "shell/constants.hpp"
#include "shell/fonts.hpp"
#include "shell/random.hpp"
#include "tests/support/error_text.hpp"
#include "tests/support/scripted_random.hpp"
#include "tests/support/shell_services.hpp"

namespace {

using Combat::TallySlot;
using Management::ReserveKind;
using Management::StatisticKind;
using test::rand_float_outputs;
using test::ScriptedRandom;

constexpr int32_t kAnimalSize = 2;
constexpr int32_t kMaxCarry = 5;
constexpr int32_t kPatience = 7;

// A camp with a small catalogue of its own and a battle under way, with nothing on the field
// yet.
struct BattleEnd : ::testing::Test {
  void SetUp() override {
    test::start_shell_services();
    create_font_table();
    GameConstants c;
    c.animal_size = kAnimalSize;
    c.max_carry = kMaxCarry;
    c.patience = kPatience;
    set_constants(c);
    w.set(Log{});
    w.set(LootStored{});
    w.set(Combat::RaidSavings{});
    w.set(Management::Reserves{});
    w.set(Management::Statistics{});
    population({2, 3, 1});
    w.set(Combat::MapData::blank(4));
    w.pool<Combat::DeferredEndTurn>().mark_remover();
    w.pool<Combat::EndTurn>().mark_remover();
  }

  ECS::Entity item(const char* name, int32_t rarity) {
    return w.new_entity().add(
        LootItem{.name = name, .description = "", .rarity = rarity, .icon = 0});
  }
  void population(std::vector<int32_t> total) {
    w.set(Management::Population{.total = ECS::Shared(total), .free = ECS::Shared(total)});
  }
  // The battle of type `kind` with its tally so far.
  void battle(int32_t kind, std::array<int32_t, 5> tally = {}) {
    w.set(Combat::CombatResults{.scenario = kind, .tally = ECS::Shared(Combat::Tally(tally))});
    w.set(Combat::InCombat{});
  }
  ECS::Entity unit(int32_t x, int32_t y) {
    return w.new_entity().add(Combat::Unit{
        .picture = 0, .name = "Охотник", .name_accusative = "охотника", .x = x, .y = y});
  }
  ECS::Entity fighter(std::vector<ECS::ItemStack> items = {}, int32_t loot_carried = 0) {
    return unit(1, 1)
        .add(Combat::Warrior{.actions_left = 1, .loot_carried = loot_carried})
        .add(Combat::Equip{.items = ECS::Shared(std::move(items))});
  }
  ECS::Entity wolf(ECS::Entity kind) {
    return unit(2, 2)
        .add(Combat::Warrior{.actions_left = 1, .loot_carried = 0})
        .add(Combat::Wolf{.item = kind})
        .add(Combat::AttackStats{.range = 1, .weapon_icon = -1});
  }
  ECS::Entity enemy(bool flying) {
    const ECS::Entity e = unit(3, 3).add(Combat::Enemy{.health = 1, .max_health = 1});
    if (flying) e.add(Combat::Flying{});
    return e;
  }
  ECS::Entity civilian(int32_t group) { return fighter().add(Combat::Civilian{.group = group}); }
  void loot_on_field(int32_t n) {
    for (int32_t i = 0; i < n; ++i) w.new_entity().add(Combat::Loot{.x = 0, .y = i});
  }
  void research(ECS::Entity marked) { marked.add(ResearchComplete{}); }

  ECS::CountMap& store() const { return *w.get<LootStored>().stored; }
  ECS::CountMap& savings() const { return *w.get<Combat::RaidSavings>().items; }
  std::vector<int32_t> total() const { return *w.get<Management::Population>().total; }
  std::vector<int32_t> free() const { return *w.get<Management::Population>().free; }
  int32_t reserve(ReserveKind k) const { return w.get<Management::Reserves>().values->get(k); }
  int32_t statistic(StatisticKind k) const {
    return w.get<Management::Statistics>().values->get(k);
  }
  // The texts logged since `from` lines of the engine log.
  std::vector<std::string> logged(std::size_t from = 0) const {
    const auto& all = Engine::Headless::log();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
  }
  void check_end() { Combat::CheckCombatEnd(w).execute(); }

  // Nothing of the battle is left but its map, its results and the items of the camp.
  void expect_field_cleared() const {
    EXPECT_FALSE(w.has<Combat::InCombat>());
    EXPECT_TRUE(w.pool<Combat::Unit>().is_empty());
    EXPECT_TRUE(w.pool<Combat::Loot>().is_empty());
    EXPECT_TRUE(w.pool<Combat::Equip>().is_empty());
    EXPECT_TRUE(w.pool<Combat::Warrior>().is_empty());
    EXPECT_TRUE(w.pool<Combat::EndTurn>().is_empty());
    EXPECT_TRUE(w.pool<Combat::DeferredEndTurn>().is_empty());
    EXPECT_TRUE(w.has<Combat::MapData>());
    EXPECT_TRUE(w.has<Combat::CombatResults>());
  }

  ECS::World w;
  ECS::Entity meat =
      w.new_entity().add(LootItem{.name = "сырое мясо", .description = "", .rarity = 1, .icon = 0});
  ECS::Entity bone = item("кость", 2);
  ECS::Entity chunk = item("кусок пластали", 1);
  ECS::Entity vial = item("колба", 2);
  ECS::Entity spear = item("копье", 0);
  ECS::Entity arrows = item("стрелы", 0);
  ECS::Entity wolf_item = item("волк", 0);
  ECS::Entity hut = item("шалаш", 0).add(Unmovable{});
  ECS::Entity dugout = item("землянка", 0).add(Unmovable{}).add(SaveItems{.safe_units = 10});
  ECS::Entity cannibalism = w.new_entity().add(ResearchCannibalism{});
  ECS::Entity cave = w.new_entity().add(ResearchCave{});
};

struct Finds : BattleEnd {
  void SetUp() override {
    BattleEnd::SetUp();
    meat.add(FindableInHunt{});
    bone.add(FindableInHunt{});
    chunk.add(FindableInUFO{});
    vial.add(FindableInUFO{});
  }
};

// A won hunt: one hunter fled, one stands with a loot it picked up and ten arrows, a wolf
// stands, a fighter was never placed, two killed animals lie on the field.
TEST_F(Finds, AWonHuntBringsEveryoneHomeWithTheMeatOfThreeAnimals) {
  battle(Combat::kHuntBattle, {1, 0, 0, 0, 0});
  fighter({{.item = arrows, .count = 10}}, 1).add(Combat::SelectedWarrior{});
  wolf(wolf_item);
  w.new_entity().add(Combat::Equip{
      .items = ECS::Shared(std::vector<ECS::ItemStack>{{.item = spear, .count = 1}})});
  loot_on_field(2);
  w.new_entity().add(Combat::EndTurn{});
  // Three animals of 2, give or take: +2, 0, -2 makes 6 finds: meat below 2/3, bone above.
  std::vector<uint32_t> outputs = {4, 2, 0};
  for (uint32_t o : rand_float_outputs({0.0, 0.9, 0.5, 1.0, 0.1, 0.2})) outputs.push_back(o);
  ScriptedRandom script(outputs);
  const std::size_t log_from = Engine::Headless::log().size();

  check_end();  // no enemy left

  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(logged(log_from), (std::vector<std::string>{
                                  "Бой закончился победой",
                                  "Из боя вернулось охотников: 3, захвачено добычи: 3",
                                  "Добыча: сырое мясо - 4, кость - 2",
                              }));
  EXPECT_EQ(store(),
            (ECS::CountMap{{wolf_item, 1}, {arrows, 10}, {spear, 1}, {meat, 4}, {bone, 2}}));
  EXPECT_EQ(total(), (std::vector<int32_t>{2, 6, 1}));  // the fled, the standing, the unplaced
  EXPECT_EQ(free(), (std::vector<int32_t>{2, 3, 1}));
  expect_field_cleared();
  EXPECT_FALSE(w.has<GameWon>());
}

// Every hunter fled: the wolves left do not keep the battle going. They give their items
// back; the hunters counted are only those who fled.
TEST_F(Finds, AHuntWithOnlyWolvesLeftIsLostAndTheCannibalsEatTheDead) {
  battle(Combat::kHuntBattle, {2, 2, 0, 0, 0});
  research(cannibalism);
  wolf(wolf_item);
  wolf(wolf_item);
  enemy(false);
  ScriptedRandom script(rand_float_outputs({0.0, 1.0}));  // what the two dead leave
  const std::size_t log_from = Engine::Headless::log().size();

  check_end();

  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(logged(log_from), (std::vector<std::string>{
                                  "Из боя вернулось охотников: 2, захвачено добычи: 0",
                                  "Добыча: ничего",
                                  "С погибших на охоте (2) вы получили: сырое мясо - 1, кость - 1",
                              }));
  EXPECT_EQ(store(), (ECS::CountMap{{wolf_item, 2}, {meat, 1}, {bone, 1}}));
  EXPECT_EQ(total()[Management::kHunters], 5);
  expect_field_cleared();
}

TEST_F(Finds, ABattleGoesOnWhileEnemiesThatMatterAndTheTribeAreLeft) {
  struct Case {
    const char* name;
    int32_t kind;
    bool flyer, walker;
  };
  const Case cases[] = {
      {"a hunt with an animal", Combat::kHuntBattle, false, true},
      {"an expedition with a walker and a flyer", Combat::kAlienBattle, true, true},
      {"a raid with a flyer", Combat::kRaidBattle, true, false},
  };
  for (const Case& c : cases) {
    battle(c.kind);
    const ECS::Entity f = fighter();
    std::vector<ECS::Entity> enemies;
    if (c.flyer) enemies.push_back(enemy(true));
    if (c.walker) enemies.push_back(enemy(false));
    ScriptedRandom script({});
    check_end();
    EXPECT_TRUE(w.has<Combat::InCombat>()) << c.name;
    EXPECT_TRUE(f.has<Combat::Unit>()) << c.name;
    f.destroy();
    for (const ECS::Entity e : enemies) e.destroy();
  }
}

// Only flyers are left: an attack on the aliens is won although enemies remain.
TEST_F(Finds, AnExpeditionWithOnlyFlyersLeftIsWonAndAngersTheAliens) {
  battle(Combat::kAlienBattle, {0, 0, 1, 0, 0});
  fighter();
  enemy(true);
  enemy(true);
  loot_on_field(1);
  w.get<Management::Reserves>().values->set(ReserveKind::hate, 3);
  ScriptedRandom script(rand_float_outputs({0.0, 1.0}));
  const std::size_t log_from = Engine::Headless::log().size();

  check_end();

  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(logged(log_from), (std::vector<std::string>{
                                  "Бой закончился победой",
                                  "Из боя вернулось охотников: 1, захвачено добычи: 2",
                                  "Добыча: кусок пластали - 1, колба - 1",
                              }));
  EXPECT_EQ(reserve(ReserveKind::hate), 8);
  EXPECT_EQ(statistic(StatisticKind::raids_won), 1);
  expect_field_cleared();  // the flyers too
  EXPECT_FALSE(w.has<GameWon>());
}

// The game is won by the attack on the base only, and only when it is won.
TEST_F(Finds, OnlyAWonAttackOnTheBaseWinsTheGame) {
  struct Case {
    const char* name;
    int32_t kind;
    bool final_battle, victory;
    bool won;
  };
  const Case cases[] = {
      {"the base won", Combat::kAlienBattle, true, true, true},
      {"the base lost", Combat::kAlienBattle, true, false, false},
      {"an expedition won", Combat::kAlienBattle, false, true, false},
      {"a hunt won with the base's mark", Combat::kHuntBattle, true, true, false},
  };
  for (const Case& c : cases) {
    battle(c.kind);
    if (c.final_battle) w.set(Combat::FinalBattle{});
    if (!c.final_battle && w.has<Combat::FinalBattle>()) w.remove<Combat::FinalBattle>();
    ScriptedRandom script({});
    Combat::finish_battle(w, c.victory);
    EXPECT_EQ(w.has<GameWon>(), c.won) << c.name;
    EXPECT_EQ(w.has<Combat::FinalBattle>(), c.final_battle) << c.name;  // kept
    if (w.has<GameWon>()) w.remove<GameWon>();
  }
}

// Thirty fighters never placed, each with a stack: one walk destroys them all and loses none.
TEST_F(Finds, AFinishDestroysEveryEquippedEntityInOneWalk) {
  battle(Combat::kAlienBattle);
  for (int32_t i = 0; i < 30; ++i) {
    w.new_entity().add(Combat::Equip{
        .items = ECS::Shared(std::vector<ECS::ItemStack>{{.item = spear, .count = i + 1}})});
  }
  ScriptedRandom script({});
  Combat::finish_battle(w, false);
  EXPECT_TRUE(w.pool<Combat::Equip>().is_empty());
  EXPECT_EQ(store().get(spear), 30 * 31 / 2);
  EXPECT_EQ(total()[Management::kHunters], 3 + 30);
}

TEST_F(Finds, AnUnknownBattleTypeFailsBeforeAnythingChanges) {
  battle(3);
  const ECS::Entity f = fighter({{.item = spear, .count = 1}});
  EXPECT_EQ(test::error_of([&] { Combat::finish_battle(w, true); }),
            "Unhandled case: enum value outside of defined enum members");
  EXPECT_TRUE(w.has<Combat::InCombat>());
  EXPECT_TRUE(f.has<Combat::Equip>());
  EXPECT_EQ(store().size(), 0u);
}

// --- the aliens' raid on the camp ----------------------------------------------------

// Lost in the open with 40 movable units (30 meat, 10 bones), one dugout that keeps 10, four
// survivors who carry 5 each, and a tribe of 20 with the returned hunters: the survivors keep
// K = 10 + min(20, 30) * 4 / 20 = 14, so each unit stays with a chance of 14 / 40 = 0.35.
TEST_F(Finds, ALostRaidKeepsWhatTheDugoutsAndTheSurvivorsSave) {
  population({8, 6, 4});
  battle(Combat::kRaidBattle, {2, 3, 2, 1, 1});  // two hunters, a child, an elder fled; two loot
  wolf(wolf_item);                               // left standing: to the savings
  savings().add(spear, 3);                       // what the fled carried
  store().add(meat, 30);
  store().add(dugout, 1);
  store().add(bone, 10);
  w.set(FireBurning{});
  // 0.34 stays and 0.36 does not: K is 14. Of the meat 10 stay, of the bones none.
  std::vector<double> draws;
  for (int i = 0; i < 30; ++i) draws.push_back(i % 3 == 0 ? 0.34 : 0.36);
  for (int i = 0; i < 10; ++i) draws.push_back(0.36);
  draws.push_back(0.0);  // the two loot pieces: a chunk, then a vial
  draws.push_back(1.0);
  std::vector<uint32_t> outputs;
  for (double d : draws) {
    for (uint32_t o : rand_float_outputs({d})) outputs.push_back(o);
  }
  ScriptedRandom script(outputs);
  const std::size_t log_from = Engine::Headless::log().size();

  check_end();  // no one but a wolf

  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(logged(log_from),
            (std::vector<std::string>{
                "От Юфов спаслось: детей 1, охотников 2, стариков 1",
                "Вернувшись к землянкам вы забрали оттуда уцелевшие вещи.",
                "Теперь это место слишком опасно - дома придется бросить",
                "Пересчитав вещи которые унесли спасшиеся, вы обнаружили что у вас осталось:",
                "сырое мясо - 10, копье - 3, волк - 1, кусок пластали - 1, колба - 1",
            }));
  EXPECT_EQ(store(),
            (ECS::CountMap{{meat, 10}, {spear, 3}, {wolf_item, 1}, {chunk, 1}, {vial, 1}}));
  EXPECT_EQ(total(), (std::vector<int32_t>{1, 2, 1}));
  EXPECT_EQ(free(), (std::vector<int32_t>{1, 2, 1}));
  EXPECT_FALSE(
      w.get<Management::Population>().free.shares_with(w.get<Management::Population>().total));
  EXPECT_EQ(reserve(ReserveKind::patience), kPatience);
  EXPECT_EQ(reserve(ReserveKind::hate), 1);
  EXPECT_FALSE(w.has<FireBurning>());
  expect_field_cleared();
}

// The cases of a lost raid without a cave that draw nothing for the store, or everything.
TEST_F(Finds, ALostRaidKeepsEverythingWhenTheDugoutsHoldItAndNothingWithoutPeople) {
  struct Case {
    const char* name;
    std::vector<int32_t> population;
    std::array<int32_t, 5> tally;
    int32_t meat, dugouts;
    std::vector<double> draws;
    ECS::CountMap left;
    std::vector<int32_t> survivors;
  };
  const Case cases[] = {
      // t = 5 <= o = 10: every movable unit stays, without a draw.
      {"the dugouts hold it all", {1, 1, 1}, {1, 0, 0, 0, 0}, 5, 1, {}, {{meat, 5}}, {0, 1, 0}},
      // A tribe of none carries no share: K = o = 0, each unit drawn and lost.
      {"no one left, no one before", {0, 0, 0}, {}, 4, 0, {0.0, 0.0, 0.0, 0.0}, {}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    population(c.population);
    battle(Combat::kRaidBattle, c.tally);
    store().clear();
    store().add(meat, c.meat);
    if (c.dugouts > 0) store().add(dugout, c.dugouts);
    std::vector<uint32_t> outputs;
    for (double d : c.draws) {
      for (uint32_t o : rand_float_outputs({d})) outputs.push_back(o);
    }
    ScriptedRandom draws(outputs);
    Combat::finish_battle(w, false);  // the fire is out already: nothing fails
    EXPECT_EQ(draws.remaining(), 0u) << c.name;
    EXPECT_EQ(store(), c.left) << c.name;
    EXPECT_EQ(total(), c.survivors) << c.name;
    EXPECT_EQ(logged().back(), c.left.empty() ? "ничего" : "сырое мясо - 5") << c.name;
  }
}

// A raid lost in the open counts what is kept in the game's Int32 arithmetic, whatever the
// tally: a sum or product that does not fit fails before the raid's aftermath changes
// anything, the largest product that fits is exact, and the share rounds down. A won raid
// keeps its store without counting it. `max_carry` is 5; a dugout keeps 10.
TEST_F(Finds, ALostRaidCountsWhatIsKeptInCheckedInt32) {
  constexpr int32_t kMax = INT32_MAX;
  using Stored = std::vector<std::pair<ECS::Entity, int32_t>>;
  struct Case {
    const char* name;
    bool victory;
    std::vector<int32_t> population;
    int32_t children, elders;  // the survivors, with no hunter
    Stored stored;
    int32_t draws;       // rand_float draws, each 0.85
    ECS::CountMap left;  // empty, with no draw: the finish fails
  };
  const Case cases[] = {
      // 46340 children, the whole tribe, carry min(5 * 46340, 46341) = 46341 units: the
      // product 46341 * 46340 = 2147441940 fits, and K = t keeps every unit without a draw.
      {"the most that fits", false, {46340, 0, 0}, 46340, 0, {{meat, 46341}}, 0, {{meat, 46341}}},
      {"one unit more", false, {46340, 0, 0}, 46340, 0, {{meat, 46342}}, 0, {}},
      {"a tally below zero", false, {1, 1, 1}, INT32_MIN, 0, {{meat, 10}}, 0, {}},
      {"survivors that do not sum", false, {1, 1, 1}, kMax, 1, {{meat, 10}}, 0, {}},
      {"a store that does not sum", false, {1, 1, 1}, 1, 0, {{meat, kMax}, {bone, 1}}, 0, {}},
      {"dugouts keeping too much", false, {1, 1, 1}, 1, 0, {{dugout, kMax / 10 + 1}}, 0, {}},
      // t = 11, o = 10, P = -3: K = 10 + floor(1 * 1 / -3) = 9, a chance of 9 / 11 (0.82) a
      // unit; rounded toward zero it would be 10 / 11 (0.91).
      {"a tribe below zero", false, {-3, 0, 0}, 1, 0, {{meat, 11}, {dugout, 1}}, 11, {}},
      {"won", true, {1, 1, 1}, 1, 0, {{meat, kMax}, {bone, 1}}, 0, {{meat, kMax}, {bone, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    population(c.population);
    battle(Combat::kRaidBattle, {0, 0, 0, c.children, c.elders});
    store().clear();
    for (const auto& [kind, count] : c.stored) store().add(kind, count);
    w.get<Management::Reserves>().values->set(ReserveKind::patience, 0);
    std::vector<uint32_t> outputs;
    for (int32_t i = 0; i < c.draws; ++i) {
      for (uint32_t o : rand_float_outputs({0.85})) outputs.push_back(o);
    }
    ScriptedRandom draws(outputs);
    const std::size_t log_from = Engine::Headless::log().size();

    const std::string failure = test::error_of([&] { Combat::finish_battle(w, c.victory); });

    EXPECT_EQ(draws.remaining(), 0u);
    const bool fails = c.left.empty() && c.draws == 0;
    EXPECT_EQ(failure, fails ? "Arithmetic overflow" : "(no error)");
    if (fails) {
      EXPECT_EQ(total(), c.population);
      EXPECT_EQ(reserve(ReserveKind::patience), 0);
      EXPECT_EQ(logged(log_from), std::vector<std::string>{});
    } else {
      EXPECT_EQ(store(), c.left);
      EXPECT_EQ(reserve(ReserveKind::patience), kPatience);
    }
  }
}

// Won, or hidden in the cave: the store stays whole with what the fled carried, but the huts
// and dugouts are left behind; nothing is drawn, nothing found.
TEST_F(Finds, AWonRaidOrOneSurvivedInTheCaveLosesOnlyTheHuts) {
  struct Case {
    const char* name;
    bool victory, cave;
  };
  for (const Case c : {Case{"won", true, false}, Case{"hidden in the cave", false, true}}) {
    battle(Combat::kRaidBattle, {1, 0, 2, 0, 0});
    if (c.cave) research(cave);
    if (c.victory) fighter({{.item = arrows, .count = 4}});
    store().clear();
    savings().clear();
    store().add(meat, 5);
    store().add(hut, 2);
    savings().add(spear, 1);
    w.set(FireBurning{});
    w.get<Management::Reserves>().values->set(ReserveKind::hate, 4);
    ScriptedRandom script({});
    const std::size_t log_from = Engine::Headless::log().size();

    Combat::finish_battle(w, c.victory);

    const int32_t hunters = c.victory ? 2 : 1;
    EXPECT_EQ(logged(log_from),
              (std::vector<std::string>{"От Юфов спаслось: детей 0, охотников " +
                                            std::to_string(hunters) + ", стариков 0",
                                        "Теперь это место слишком опасно - дома придется бросить"}))
        << c.name;
    const ECS::CountMap expected = c.victory ? ECS::CountMap{{meat, 5}, {arrows, 4}, {spear, 1}}
                                             : ECS::CountMap{{meat, 5}, {spear, 1}};
    EXPECT_EQ(store(), expected) << c.name;
    EXPECT_EQ(reserve(ReserveKind::hate), c.victory ? 4 : 1) << c.name;
    EXPECT_EQ(reserve(ReserveKind::patience), kPatience) << c.name;
    EXPECT_TRUE(w.has<FireBurning>()) << c.name;
    EXPECT_EQ(total(), (std::vector<int32_t>{0, hunters, 0})) << c.name;
  }
}

}  // namespace

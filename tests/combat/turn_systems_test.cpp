#include "combat/turn_systems.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/keys.hpp"
#include "tests/combat/battle_fixture.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using Combat::TallySlot;
using ECS::v2i;
using Lines = std::vector<std::string>;

struct Turns : test::BattleTest {
  bool selected(ECS::Entity e) const { return e.has<Combat::SelectedWarrior>(); }
  void click(int32_t x, int32_t y, ECS::MaybeEntity by) {
    w.new_entity().add(Combat::CellClick{.x = x, .y = y, .selected = by});
  }
  int32_t pending_ends() const { return w.pool<Combat::DeferredEndTurn>().count(); }
  int32_t stored(ECS::Entity item) const { return w.get<LootStored>().stored->get(item); }
  int32_t saved(ECS::Entity item) const { return w.get<Combat::RaidSavings>().items->get(item); }
};

TEST_F(Turns, AClickOnAFighterSelectsItAloneOrLetsItGo) {
  const ECS::Entity a = fighter(1, 1);
  const ECS::Entity b = fighter(2, 1);
  const ECS::Entity tired = fighter(3, 1);
  tired.get_ptr<Combat::Warrior>()->actions_left = 0;
  a.add(Combat::SelectedWarrior{});
  tired.add(Combat::SelectedWarrior{});  // two holders: both let go

  click(2, 1, a);
  frame();
  EXPECT_TRUE(selected(b));
  EXPECT_FALSE(selected(a));
  EXPECT_FALSE(selected(tired));
  EXPECT_EQ(actions(a), 1);  // selecting spends nothing
  EXPECT_EQ(pos(a), (v2i{1, 1}));

  click(2, 1, std::nullopt);  // the selected one: let go
  frame();
  EXPECT_TRUE(w.pool<Combat::SelectedWarrior>().is_empty());

  click(3, 1, std::nullopt);  // no actions left: nothing
  frame();
  EXPECT_TRUE(w.pool<Combat::SelectedWarrior>().is_empty());
}

TEST_F(Turns, SpaceWaitsForTheSelectedOneOrOnlySelects) {
  const ECS::Entity a = fighter(1, 1);
  const ECS::Entity b = fighter(2, 2);
  frame({Engine::kKeySpace});  // nobody selected: select, spend nothing
  EXPECT_TRUE(selected(a));
  EXPECT_EQ(actions(a), 1);

  frame({Engine::kKeySpace});
  EXPECT_EQ(actions(a), 0);
  EXPECT_FALSE(selected(a));
  EXPECT_TRUE(selected(b));
  EXPECT_EQ(pending_ends(), 0);

  frame({Engine::kKeySpace});  // the last action: the turn ends in the next frame
  EXPECT_EQ(actions(b), 0);
  EXPECT_EQ(pending_ends(), 1);
  EXPECT_TRUE(w.pool<Combat::SelectedWarrior>().is_empty());

  b.add(Combat::DoubleSpeed{});
  frame();
  EXPECT_EQ(pending_ends(), 0);
  EXPECT_EQ(actions(a), 1);
  EXPECT_EQ(actions(b), 2);
  EXPECT_TRUE(selected(a));
  EXPECT_FALSE(selected(b));
  EXPECT_TRUE(w.pool<Combat::EndTurn>().is_empty());  // lived for its frame only
}

// "Пропуск хода" with a fighter still selected: the new turn selects the first ready one,
// and it alone, so the map outlines one fighter and a click acts for it.
TEST_F(Turns, ANewTurnOrAnActionSelectsTheFirstReadyFighterAlone) {
  const ECS::Entity a = fighter(1, 1);
  const ECS::Entity b = fighter(2, 2);
  const ECS::Entity c = fighter(3, 3);
  b.add(Combat::SelectedWarrior{});
  w.new_entity().add(Combat::EndTurn{});
  frame();
  EXPECT_TRUE(selected(a));
  EXPECT_FALSE(selected(b));
  EXPECT_EQ(w.pool<Combat::SelectedWarrior>().count(), 1);

  c.add(Combat::SelectedWarrior{});  // a second holder, however it came
  frame({Engine::kKeySpace});        // a waits: b is next, and alone
  EXPECT_EQ(actions(a), 0);
  EXPECT_TRUE(selected(b));
  EXPECT_FALSE(selected(c));
  EXPECT_EQ(w.pool<Combat::SelectedWarrior>().count(), 1);
}

TEST_F(Turns, ArrowsClickTheNeighbouringCellsOfTheSelectedFighter) {
  const ECS::Entity a = fighter(0, 0);
  a.add(Combat::DoubleSpeed{});
  a.get_ptr<Combat::Warrior>()->actions_left = 2;
  const ECS::Entity b = fighter(1, 1);
  a.add(Combat::SelectedWarrior{});

  // Up and Left point off the map: no click; Down moves.
  frame({Engine::kKeyUp, Engine::kKeyLeft, Engine::kKeyDown});
  EXPECT_EQ(pos(a), (v2i{0, 1}));
  EXPECT_EQ(actions(a), 1);
  EXPECT_TRUE(selected(a));

  // Right points at a fighter of the tribe: it is selected, nobody moves.
  frame({Engine::kKeyRight});
  EXPECT_EQ(pos(a), (v2i{0, 1}));
  EXPECT_EQ(actions(a), 1);
  EXPECT_TRUE(selected(b));
  EXPECT_FALSE(selected(a));

  // Two arrows in one frame make two clicks, both beside where B stood when the keys were
  // read: it walks down, and the cell right of its old one is a diagonal step away now.
  b.add(Combat::DoubleSpeed{});
  b.get_ptr<Combat::Warrior>()->actions_left = 2;
  frame({Engine::kKeyDown, Engine::kKeyRight});
  EXPECT_EQ(pos(b), (v2i{1, 2}));
  EXPECT_EQ(actions(b), 1);
  EXPECT_TRUE(selected(a));
}

TEST_F(Turns, FStrikesTheNearestEnemyInReachTheEarlierOnATie) {
  const ECS::Entity archer = fighter(0, 0);
  archer.add(Combat::SelectedWarrior{});
  const ECS::Entity far = enemy(3, 0, 5);
  const ECS::Entity first = enemy(2, 2, 5);
  const ECS::Entity second = enemy(0, 2, 5);
  archer.set(Combat::AttackStats{.range = 1, .weapon_icon = -1});
  archer.remove<Combat::Equip>();  // keeps its statistics: a club of reach 1

  frame({Engine::kKeyF});  // nobody within 1: no click
  EXPECT_TRUE(w.pool<Combat::CellClick>().is_empty());
  EXPECT_EQ(actions(archer), 1);
  EXPECT_EQ(new_log().size(), 0u);

  archer.set(Combat::AttackStats{.range = 3, .weapon_icon = -1});
  {
    test::ScriptedRandom random(test::float_draw(0.9));  // the club misses
    frame({Engine::kKeyF});
  }
  EXPECT_EQ(new_log(), (Lines{"Охотник бьет дубиной", "Охотник промахивается"}));
  EXPECT_EQ(actions(archer), 0);
  (void)far;

  // Who was struck: the first of the two at distance 2, in pool order.
  archer.get_ptr<Combat::Warrior>()->actions_left = 1;
  archer.add(Combat::SelectedWarrior{});
  {
    test::ScriptedRandom random(test::float_draw(0.0));
    frame({Engine::kKeyF});
  }
  EXPECT_EQ(first.get<Combat::Enemy>().health, 4);
  EXPECT_EQ(second.get<Combat::Enemy>().health, 5);
}

TEST_F(Turns, AnAttackSpendsTheActionAndTheFighterStaysOutOfReachNothing) {
  const ECS::Entity a = fighter(0, 0);
  a.add(Combat::MoveStats{.range = 3, .can_jump = true});
  const ECS::Entity target = enemy(0, 2, 1);
  const ECS::Entity other = fighter(4, 4);

  click(0, 2, a);  // out of reach (a club reaches 1): nothing, no draw
  {
    test::DrawCounter counter;
    frame();
    EXPECT_EQ(counter.draws(), 0u);
  }
  EXPECT_EQ(actions(a), 1);
  EXPECT_EQ(pos(a), (v2i{0, 0}));

  target.get_ptr<Combat::Unit>()->y = 1;
  click(0, 1, a);
  {
    test::ScriptedRandom random(test::float_draw(0.0));
    frame();
  }
  EXPECT_EQ(new_log(), (Lines{"Охотник бьет дубиной", "Охотник попадает в носорога...",
                              "   Носорог умирает!"}));
  EXPECT_EQ(pos(a), (v2i{0, 0}));  // the dead target's cell stays taken in this frame
  EXPECT_EQ(actions(a), 0);
  EXPECT_TRUE(selected(other));
  ASSERT_EQ(w.pool<Combat::Loot>().count(), 1);

  click(2, 2, std::nullopt);  // a click by nobody on an empty cell
  frame();
  EXPECT_EQ(pos(other), (v2i{4, 4}));
}

// A jump uses the first jump item only when the cell cannot be walked to; a used-up jetpack
// leaves the fighter statistics that a second click in the same frame can read.
TEST_F(Turns, AJumpUsesTheJetpackOnlyWhenNeeded) {
  const ECS::Entity spent = item("Пустой ранец");
  const ECS::Entity jetpack = item("Ранец").add(AllowJump{.spent_item = spent});
  const ECS::Entity a = fighter(0, 0, {{jetpack, 1}});
  a.add(Combat::DoubleSpeed{});
  a.get_ptr<Combat::Warrior>()->actions_left = 2;

  click(1, 0, a);  // a step: no jump needed
  frame();
  EXPECT_EQ(items_of(a), (std::vector<ECS::ItemStack>{{jetpack, 1}}));
  EXPECT_EQ(actions(a), 1);

  a.get_ptr<Combat::Warrior>()->actions_left = 3;
  click(5, 5, a);  // a jump: the jetpack is spent
  click(1, 1, a);  // a jump again: refused, the jetpack is gone
  click(5, 4, a);  // a step
  frame();
  EXPECT_EQ(items_of(a), (std::vector<ECS::ItemStack>{{spent, 1}}));
  EXPECT_EQ(a.get<Combat::MoveStats>(), (Combat::MoveStats{1, false}));
  EXPECT_EQ(pos(a), (v2i{5, 4}));
  EXPECT_EQ(actions(a), 1);
}

TEST_F(Turns, TheChargeEconomyMayKeepTheJetpacksCharge) {
  const ECS::Entity spent = item("Пустой ранец");
  const ECS::Entity jetpack = item("Ранец").add(AllowJump{.spent_item = spent}).add(AmmoCharge{});
  const ECS::Entity economy = w.new_entity().add(ResearchEconomy{});
  const ECS::Entity a = fighter(0, 0, {{jetpack, 2}});
  a.add(Combat::DoubleSpeed{});
  a.get_ptr<Combat::Warrior>()->actions_left = 2;

  click(5, 5, a);  // economy unknown: no draw, one unit used
  {
    test::DrawCounter counter;
    frame();
    EXPECT_EQ(counter.draws(), 0u);
  }
  EXPECT_EQ(items_of(a), (std::vector<ECS::ItemStack>{{jetpack, 1}, {spent, 1}}));

  economy.add(ResearchComplete{});
  click(0, 0, a);
  {
    test::ScriptedRandom random({499});
    frame();
  }
  EXPECT_EQ(new_log(), (Lines{"заряд сохраняется благодаря экономии заряда!"}));
  EXPECT_EQ(items_of(a), (std::vector<ECS::ItemStack>{{jetpack, 1}, {spent, 1}}));
  EXPECT_EQ(pos(a), (v2i{0, 0}));

  a.get_ptr<Combat::Warrior>()->actions_left = 1;
  click(5, 0, a);
  {
    test::ScriptedRandom random({500});
    frame();
  }
  EXPECT_EQ(items_of(a), (std::vector<ECS::ItemStack>{{spent, 1}, {spent, 1}}));
  EXPECT_EQ(pos(a), (v2i{5, 0}));
}

// Loot on an exit is picked up first, so it counts in the flight; the items go home.
TEST_F(Turns, AFighterFleesThroughAnExitWithTheLootOnIt) {
  for (int32_t y = 0; y < 6; ++y) exit_at(0, y);
  const ECS::Entity spear = item("Копье");
  const ECS::Entity a = fighter(1, 2, {{spear, 2}});
  const ECS::Entity b = fighter(3, 3);
  loot(0, 2);
  a.add(Combat::SelectedWarrior{});

  frame({Engine::kKeyLeft});
  EXPECT_EQ(new_log(), (Lines{"Охотник подбирает добычу", "Охотник убегает с поля боя"}));
  EXPECT_FALSE(a.has<Combat::Unit>());
  EXPECT_TRUE(w.pool<Combat::Loot>().is_empty());
  EXPECT_EQ(tally(TallySlot::hunters_home), 1);
  EXPECT_EQ(tally(TallySlot::loot_home), 1);
  EXPECT_EQ(stored(spear), 2);
  EXPECT_EQ(saved(spear), 0);
  EXPECT_TRUE(selected(b));
  EXPECT_EQ(pending_ends(), 0);
}

// In the aliens' raid the people carry their things off into the raid's savings only; the
// end of the raid settles them.
TEST_F(Turns, InTheRaidFleeingPeopleSaveTheirItemsApart) {
  w.set(Combat::CombatResults{.scenario = Combat::kRaidBattle});
  for (int32_t y = 0; y < 6; ++y) exit_at(0, y);
  const ECS::Entity boots = item("Сапоги");
  const ECS::Entity wolf_item = item("Волчонок");
  const ECS::Entity child = fighter(1, 1, {{boots, 1}}, "Ребенок");
  child.add(Combat::Civilian{.group = 0});
  const ECS::Entity elder = fighter(1, 2, {}, "Старик");
  elder.add(Combat::Civilian{.group = 2});
  const ECS::Entity pet = wolf(1, 3, wolf_item);
  const ECS::Entity hunter = fighter(1, 4, {{boots, 2}});
  for (ECS::Entity e : {child, elder, pet, hunter}) {
    const v2i p = pos(e);
    click(0, p.y, e);
  }
  frame();
  EXPECT_EQ(tally(TallySlot::children_home), 1);
  EXPECT_EQ(tally(TallySlot::elders_home), 1);
  EXPECT_EQ(tally(TallySlot::hunters_home), 1);
  EXPECT_EQ(saved(boots), 3);
  EXPECT_EQ(saved(wolf_item), 1);
  EXPECT_EQ(stored(boots), 0);
  EXPECT_EQ(stored(wolf_item), 0);
  EXPECT_TRUE(w.pool<Combat::Warrior>().is_empty());
  EXPECT_EQ(pending_ends(), 1);
}

// The wolf hands back only the item that brought it: it carries no equipment.
TEST_F(Turns, AWolfFleesThroughAnExitAndItsItemGoesHome) {
  exit_at(0, 2);
  const ECS::Entity wolf_item = item("Волчонок");
  const ECS::Entity pet = wolf(1, 2, wolf_item);
  const ECS::Entity hunter = fighter(4, 4);
  click(0, 2, pet);
  frame();
  EXPECT_EQ(new_log(), (Lines{"Волк убегает с поля боя"}));
  EXPECT_EQ(stored(wolf_item), 1);
  EXPECT_EQ(tally(TallySlot::hunters_home), 0);
  EXPECT_EQ(tally(TallySlot::children_home), 0);
  EXPECT_EQ(tally(TallySlot::elders_home), 0);
  EXPECT_FALSE(pet.has<Combat::Unit>());
  EXPECT_TRUE(selected(hunter));
}

// A fighter with two actions that flees with the first still counts as ready when the end
// of the turn is looked at: no end is asked for, and nobody is selected after it.
TEST_F(Turns, AFastFighterFleeingWithItsFirstActionEndsNoTurn) {
  exit_at(0, 2);
  const ECS::Entity a = fighter(1, 2);
  a.add(Combat::DoubleSpeed{});
  a.get_ptr<Combat::Warrior>()->actions_left = 2;
  fighter(3, 3).get_ptr<Combat::Warrior>()->actions_left = 0;
  a.add(Combat::SelectedWarrior{});
  frame({Engine::kKeyLeft});
  EXPECT_FALSE(a.has<Combat::Unit>());
  EXPECT_EQ(pending_ends(), 0);
  EXPECT_TRUE(w.pool<Combat::SelectedWarrior>().is_empty());
}

// A second arrow after the fighter fled through the border acts for nobody.
TEST_F(Turns, AClickByAFighterThatFledInTheFrameIsAClickByNobody) {
  for (int32_t y = 0; y < 6; ++y) exit_at(0, y);
  const ECS::Entity a = fighter(1, 2);
  const ECS::Entity b = fighter(4, 4);
  a.add(Combat::SelectedWarrior{});
  frame({Engine::kKeyLeft, Engine::kKeyRight});
  EXPECT_FALSE(a.has<Combat::Unit>());
  EXPECT_EQ(tally(TallySlot::hunters_home), 1);
  EXPECT_EQ(pos(b), (v2i{4, 4}));
  EXPECT_EQ(actions(b), 1);
  EXPECT_TRUE(selected(b));
}

// The first fighter takes the loot and leaves through the exit; the grid of loot still
// names the piece when the second arrives on the same cell in the same frame.
TEST_F(Turns, TwoFightersOnOneLootCellPickItUpOnce) {
  exit_at(0, 2);
  const ECS::Entity a = fighter(1, 2);
  const ECS::Entity b = fighter(2, 2);
  b.add(Combat::MoveStats{.range = 2, .can_jump = false});
  loot(0, 2);
  click(0, 2, a);
  click(0, 2, b);
  frame();
  EXPECT_EQ(new_log(), (Lines{"Охотник подбирает добычу", "Охотник убегает с поля боя",
                              "Охотник убегает с поля боя"}));
  EXPECT_EQ(tally(TallySlot::hunters_home), 2);
  EXPECT_EQ(tally(TallySlot::loot_home), 1);
  EXPECT_EQ(pending_ends(), 1);
}

// Automatic fighters that finish together end the turn once: the turn's end runs once, as
// the one draw of a shield's wear shows.
TEST_F(Turns, TwoWolvesEndingInOneFrameEndTheTurnOnce) {
  const ECS::Entity wolf_item = item("Волчонок");
  const ECS::Entity a = wolf(0, 0, wolf_item);
  const ECS::Entity b = wolf(0, 5, wolf_item);
  enemy(5, 2, 3);
  const ECS::Entity shield = item("Щит").add(Shield{.drain_chance = 0.0, .spent_item = wolf_item});
  const ECS::Entity guard = fighter(2, 2, {{shield, 1}});
  guard.add(Combat::Shielded{.shield_item = shield});
  guard.get_ptr<Combat::Warrior>()->actions_left = 0;

  frame();
  EXPECT_NE(pos(a), (v2i{0, 0}));
  EXPECT_NE(pos(b), (v2i{0, 5}));
  EXPECT_EQ(pending_ends(), 1);

  test::DrawCounter counter;
  frame();
  EXPECT_EQ(counter.draws(), 2u);  // one rand_float for the shield
  EXPECT_EQ(pending_ends(), 0);
  EXPECT_EQ(actions(a), 1);
  EXPECT_EQ(actions(b), 1);
  EXPECT_TRUE(selected(a));
}

// A postponed end of turn becomes an end of turn on the same entity, which lives on to the
// end of the frame once its postponement is removed.
TEST(DeferredEndTurn, BecomesAnEndTurnOnTheSameEntity) {
  ECS::World w;
  ECS::Systems tree(w);
  tree.add<Combat::ProcessDeferredEndTurn>();
  tree.add(ECS::RemoveAllOf::of<Combat::DeferredEndTurn>(w));
  tree.init();
  ECS::RemoveAllOf end_turns(w, Combat::EndTurn::kKindIndex);
  const ECS::Entity e = w.new_entity().add(Combat::DeferredEndTurn{});
  tree.execute();
  EXPECT_FALSE(e.has<Combat::DeferredEndTurn>());
  EXPECT_TRUE(e.has<Combat::EndTurn>());
}

}  // namespace

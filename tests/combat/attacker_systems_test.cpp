#include "combat/attacker_systems.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/combat/battle_fixture.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using Combat::TallySlot;
using ECS::ItemStack;
using ECS::v2i;
using Lines = std::vector<std::string>;
using Management::StatisticKind;

struct Attackers : test::BattleTest {
  Attackers() : BattleTest(7) {}

  ECS::Entity dinosaur(int32_t x, int32_t y) {
    return enemy(x, y, 12, "Динозавр", "динозавра").add(Combat::Attacker{});
  }
  // One turn end of the attackers, with the raw outputs it may draw.
  void turn_end(std::vector<uint32_t> outputs) {
    test::ScriptedRandom random(std::move(outputs));
    system.process(w.new_entity());
    EXPECT_EQ(random.remaining(), 0u);
  }
  int32_t statistic(StatisticKind k) const {
    return w.get<Management::Statistics>().values->get(k);
  }
  bool alive(ECS::Entity e) const { return e.has<Combat::Unit>(); }

  Combat::MoveAttackers system{w};
};

TEST_F(Attackers, TheNearestFighterInTheLinesDiesWhateverTheScanOrder) {
  for (uint32_t draw : {0u, 1u}) {
    fresh_battle(7);
    const ECS::Entity dino = dinosaur(1, 1);
    const ECS::Entity in_row = fighter(5, 1);     // distance 4, scanned first
    const ECS::Entity in_column = fighter(1, 2);  // distance 1
    new_log();
    turn_end({draw});  // two victims: one swap step
    EXPECT_EQ(new_log(), (Lines{"Динозавр убивает охотника!"}));
    EXPECT_TRUE(alive(in_row));
    EXPECT_FALSE(alive(in_column));
    EXPECT_EQ(pos(dino), (v2i{1, 2}));
    EXPECT_EQ(map().units->at(1, 2), ECS::MaybeEntity(dino));
    EXPECT_EQ(tally(TallySlot::members_lost), 1);
    EXPECT_EQ(statistic(StatisticKind::died), 1);
    EXPECT_EQ(statistic(StatisticKind::taken), 0);
  }
}

// Equal distances keep the shuffled order: i from n - 1 down to 1 swaps i and rand_int(i + 1).
TEST_F(Attackers, EqualDistancesAreDecidedByTheShuffle) {
  struct Case {
    std::vector<uint32_t> draws;
    int32_t victim;  // index into the fighters
  };
  // Fighters at (0, 3), (6, 3), (3, 0), in scan order; all three cells away.
  const std::vector<Case> cases = {
      {{0, 0}, 1},  // [a b c] -> swap 2,0: [c b a] -> swap 1,0: [b c a]
      {{2, 0}, 1},  // [a b c] -> [a b c] -> swap 1,0: [b a c]
      {{2, 1}, 0},  // no swaps
      {{0, 1}, 2},  // swap 2,0: [c b a] -> no swap
  };
  for (const Case& c : cases) {
    fresh_battle(7);
    const ECS::Entity ufo = flyer(3, 3);
    const std::vector<ECS::Entity> fighters = {fighter(0, 3), fighter(6, 3), fighter(3, 0)};
    new_log();
    turn_end(c.draws);
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(alive(fighters[i]), i != c.victim) << c.draws[0] << c.draws[1] << " " << i;
    }
    EXPECT_EQ(new_log(), (Lines{"Юфа забирает охотника!"}));
    EXPECT_EQ(statistic(StatisticKind::taken), 1);
    EXPECT_EQ(statistic(StatisticKind::died), 0);
    EXPECT_EQ(tally(TallySlot::members_lost), 1);
    (void)ufo;
  }
}

// With only shielded fighters in its lines an attacker moves: to a cell of its lines that
// sees fighters, weighted by how many; its own cell, listed by both scans, weighs double.
TEST_F(Attackers, WithoutVictimsAnAttackerMovesByTheWeights) {
  struct Case {
    std::vector<v2i> guards;
    double draw;
    v2i to;
  };
  // The dinosaur stands on (2, 0). With one guard on (2, 2) the candidates are (2, 0) from
  // the row, then (2, 0), (2, 1), (2, 3), (2, 4), (2, 5), (2, 6) from the column, each of
  // weight 1: r = 7 x draw. A second guard on (4, 4) adds (4, 0) to the row and gives (2, 4)
  // weight 2: r = 9 x draw.
  const std::vector<Case> cases = {
      {{{2, 2}}, 0.0, {2, 0}},
      {{{2, 2}}, 0.1, {2, 0}},
      {{{2, 2}}, 0.2, {2, 0}},
      {{{2, 2}}, 0.3, {2, 1}},
      {{{2, 2}}, 0.5, {2, 3}},
      {{{2, 2}}, 1.0, {2, 6}},
      {{{2, 2}, {4, 4}}, 0.15, {4, 0}},
      {{{2, 2}, {4, 4}}, 6.5 / 9, {2, 4}},
      {{{2, 2}, {4, 4}}, 7.5 / 9, {2, 5}},
  };
  for (const Case& c : cases) {
    fresh_battle(7);
    const ECS::Entity dino = dinosaur(2, 0);
    std::vector<ECS::Entity> guards;
    for (v2i g : c.guards) {
      guards.push_back(fighter(g.x, g.y));
      guards.back().add(Combat::Shielded{.shield_item = guards.back()});
    }
    turn_end(test::float_draw(c.draw));
    EXPECT_EQ(pos(dino), c.to) << c.draw;
    EXPECT_EQ(map().units->at(c.to), ECS::MaybeEntity(dino)) << c.draw;
    for (ECS::Entity g : guards) EXPECT_TRUE(alive(g));
  }
}

// Cells held by other units are no candidates; an attacker left without any ends the pass,
// and the attackers after it do nothing this turn.
TEST_F(Attackers, AnAttackerWithNowhereToGoEndsThePass) {
  const ECS::Entity stuck = dinosaur(0, 0);
  const ECS::Entity next = dinosaur(5, 3);
  const ECS::Entity victim = fighter(5, 5);
  enemy(5, 0, 1);  // the two cells of the stuck one's lines that see the fighter
  enemy(0, 5, 1);
  turn_end({});
  EXPECT_EQ(pos(stuck), (v2i{0, 0}));
  EXPECT_EQ(pos(next), (v2i{5, 3}));
  EXPECT_TRUE(alive(victim));

  stuck.destroy();
  turn_end({});  // one victim: no shuffle
  EXPECT_FALSE(alive(victim));
  EXPECT_EQ(pos(next), (v2i{5, 5}));
}

TEST_F(Attackers, AStunnedAttackerSkipsExactlyOneTurn) {
  const ECS::Entity dino = dinosaur(0, 0);
  dino.add(Combat::Stunned{});
  const ECS::Entity victim = fighter(0, 4);
  turn_end({});
  EXPECT_FALSE(dino.has<Combat::Stunned>());
  EXPECT_TRUE(alive(victim));
  turn_end({});
  EXPECT_FALSE(alive(victim));
}

struct Shields : test::BattleTest {
  ECS::Entity spent = item("Разряженный щит");
  ECS::Entity shield = item("Щит").add(Shield{.drain_chance = 100.0, .spent_item = spent});
  ECS::Entity charged = item("Заряженный щит")
                            .add(Shield{.drain_chance = 100.0, .spent_item = spent})
                            .add(AmmoCharge{});
  ECS::Entity economy = w.new_entity().add(ResearchEconomy{});

  void turn_end(std::vector<uint32_t> outputs) {
    test::ScriptedRandom random(std::move(outputs));
    system.process(w.new_entity());
    EXPECT_EQ(random.remaining(), 0u);
  }
  ECS::MaybeEntity shield_of(ECS::Entity e) const {
    const Combat::Shielded* s = e.try_get<Combat::Shielded>();
    return s ? ECS::MaybeEntity(s->shield_item) : std::nullopt;
  }

  Combat::ProcessShields system{w};
};

// Fitted at turn end 1, blinking at 2, discharged at 3: the attackers, who act before the
// shields, find the bearer protected at turn ends 2 and 3 only.
TEST_F(Shields, AShieldOfStrength100IsFittedBlinksAndIsDischarged) {
  const ECS::Entity bearer = fighter(1, 1, {{shield, 1}});
  turn_end({});
  EXPECT_EQ(shield_of(bearer), ECS::MaybeEntity(shield));
  EXPECT_EQ(new_log(), Lines{});

  turn_end(test::float_draw(0.99));
  EXPECT_EQ(new_log(), (Lines{"Охотник замечает что щит мигает красным"}));
  EXPECT_TRUE(bearer.has<Combat::ShieldGoingToBreak>());
  EXPECT_EQ(shield_of(bearer), ECS::MaybeEntity(shield));

  turn_end({});
  EXPECT_EQ(new_log(), (Lines{"Охотник замечает что щит разрядился и не работает"}));
  EXPECT_FALSE(bearer.has<Combat::ShieldGoingToBreak>());
  EXPECT_EQ(shield_of(bearer), std::nullopt);
  EXPECT_EQ(items_of(bearer), (std::vector<ItemStack>{{spent, 1}}));

  turn_end({});
  EXPECT_EQ(shield_of(bearer), std::nullopt);
}

TEST_F(Shields, AChargedShieldDrawsForTheEconomyWheneverItStartsToFail) {
  struct Case {
    bool economy_known;
    uint32_t draw;
    bool blinks;
  };
  const std::vector<Case> cases = {{true, 499, false}, {true, 500, true}, {false, 0, true}};
  for (const Case& c : cases) {
    if (c.economy_known) {
      economy.set(ResearchComplete{});
    } else {
      economy.remove_if_present<ResearchComplete>();
    }
    const ECS::Entity bearer = fighter(1, 1, {{charged, 1}});
    bearer.add(Combat::Shielded{.shield_item = charged});
    new_log();
    turn_end(test::draws({test::float_draw(0.5), {c.draw}}));
    EXPECT_EQ(bearer.has<Combat::ShieldGoingToBreak>(), c.blinks) << c.draw;
    EXPECT_EQ(new_log().size(), c.blinks ? 1u : 0u) << c.draw;
    bearer.destroy();
  }
}

TEST_F(Shields, ASecondChargedShieldIsFittedAsTheFirstIsDischarged) {
  const ECS::Entity bearer = fighter(1, 1, {{charged, 1}, {charged, 1}});
  bearer.add(Combat::Shielded{.shield_item = charged});
  bearer.add(Combat::ShieldGoingToBreak{});
  turn_end({});
  EXPECT_EQ(items_of(bearer), (std::vector<ItemStack>{{charged, 1}, {spent, 1}}));
  EXPECT_EQ(shield_of(bearer), ECS::MaybeEntity(charged));
}

// A fighter without a shield ends every turn, and a stale warning goes; equipment that is
// not on the map (a fighter left unplaced) is passed over.
TEST_F(Shields, FightersWithoutShieldsAndEquipmentOffTheMapEndTheTurn) {
  const ECS::Entity plain = fighter(1, 1, {{spent, 1}});
  plain.add(Combat::ShieldGoingToBreak{});
  const ECS::Entity unplaced =
      w.new_entity().add(Combat::Equip{.items = ECS::Shared(std::vector<ItemStack>{{shield, 1}})});
  turn_end({});
  EXPECT_FALSE(plain.has<Combat::ShieldGoingToBreak>());
  EXPECT_FALSE(plain.has<Combat::Shielded>());
  EXPECT_FALSE(unplaced.has<Combat::Shielded>());
}

}  // namespace

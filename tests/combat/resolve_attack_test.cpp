/*
 * Runs single attacks through Combat::resolve_attack with scripted random outputs and compares the
 * log, the attacker's items and the target's state afterwards. A fixture supplies a small armoury
 * in which launchers and ammunition fit together by ammo_type, and a table of cases hands it out
 * to the attacker. Each case goes the same way: set the charge research, place the pair, script
 * the draws, attack, check, then destroy what was placed. One world serves the whole table, so a
 * case that left something behind would disturb the next one.
 */
#include "combat/resolve_attack.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/combat/battle_fixture.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using ECS::ItemStack;
using test::draws;
using test::float_draw;
using Lines = std::vector<std::string>;

// The weapons are members built in the order of their declaration, so an item named in another's
// AmmoTransform has to be declared above it.
struct Attack : test::BattleTest {
  Attack() : BattleTest(8) {}

  // Launcher and ammunition in one item: ammo_type 1 occurs nowhere else, so a spear throws only
  // itself. AmmoCanMelee lets it strike at distance 1 without being used up, while a throw over
  // distance 2 costs one.
  ECS::Entity spear = item("Копье")
                          .add(Launcher{.range = 2, .hit_chance = 0.5, .ammo_type = 1})
                          .add(Ammo{.ammo_type = 1, .damage = 1})
                          .add(AmmoCanMelee{});
  ECS::Entity bow = item("Лук").add(Launcher{.range = 4, .hit_chance = 0.6, .ammo_type = 3});
  ECS::Entity twin_bow =
      item("Такой же лук").add(Launcher{.range = 4, .hit_chance = 0.6, .ammo_type = 3});
  // Surer but shorter than the bow: at distance 3 it is chosen for its 0.8, at distance 4 only the
  // bow's 0.6 still reaches.
  ECS::Entity good_bow =
      item("Хороший лук").add(Launcher{.range = 3, .hit_chance = 0.8, .ammo_type = 3});
  ECS::Entity arrows = item("Стрелы").add(Ammo{.ammo_type = 3, .damage = 2});
  // Matches the arrows in type and damage under another name, so that the log and the stacks show
  // which of two equal kinds was taken.
  ECS::Entity twin_arrows = item("Такие же стрелы").add(Ammo{.ammo_type = 3, .damage = 2});
  // One point weaker than plain arrows but stunning, which makes the choice depend on the target:
  // the stun is preferred unless the target is stunned already or the plain arrow would kill.
  ECS::Entity poison_arrows =
      item("Отравленные стрелы").add(Ammo{.ammo_type = 3, .damage = 1}).add(AmmoStuns{});
  // Has to exist before the rocket, which takes this entity into its AmmoTransform; the other way
  // round it would read a member not yet built.
  ECS::Entity empty_tube = item("Пустая ракетница");
  // AmmoHitsUFO works both ways: the rocket can go at flyers, and against walkers it is passed
  // over, so that the fighter falls back on the club.
  ECS::Entity rocket = item("Ракетница")
                           .add(Launcher{.range = 6, .hit_chance = 0.7, .ammo_type = 5})
                           .add(Ammo{.ammo_type = 5, .damage = 3})
                           .add(AmmoHitsUFO{})
                           .add(AmmoCharge{})
                           .add(AmmoTransform{.spent_item = empty_tube});
  ECS::Entity flat_blaster = item("Разряженный бластер");
  // Firing turns one unit into the flat blaster, unless the completed economy research saves the
  // charge.
  ECS::Entity blaster = item("Бластер")
                            .add(Launcher{.range = 3, .hit_chance = 0.9, .ammo_type = 4})
                            .add(Ammo{.ammo_type = 4, .damage = 2})
                            .add(AmmoCharge{})
                            .add(AmmoTransform{.spent_item = flat_blaster});
  // Shares ammo_type 2 with the grenade, so the sling can send either its own stone of damage 1,
  // which costs nothing, or a grenade of damage 3.
  ECS::Entity sling = item("Праща")
                          .add(Launcher{.range = 3, .hit_chance = 0.5, .ammo_type = 2})
                          .add(Ammo{.ammo_type = 2, .damage = 1})
                          .add(AmmoInfinite{});
  ECS::Entity grenade = item("Граната").add(Ammo{.ammo_type = 2, .damage = 3});
  ECS::Entity wolf_item = item("Волчонок");
  // Starts without ResearchComplete; the loop over the table grants and withdraws it.
  ECS::Entity economy = w.new_entity().add(ResearchEconomy{});
};

// The attacker stands on (0, 0), the target on (d, 0).
TEST_F(Attack, WeaponAmmunitionUseHitAndOutcomeFollowTheRulesWithTheirDraws) {
  // One attack with its expected result. The defaults describe an unstunned walker with 5 health
  // on the neighbouring cell. The hardest ammunition here does 3, so a row that leaves the health
  // alone expects the target to survive.
  struct Case {
    const char* what;
    std::vector<ItemStack> items{};
    bool by_wolf = false;
    int32_t d = 1;
    int32_t health = 5;
    bool flies = false;
    bool stunned = false;
    bool economy_known = false;
    // Generator outputs in the order they are taken. float_draw gives those of one fractional
    // draw; a bare {499} is the draw of the charge economy, which comes before the draw for the
    // hit.
    std::vector<uint32_t> draws{};
    Lines log{};
    std::vector<ItemStack> items_after{};
    // Also selects the checks made below: a value asks for a surviving target and no loot, an
    // empty one for a piece of loot in the target's place.
    std::optional<int32_t> health_after{};  // nothing: killed
    bool stunned_after = false;
  };
  // The club is the fallback when no launcher has fitting ammunition in reach, and it takes 1
  // health. It is swung even at distance 5 in the row with the short bow, so the reach of a club
  // is not decided in this call.
  const Lines club = {"Охотник бьет дубиной"};
  const Lines miss = {"Охотник промахивается"};
  const Lines wound = {"Охотник попадает в носорога...", "   Носорог ранен"};
  const Lines kill = {"Охотник попадает в носорога...", "   Носорог умирает!"};
  // Takes the first part by value and appends to that copy, so the shared lines above stay as they
  // are. Nested calls string three parts together.
  auto then = [](Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The log names the ammunition and not the launcher: a shot from a bow reads as using the
  // arrows.
  auto uses = [](const std::string& ammo) { return Lines{"Охотник использует " + ammo}; };
  // Ammunition is ranked by its effect on this target. With 3 health left, arrows wound for 2, but
  // the poison's stun ranks 2.5 and wins; with 2 health left the arrows kill and win instead.
  // Among launchers that take the ammunition and reach the target, the surest fires. Many draws
  // sit close to the chance: 0.39 hits and 0.41 misses for the club's 0.4, and a draw equal to the
  // chance misses, because a hit needs a draw below it.
  const std::vector<Case> cases = {
      {.what = "a club hits under 0.4",
       .health = 2,
       .draws = float_draw(0.39),
       .log = then(club, wound),
       .health_after = 1},
      {.what = "a club misses over 0.4",
       .health = 2,
       .draws = float_draw(0.41),
       .log = then(club, miss),
       .health_after = 2},
      {.what = "a wolf bites under 0.75",
       .by_wolf = true,
       .health = 2,
       .draws = float_draw(0.74),
       .log = {"Волк кусает и рвет когтями", "Волк попадает в носорога...", "   Носорог ранен"},
       .health_after = 1},
      {.what = "a wolf misses a draw of exactly 0.75",
       .by_wolf = true,
       .health = 2,
       .draws = float_draw(0.75),
       .log = {"Волк кусает и рвет когтями", "Волк промахивается"},
       .health_after = 2},
      {.what = "a bow without arrows: melee",
       .items = {{bow, 1}},
       .draws = float_draw(0.5),
       .log = then(club, miss),
       .items_after = {{bow, 1}},
       .health_after = 5},
      {.what = "the bow too short: melee",
       .items = {{bow, 1}, {arrows, 2}},
       .d = 5,
       .draws = float_draw(0.5),
       .log = then(club, miss),
       .items_after = {{bow, 1}, {arrows, 2}},
       .health_after = 5},
      {.what = "arrows do not fly at flyers",
       .items = {{bow, 1}, {arrows, 2}},
       .d = 2,
       .health = 1,
       .flies = true,
       .draws = float_draw(0.5),
       .log = then(club, miss),
       .items_after = {{bow, 1}, {arrows, 2}},
       .health_after = 1},
      {.what = "a rocket at a flyer, no economy: used and transformed, no draw for the charge",
       .items = {{rocket, 1}, {bow, 1}},
       .d = 5,
       .health = 1,
       .flies = true,
       .draws = float_draw(0.69),
       .log = {"Охотник использует Ракетница", "Охотник попадает в Юфу...", "   Юфа умирает!"},
       .items_after = {{bow, 1}, {empty_tube, 1}}},
      {.what = "a rocket is not fired at walkers",
       .items = {{rocket, 1}},
       .draws = float_draw(0.9),
       .log = then(club, miss),
       .items_after = {{rocket, 1}},
       .health_after = 5},
      {.what = "a stun (key 2.5) beats a wound of 2",
       .items = {{bow, 1}, {arrows, 3}, {poison_arrows, 2}},
       .d = 3,
       .health = 3,
       .draws = float_draw(0.59),
       .log = then(then(uses("Отравленные стрелы"), wound), {"   Носорог оглушен!"}),
       .items_after = {{bow, 1}, {arrows, 3}, {poison_arrows, 1}},
       .health_after = 2,
       .stunned_after = true},
      {.what = "a stunned target: the wound of 2 wins",
       .items = {{bow, 1}, {poison_arrows, 2}, {arrows, 3}},
       .d = 3,
       .health = 3,
       .stunned = true,
       .draws = float_draw(0.59),
       .log = then(uses("Стрелы"), wound),
       .items_after = {{bow, 1}, {poison_arrows, 2}, {arrows, 2}},
       .health_after = 1,
       .stunned_after = true},
      {.what = "a kill beats a stun",
       .items = {{bow, 1}, {poison_arrows, 1}, {arrows, 1}},
       .d = 3,
       .health = 2,
       .draws = float_draw(0.0),
       .log = then(uses("Стрелы"), kill),
       .items_after = {{bow, 1}, {poison_arrows, 1}}},
      {.what = "a stun that kills does not stun",
       .items = {{bow, 1}, {poison_arrows, 1}},
       .d = 3,
       .health = 1,
       .draws = float_draw(0.0),
       .log = then(uses("Отравленные стрелы"), kill),
       .items_after = {{bow, 1}}},
      {.what = "equal keys: the first stack; equal chances: the first bow",
       .items = {{twin_arrows, 2}, {bow, 1}, {arrows, 2}, {twin_bow, 1}},
       .d = 2,
       .draws = float_draw(0.6),  // a draw equal to the chance misses
       .log = then(uses("Такие же стрелы"), miss),
       .items_after = {{twin_arrows, 1}, {bow, 1}, {arrows, 2}, {twin_bow, 1}},
       .health_after = 5},
      {.what = "the surest launcher in reach",
       .items = {{bow, 1}, {good_bow, 1}, {arrows, 2}},
       .d = 3,
       .draws = float_draw(0.79),
       .log = then(uses("Стрелы"), wound),
       .items_after = {{bow, 1}, {good_bow, 1}, {arrows, 1}},
       .health_after = 3},
      {.what = "the surer launcher out of reach",
       .items = {{bow, 1}, {good_bow, 1}, {arrows, 2}},
       .d = 4,
       .draws = float_draw(0.6),
       .log = then(uses("Стрелы"), miss),
       .items_after = {{bow, 1}, {good_bow, 1}, {arrows, 1}},
       .health_after = 5},
      {.what = "a spear struck point-blank stays",
       .items = {{spear, 2}},
       .health = 3,
       .draws = float_draw(0.49),
       .log = then(then(uses("Копье"), {"и бьет им в упор, а не кидает"}), wound),
       .items_after = {{spear, 2}},
       .health_after = 2},
      {.what = "a spear thrown from two cells is used",
       .items = {{spear, 2}},
       .d = 2,
       .health = 3,
       .draws = float_draw(0.51),
       .log = then(uses("Копье"), miss),
       .items_after = {{spear, 1}},
       .health_after = 3},
      {.what = "the economy keeps a charge under 500",
       .items = {{blaster, 1}},
       .d = 2,
       .economy_known = true,
       .draws = draws({{499}, float_draw(0.95)}),
       .log = then(then(uses("Бластер"), {"заряд сохраняется благодаря экономии заряда!"}), miss),
       .items_after = {{blaster, 1}},
       .health_after = 5},
      {.what = "the economy fails at 500",
       .items = {{blaster, 1}},
       .d = 2,
       .economy_known = true,
       .draws = draws({{500}, float_draw(0.5)}),
       .log = then(uses("Бластер"), wound),
       .items_after = {{flat_blaster, 1}},
       .health_after = 3},
      {.what = "no economy: a charge is used without a draw",
       .items = {{blaster, 2}},
       .d = 2,
       .draws = float_draw(0.95),
       .log = then(uses("Бластер"), miss),
       .items_after = {{blaster, 1}, {flat_blaster, 1}},
       .health_after = 5},
      {.what = "a grenade kills where the sling wounds",
       .items = {{sling, 1}, {grenade, 1}},
       .d = 3,
       .health = 3,
       .draws = float_draw(0.1),
       .log = then(uses("Граната"), kill),
       .items_after = {{sling, 1}}},
      {.what = "the sling's stone is never used up",
       .items = {{sling, 1}, {grenade, 1}},
       .d = 3,
       .health = 1,
       .draws = float_draw(0.1),
       .log = then(uses("Праща"), kill),
       .items_after = {{sling, 1}, {grenade, 1}}},
      {.what = "the harder ammunition of another launcher wins",
       .items = {{sling, 1}, {blaster, 1}},
       .draws = float_draw(0.95),
       .log = then(uses("Бластер"), miss),
       .items_after = {{sling, 1}, {flat_blaster, 1}},
       .health_after = 5},
  };
  for (const Case& c : cases) {
    // The research entity outlives the cases, so its state is settled on every pass, whatever the
    // previous case left on it.
    if (c.economy_known) {
      economy.set(ResearchComplete{});
    } else {
      economy.remove_if_present<ResearchComplete>();
    }
    const ECS::Entity attacker = c.by_wolf ? wolf(0, 0, wolf_item) : fighter(0, 0, c.items);
    const ECS::Entity target = c.flies ? flyer(c.d, 0) : enemy(c.d, 0, c.health);
    // flyer() is given no health, so this sets the row's value for both kinds of target. The
    // maximum of 7 differs from every health in the table, so a wound that lowered it too would
    // show.
    target.set(Combat::Enemy{.health = c.health, .max_health = 7});
    if (c.stunned) target.add(Combat::Stunned{});
    // Discards what has been logged so far, so that the next call returns the lines of the attack
    // alone.
    new_log();
    {
      // The script has a block of its own, so it covers the attack and nothing else. An output
      // left over means that an expected draw was not made.
      test::ScriptedRandom random(c.draws);
      Combat::resolve_attack(attacker, target);
      EXPECT_EQ(random.remaining(), 0u) << c.what;
    }
    EXPECT_EQ(new_log(), c.log) << c.what;
    // A wolf carries no equipment, so it has no stacks to compare.
    if (!c.by_wolf) {
      // The order of the stacks counts too: an emptied stack disappears and the spent item goes to
      // the end, so a rocket and a bow become a bow and an empty tube.
      EXPECT_EQ(items_of(attacker), c.items_after) << c.what;
    }
    if (c.health_after) {
      EXPECT_EQ(target.get<Combat::Enemy>(), (Combat::Enemy{*c.health_after, 7})) << c.what;
      EXPECT_EQ(target.has<Combat::Stunned>(), c.stunned_after) << c.what;
      EXPECT_TRUE(w.pool<Combat::Loot>().is_empty()) << c.what;
    } else {
      // Death takes the battle components off the target and leaves one piece of loot on its cell.
      EXPECT_FALSE(target.has<Combat::Unit>()) << c.what;
      EXPECT_FALSE(target.has<Combat::Enemy>()) << c.what;
      const std::vector<ECS::Entity> loot = w.pool<Combat::Loot>().entities();
      ASSERT_EQ(loot.size(), 1u) << c.what;
      EXPECT_EQ(loot[0].get<Combat::Loot>(), (Combat::Loot{c.d, 0})) << c.what;
      // The check on a surviving target wants the pool of loot empty, so this piece must not last
      // into the next case.
      loot[0].destroy();
    }
    // The next pass puts a new attacker on the same cell.
    attacker.destroy();
    target.destroy();
  }
}

// A stun on a target stunned already keeps one tag; the wound still lands.
TEST_F(Attack, AStunOnAStunnedTargetKeepsOneTag) {
  // Poison arrows are the only ammunition here, so the stun is used although the target gains
  // nothing from it; in the table another kind was at hand.
  const ECS::Entity attacker = fighter(0, 0, {{bow, 1}, {poison_arrows, 2}});
  const ECS::Entity target = enemy(2, 0, 3);
  target.add(Combat::Stunned{});
  // A draw of 0.0 lies under the bow's 0.6, so the shot hits.
  test::ScriptedRandom random(float_draw(0.0));
  Combat::resolve_attack(attacker, target);
  EXPECT_EQ(new_log(),
            (Lines{"Охотник использует Отравленные стрелы", "Охотник попадает в носорога...",
                   "   Носорог ранен", "   Носорог оглушен!"}));
  // The poison arrow's damage of 1 takes the health from 3 to 2.
  EXPECT_EQ(target.get<Combat::Enemy>().health, 2);
  EXPECT_EQ(w.pool<Combat::Stunned>().count(), 1);
}

}  // namespace

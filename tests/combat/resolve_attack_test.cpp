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

struct Attack : test::BattleTest {
  Attack() : BattleTest(8) {}

  ECS::Entity spear = item("Копье")
                          .add(Launcher{.range = 2, .hit_chance = 0.5, .ammo_type = 1})
                          .add(Ammo{.ammo_type = 1, .damage = 1})
                          .add(AmmoCanMelee{});
  ECS::Entity bow = item("Лук").add(Launcher{.range = 4, .hit_chance = 0.6, .ammo_type = 3});
  ECS::Entity twin_bow =
      item("Такой же лук").add(Launcher{.range = 4, .hit_chance = 0.6, .ammo_type = 3});
  ECS::Entity good_bow =
      item("Хороший лук").add(Launcher{.range = 3, .hit_chance = 0.8, .ammo_type = 3});
  ECS::Entity arrows = item("Стрелы").add(Ammo{.ammo_type = 3, .damage = 2});
  ECS::Entity twin_arrows = item("Такие же стрелы").add(Ammo{.ammo_type = 3, .damage = 2});
  ECS::Entity poison_arrows =
      item("Отравленные стрелы").add(Ammo{.ammo_type = 3, .damage = 1}).add(AmmoStuns{});
  ECS::Entity empty_tube = item("Пустая ракетница");
  ECS::Entity rocket = item("Ракетница")
                           .add(Launcher{.range = 6, .hit_chance = 0.7, .ammo_type = 5})
                           .add(Ammo{.ammo_type = 5, .damage = 3})
                           .add(AmmoHitsUFO{})
                           .add(AmmoCharge{})
                           .add(AmmoTransform{.spent_item = empty_tube});
  ECS::Entity flat_blaster = item("Разряженный бластер");
  ECS::Entity blaster = item("Бластер")
                            .add(Launcher{.range = 3, .hit_chance = 0.9, .ammo_type = 4})
                            .add(Ammo{.ammo_type = 4, .damage = 2})
                            .add(AmmoCharge{})
                            .add(AmmoTransform{.spent_item = flat_blaster});
  ECS::Entity sling = item("Праща")
                          .add(Launcher{.range = 3, .hit_chance = 0.5, .ammo_type = 2})
                          .add(Ammo{.ammo_type = 2, .damage = 1})
                          .add(AmmoInfinite{});
  ECS::Entity grenade = item("Граната").add(Ammo{.ammo_type = 2, .damage = 3});
  ECS::Entity wolf_item = item("Волчонок");
  ECS::Entity economy = w.new_entity().add(ResearchEconomy{});
};

// The attacker stands on (0, 0), the target on (d, 0).
TEST_F(Attack, WeaponAmmunitionUseHitAndOutcomeFollowTheRulesWithTheirDraws) {
  struct Case {
    const char* what;
    std::vector<ItemStack> items;
    bool by_wolf;
    int32_t d;
    int32_t health;
    bool flies;
    bool stunned;
    bool economy_known;
    std::vector<uint32_t> draws;
    Lines log;
    std::vector<ItemStack> items_after;
    std::optional<int32_t> health_after;  // nothing: killed
    bool stunned_after;
  };
  const std::vector<Case> cases = {
      {"a club hits under 0.4",
       {},
       false,
       1,
       2,
       false,
       false,
       false,
       float_draw(0.39),
       {"Охотник бьет дубиной", "Охотник попадает в носорога...", "   Носорог ранен"},
       {},
       1,
       false},
      {"a club misses over 0.4",
       {},
       false,
       1,
       2,
       false,
       false,
       false,
       float_draw(0.41),
       {"Охотник бьет дубиной", "Охотник промахивается"},
       {},
       2,
       false},
      {"a wolf bites under 0.75",
       {},
       true,
       1,
       2,
       false,
       false,
       false,
       float_draw(0.74),
       {"Волк кусает и рвет когтями", "Волк попадает в носорога...", "   Носорог ранен"},
       {},
       1,
       false},
      {"a wolf misses a draw of exactly 0.75",
       {},
       true,
       1,
       2,
       false,
       false,
       false,
       float_draw(0.75),
       {"Волк кусает и рвет когтями", "Волк промахивается"},
       {},
       2,
       false},
      {"a bow without arrows: melee",
       {{bow, 1}},
       false,
       1,
       2,
       false,
       false,
       false,
       float_draw(0.5),
       {"Охотник бьет дубиной", "Охотник промахивается"},
       {{bow, 1}},
       2,
       false},
      {"the bow too short: melee",
       {{bow, 1}, {arrows, 2}},
       false,
       5,
       2,
       false,
       false,
       false,
       float_draw(0.5),
       {"Охотник бьет дубиной", "Охотник промахивается"},
       {{bow, 1}, {arrows, 2}},
       2,
       false},
      {"arrows do not fly at flyers",
       {{bow, 1}, {arrows, 2}},
       false,
       2,
       1,
       true,
       false,
       false,
       float_draw(0.5),
       {"Охотник бьет дубиной", "Охотник промахивается"},
       {{bow, 1}, {arrows, 2}},
       1,
       false},
      {"a rocket at a flyer, no economy: used and transformed, no draw for the charge",
       {{rocket, 1}, {bow, 1}},
       false,
       5,
       1,
       true,
       false,
       false,
       float_draw(0.69),
       {"Охотник использует Ракетница", "Охотник попадает в Юфу...", "   Юфа умирает!"},
       {{bow, 1}, {empty_tube, 1}},
       std::nullopt,
       false},
      {"a rocket is not fired at walkers",
       {{rocket, 1}},
       false,
       1,
       2,
       false,
       false,
       false,
       float_draw(0.9),
       {"Охотник бьет дубиной", "Охотник промахивается"},
       {{rocket, 1}},
       2,
       false},
      {"a stun (key 2.5) beats a wound of 2",
       {{bow, 1}, {arrows, 3}, {poison_arrows, 2}},
       false,
       3,
       3,
       false,
       false,
       false,
       float_draw(0.59),
       {"Охотник использует Отравленные стрелы", "Охотник попадает в носорога...",
        "   Носорог ранен", "   Носорог оглушен!"},
       {{bow, 1}, {arrows, 3}, {poison_arrows, 1}},
       2,
       true},
      {"a stunned target: the wound of 2 wins",
       {{bow, 1}, {poison_arrows, 2}, {arrows, 3}},
       false,
       3,
       3,
       false,
       true,
       false,
       float_draw(0.59),
       {"Охотник использует Стрелы", "Охотник попадает в носорога...", "   Носорог ранен"},
       {{bow, 1}, {poison_arrows, 2}, {arrows, 2}},
       1,
       true},
      {"a kill beats a stun",
       {{bow, 1}, {poison_arrows, 1}, {arrows, 1}},
       false,
       3,
       2,
       false,
       false,
       false,
       float_draw(0.0),
       {"Охотник использует Стрелы", "Охотник попадает в носорога...", "   Носорог умирает!"},
       {{bow, 1}, {poison_arrows, 1}},
       std::nullopt,
       false},
      {"a stun that kills does not stun",
       {{bow, 1}, {poison_arrows, 1}},
       false,
       3,
       1,
       false,
       false,
       false,
       float_draw(0.0),
       {"Охотник использует Отравленные стрелы", "Охотник попадает в носорога...",
        "   Носорог умирает!"},
       {{bow, 1}},
       std::nullopt,
       false},
      {"equal keys: the first stack; equal chances: the first bow",
       {{twin_arrows, 2}, {bow, 1}, {arrows, 2}, {twin_bow, 1}},
       false,
       2,
       5,
       false,
       false,
       false,
       float_draw(0.6),  // a draw equal to the chance misses
       {"Охотник использует Такие же стрелы", "Охотник промахивается"},
       {{twin_arrows, 1}, {bow, 1}, {arrows, 2}, {twin_bow, 1}},
       5,
       false},
      {"the surest launcher in reach",
       {{bow, 1}, {good_bow, 1}, {arrows, 2}},
       false,
       3,
       5,
       false,
       false,
       false,
       float_draw(0.79),
       {"Охотник использует Стрелы", "Охотник попадает в носорога...", "   Носорог ранен"},
       {{bow, 1}, {good_bow, 1}, {arrows, 1}},
       3,
       false},
      {"the surer launcher out of reach",
       {{bow, 1}, {good_bow, 1}, {arrows, 2}},
       false,
       4,
       5,
       false,
       false,
       false,
       float_draw(0.6),
       {"Охотник использует Стрелы", "Охотник промахивается"},
       {{bow, 1}, {good_bow, 1}, {arrows, 1}},
       5,
       false},
      {"a spear struck point-blank stays",
       {{spear, 2}},
       false,
       1,
       3,
       false,
       false,
       false,
       float_draw(0.49),
       {"Охотник использует Копье", "и бьет им в упор, а не кидает",
        "Охотник попадает в носорога...", "   Носорог ранен"},
       {{spear, 2}},
       2,
       false},
      {"a spear thrown from two cells is used",
       {{spear, 2}},
       false,
       2,
       3,
       false,
       false,
       false,
       float_draw(0.51),
       {"Охотник использует Копье", "Охотник промахивается"},
       {{spear, 1}},
       3,
       false},
      {"the economy keeps a charge under 500",
       {{blaster, 1}},
       false,
       2,
       5,
       false,
       false,
       true,
       draws({{499}, float_draw(0.95)}),
       {"Охотник использует Бластер", "заряд сохраняется благодаря экономии заряда!",
        "Охотник промахивается"},
       {{blaster, 1}},
       5,
       false},
      {"the economy fails at 500",
       {{blaster, 1}},
       false,
       2,
       5,
       false,
       false,
       true,
       draws({{500}, float_draw(0.5)}),
       {"Охотник использует Бластер", "Охотник попадает в носорога...", "   Носорог ранен"},
       {{flat_blaster, 1}},
       3,
       false},
      {"no economy: a charge is used without a draw",
       {{blaster, 2}},
       false,
       2,
       5,
       false,
       false,
       false,
       float_draw(0.95),
       {"Охотник использует Бластер", "Охотник промахивается"},
       {{blaster, 1}, {flat_blaster, 1}},
       5,
       false},
      {"a grenade kills where the sling wounds",
       {{sling, 1}, {grenade, 1}},
       false,
       3,
       3,
       false,
       false,
       false,
       float_draw(0.1),
       {"Охотник использует Граната", "Охотник попадает в носорога...", "   Носорог умирает!"},
       {{sling, 1}},
       std::nullopt,
       false},
      {"the sling's stone is never used up",
       {{sling, 1}, {grenade, 1}},
       false,
       3,
       1,
       false,
       false,
       false,
       float_draw(0.1),
       {"Охотник использует Праща", "Охотник попадает в носорога...", "   Носорог умирает!"},
       {{sling, 1}, {grenade, 1}},
       std::nullopt,
       false},
      {"the harder ammunition of another launcher wins",
       {{sling, 1}, {blaster, 1}},
       false,
       1,
       5,
       false,
       false,
       false,
       float_draw(0.95),
       {"Охотник использует Бластер", "Охотник промахивается"},
       {{sling, 1}, {flat_blaster, 1}},
       5,
       false},
  };
  for (const Case& c : cases) {
    if (c.economy_known) {
      economy.set(ResearchComplete{});
    } else {
      economy.remove_if_present<ResearchComplete>();
    }
    const ECS::Entity attacker = c.by_wolf ? wolf(0, 0, wolf_item) : fighter(0, 0, c.items);
    const ECS::Entity target = c.flies ? flyer(c.d, 0) : enemy(c.d, 0, c.health);
    target.set(Combat::Enemy{.health = c.health, .max_health = 7});
    if (c.stunned) target.add(Combat::Stunned{});
    new_log();
    {
      test::ScriptedRandom random(c.draws);
      Combat::resolve_attack(attacker, target);
      EXPECT_EQ(random.remaining(), 0u) << c.what;
    }
    EXPECT_EQ(new_log(), c.log) << c.what;
    if (!c.by_wolf) {
      EXPECT_EQ(items_of(attacker), c.items_after) << c.what;
    }
    if (c.health_after) {
      EXPECT_EQ(target.get<Combat::Enemy>(), (Combat::Enemy{*c.health_after, 7})) << c.what;
      EXPECT_EQ(target.has<Combat::Stunned>(), c.stunned_after) << c.what;
      EXPECT_TRUE(w.pool<Combat::Loot>().is_empty()) << c.what;
    } else {
      EXPECT_FALSE(target.has<Combat::Unit>()) << c.what;
      EXPECT_FALSE(target.has<Combat::Enemy>()) << c.what;
      const std::vector<ECS::Entity> loot = w.pool<Combat::Loot>().entities();
      ASSERT_EQ(loot.size(), 1u) << c.what;
      EXPECT_EQ(loot[0].get<Combat::Loot>(), (Combat::Loot{c.d, 0})) << c.what;
      loot[0].destroy();
    }
    attacker.destroy();
    target.destroy();
  }
}

// A stun on a target stunned already keeps one tag; the wound still lands.
TEST_F(Attack, AStunOnAStunnedTargetKeepsOneTag) {
  const ECS::Entity attacker = fighter(0, 0, {{bow, 1}, {poison_arrows, 2}});
  const ECS::Entity target = enemy(2, 0, 3);
  target.add(Combat::Stunned{});
  test::ScriptedRandom random(float_draw(0.0));
  Combat::resolve_attack(attacker, target);
  EXPECT_EQ(new_log(),
            (Lines{"Охотник использует Отравленные стрелы", "Охотник попадает в носорога...",
                   "   Носорог ранен", "   Носорог оглушен!"}));
  EXPECT_EQ(target.get<Combat::Enemy>().health, 2);
  EXPECT_EQ(w.pool<Combat::Stunned>().count(), 1);
}

}  // namespace

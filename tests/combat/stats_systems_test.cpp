/*
 * Checks the statistics derived from what a unit carries: attack reach and weapon icon, the
 * separate reach against flyers, and speed with the ability to jump. The attack figures are
 * rebuilt on each pass, so a changed inventory shows at once, whereas the movement figures are
 * made once and then kept. Depending on the rule, a test runs one system on one entity, a tree
 * with a single system, or a whole battle frame.
 */
#include "combat/stats_systems.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/combat/battle_fixture.hpp"

namespace {

using ECS::ItemStack;

struct Stats : test::BattleTest {
  // Weapons as the catalogue has them: what matters is who fires what at whom.
  ECS::Entity spear = item("Копье", 20)
                          .add(Launcher{.range = 2, .hit_chance = 0.5, .ammo_type = 1})
                          .add(Ammo{.ammo_type = 1, .damage = 1})
                          .add(AmmoCanMelee{});
  // The 21 comes back as weapon_icon when this bow is chosen; a -1 there stands for the club.
  ECS::Entity bow = item("Лук", 21).add(Launcher{.range = 4, .hit_chance = 0.6, .ammo_type = 3});
  ECS::Entity long_bow =
      item("Длинный лук", 22).add(Launcher{.range = 5, .hit_chance = 0.6, .ammo_type = 3});
  // A better chance at the same range as the bow. Only the range is compared here, so whichever of
  // the two is carried first wins.
  ECS::Entity other_bow =
      item("Другой лук", 23).add(Launcher{.range = 4, .hit_chance = 0.9, .ammo_type = 3});
  ECS::Entity arrows = item("Стрелы").add(Ammo{.ammo_type = 3, .damage = 1});
  ECS::Entity rocket = item("Ракетница", 24)
                           .add(Launcher{.range = 6, .hit_chance = 0.7, .ammo_type = 5})
                           .add(Ammo{.ammo_type = 5, .damage = 3})
                           .add(AmmoHitsUFO{});
  ECS::Entity horse = item("Лошадь").add(AddSpeed{.speed = 4});
  ECS::Entity boots = item("Сапоги").add(AddSpeed{.speed = 2});
  // The spent item adds speed, but it does not count while the jetpack is unused: the flier below
  // keeps speed 1.
  ECS::Entity jetpack = item("Ранец").add(AllowJump{.spent_item = boots});

  // One pass of the system over `e`.
  void attack_stats(ECS::Entity e) {
    // process() is called directly, so no other system touches the entity in between.
    Combat::GenerateAttackStats system(w);
    system.process(e);
  }
};

TEST_F(Stats, AttackStatsComeFromTheLongestLauncherWithFittingAmmunition) {
  // The two numbers of ground are reach and icon, with {1, -1} for the club; air is empty when
  // nothing carried can be used against flyers.
  struct Case {
    const char* what;
    std::vector<ItemStack> items;
    bool only_melee;
    Combat::AttackStats ground;
    std::optional<int32_t> air;
  };
  // Bow, arrows and long bow give {5, 22}: both bows take ammo_type 3, and 5 is longer than 4. In
  // melee only, the spear drops from reach 2 to 1 but keeps icon 20, because it can strike by
  // hand, while a bow gives way to the club.
  const std::vector<Case> cases = {
      {"nothing carried", {}, false, {1, -1}, std::nullopt},
      {"a bow without arrows", {{bow, 1}}, false, {1, -1}, std::nullopt},
      {"arrows before the bow", {{arrows, 3}, {bow, 1}}, false, {4, 21}, std::nullopt},
      {"the longer bow wins", {{bow, 1}, {arrows, 3}, {long_bow, 1}}, false, {5, 22}, std::nullopt},
      {"equal range: first", {{bow, 1}, {other_bow, 1}, {arrows, 3}}, false, {4, 21}, std::nullopt},
      {"a spear is its own ammunition", {{spear, 2}}, false, {2, 20}, std::nullopt},
      {"a spear in melee only", {{spear, 2}}, true, {1, 20}, std::nullopt},
      {"a bow in melee only", {{bow, 1}, {arrows, 3}}, true, {1, -1}, std::nullopt},
      {"a rocket against flyers only", {{rocket, 1}}, false, {1, -1}, 6},
      {"a rocket and a bow", {{rocket, 1}, {bow, 1}, {arrows, 1}}, false, {4, 21}, 6},
      {"a rocket in melee only", {{rocket, 1}}, true, {1, -1}, std::nullopt},
  };
  for (const Case& c : cases) {
    const ECS::Entity e = fighter(0, 0, c.items);
    if (c.only_melee) e.add(Combat::OnlyMelee{});
    // A reach of 9 is longer than that of any launcher here, so a stale value cannot pass for a
    // computed one.
    e.add(Combat::UFOAttackStats{.range = 9});  // last frame's, rebuilt
    attack_stats(e);
    EXPECT_EQ(e.get<Combat::AttackStats>(), c.ground) << c.what;
    const Combat::UFOAttackStats* air = e.try_get<Combat::UFOAttackStats>();
    // An absent component becomes an empty optional, so one comparison covers both its presence
    // and its reach.
    EXPECT_EQ(air ? std::optional(air->range) : std::nullopt, c.air) << c.what;
    e.destroy();
  }
}

TEST_F(Stats, TheRocketsReachIsGoneOnceItIsFired) {
  const ECS::Entity e = fighter(0, 0, {{rocket, 1}});
  attack_stats(e);
  ASSERT_TRUE(e.has<Combat::UFOAttackStats>());
  // Emptying the list stands in for the shot. The second pass then has to take the component away,
  // since merely not writing it would leave the old reach of 6.
  e.get<Combat::Equip>().items->clear();
  attack_stats(e);
  EXPECT_FALSE(e.has<Combat::UFOAttackStats>());
  EXPECT_EQ(e.get<Combat::AttackStats>(), (Combat::AttackStats{1, -1}));
}

// A member the set-up left off the map still holds its equipment, and so its statistics are
// made like anyone's; the rules that read them look at the field only, so a battle frame
// passes it over, the automatic fighters' included (a frenzy is granted before the placing).
TEST_F(Stats, AMemberOffTheMapIsArmedAndTheBattleFramePassesItOver) {
  const ECS::Entity placed = fighter(1, 1, {{bow, 1}, {arrows, 3}});
  enemy(4, 4, 3);
  // It gets no Unit, which is what being off the map means here. The rocket adds a reach against
  // flyers, so both kinds of attack statistics can be seen to be made.
  const ECS::Entity off_the_map =
      w.new_entity()
          .add(Combat::Equip{
              .items = ECS::Shared(std::vector<ItemStack>{{bow, 1}, {arrows, 3}, {rocket, 1}})})
          .add(Combat::AutoMove{});
  frame();
  EXPECT_EQ(off_the_map.get<Combat::AttackStats>(), (Combat::AttackStats{4, 21}));
  EXPECT_EQ(off_the_map.get<Combat::UFOAttackStats>().range, 6);
  // Movement statistics, unlike the attack ones, are not made for a member without a place on the
  // field.
  EXPECT_FALSE(off_the_map.has<Combat::MoveStats>());
  EXPECT_FALSE(off_the_map.has<Combat::Unit>());
  EXPECT_EQ(placed.get<Combat::AttackStats>(), (Combat::AttackStats{4, 21}));
  EXPECT_EQ(actions(placed), 1);
}

TEST_F(Stats, SpeedIsTheBestOfTheOwnAndTheItemsSpeedsAndItemsGiveTheJump) {
  // Boots of 2 and a horse of 4 give 4: the best speed counts, not the sum and not the first one
  // carried.
  const ECS::Entity hunter = fighter(0, 0, {{boots, 1}, {horse, 1}});
  const ECS::Entity child = fighter(1, 0, {{boots, 1}});
  child.add(Combat::Civilian{.group = 0});
  const ECS::Entity elder = fighter(2, 0);
  elder.add(Combat::Civilian{.group = 2});
  const ECS::Entity flier = fighter(3, 0, {{jetpack, 1}});
  const ECS::Entity pet = wolf(4, 0, item("Волчонок"));
  const ECS::Entity ufo = flyer(5, 5);

  ECS::Systems tree(w);
  tree.add<Combat::GenerateMoveStats>();
  tree.init();
  tree.execute();

  EXPECT_EQ(hunter.get<Combat::MoveStats>(), (Combat::MoveStats{4, false}));
  EXPECT_EQ(child.get<Combat::MoveStats>(), (Combat::MoveStats{2, false}));
  EXPECT_EQ(elder.get<Combat::MoveStats>(), (Combat::MoveStats{1, false}));
  EXPECT_EQ(flier.get<Combat::MoveStats>(), (Combat::MoveStats{1, true}));
  EXPECT_EQ(pet.get<Combat::MoveStats>(), (Combat::MoveStats{2, false}));
  EXPECT_FALSE(ufo.has<Combat::MoveStats>());

  // Made once: a later frame leaves what a unit has.
  hunter.set(Combat::MoveStats{1, true});
  // The planted {1, true} differs from the {4, false} that the items would give, so a second
  // computation would show.
  tree.execute();
  EXPECT_EQ(hunter.get<Combat::MoveStats>(), (Combat::MoveStats{1, true}));
}

}  // namespace

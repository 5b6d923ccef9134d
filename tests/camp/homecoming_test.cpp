// Who counts as come home from a battle, and what they bring.

#include "camp/homecoming.hpp"

#include <gtest/gtest.h>

#include "ecs/world.hpp"

namespace {

using Management::Homecoming;

// A member is a hunter unless something says otherwise: `Civilian` moves it to its group, and
// `Wolf` keeps it out of the people altogether. Loot is counted apart from that, from `Warrior`,
// so a hunter never placed on the map comes home with 0.
TEST(HomecomingTest, EachMemberCountsByWhatItIs) {
  ECS::World w;
  const ECS::Entity bone = w.new_entity().add(LootItem{.name = "кость"});
  const struct {
    const char* what;
    bool warrior;  // placed on the map, with two loot pieces picked up
    bool wolf;
    int32_t civilian_group;  // -1 for none
    Homecoming back;
    int32_t bones;  // the wolf's item given back
  } cases[] = {
      {"a hunter", true, false, -1, {.hunters = 1, .loot = 2}, 0},
      {"a hunter never placed", false, false, -1, {.hunters = 1}, 0},
      {"a child", true, false, Management::kChildren, {.children = 1, .loot = 2}, 0},
      {"an elder", true, false, Management::kElders, {.elders = 1, .loot = 2}, 0},
      {"a wolf", true, true, -1, {.loot = 2}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Carries no equipment, so a bone in `items` can only be the wolf's own item.
    const ECS::Entity member = w.new_entity().add(Combat::Equip{});
    if (c.warrior) member.add(Combat::Warrior{.actions_left = 1, .loot_carried = 2});
    if (c.wolf) member.add(Combat::Wolf{.item = bone});
    // Group numbers start at 0, which is why -1 stands for none and the test is `>= 0`.
    if (c.civilian_group >= 0) member.add(Combat::Civilian{.group = c.civilian_group});
    // Fresh for each case, so the expected numbers are what one member brings.
    ECS::CountMap items;
    Homecoming back;
    Management::come_home(member, items, back);
    EXPECT_EQ(back.hunters, c.back.hunters);
    EXPECT_EQ(back.children, c.back.children);
    EXPECT_EQ(back.elders, c.back.elders);
    EXPECT_EQ(back.loot, c.back.loot);
    EXPECT_EQ(items.get(bone), c.bones);
    member.destroy();
  }
}

TEST(HomecomingTest, EquipmentComesBackStackByStackInOrder) {
  ECS::World w;
  const ECS::Entity spear = w.new_entity().add(LootItem{.name = "копье"});
  const ECS::Entity arrow = w.new_entity().add(LootItem{.name = "стрела"});
  // Arrows lie in two stacks with the spear between them, to show that stacks of one kind are
  // merged.
  const ECS::Entity fighter = w.new_entity().add(Combat::Equip{
      .items = ECS::Shared(std::vector<ECS::ItemStack>{{arrow, 10}, {spear, 1}, {arrow, 3}})});
  ECS::CountMap items;
  items.add(spear, 2);
  Management::return_equipment(fighter, items);
  std::vector<std::pair<ECS::Entity, int32_t>> entries(items.begin(), items.end());
  // The spear was stored first and keeps its place, 2 + 1 = 3. Arrows enter behind it with the
  // first stack, and the last stack only raises their count, 10 + 3 = 13.
  EXPECT_EQ(entries, (std::vector<std::pair<ECS::Entity, int32_t>>{{spear, 3}, {arrow, 13}}));
  // Someone who carries nothing brings nothing.
  Management::return_equipment(w.new_entity().add(LootItem{}), items);
  // That entity has no `Equip` at all, so the missing component is accepted, not just an empty
  // list.
  EXPECT_EQ(items.get(arrow), 13);
}

}  // namespace

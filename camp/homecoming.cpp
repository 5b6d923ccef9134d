/*
 * Sorts returning members into counts and items. Neither function changes the member, so a second
 * call for the same one counts it, or its equipment, twice.
 */
#include "camp/homecoming.hpp"

#include "ecs/checked.hpp"
#include "ecs/world.hpp"

namespace Management {

void come_home(ECS::Entity member, ECS::CountMap& items, Homecoming& back) {
  if (const Combat::Wolf* wolf = member.try_get<Combat::Wolf>()) {
    items.add(wolf->item, 1);
  } else if (const Combat::Civilian* civilian = member.try_get<Combat::Civilian>()) {
    // Every civilian group other than `kChildren` counts as elders.
    int32_t& group = civilian->group == kChildren ? back.children : back.elders;
    group = ECS::add32(group, 1);
  } else {
    // Neither wolf nor civilian means a hunter, with or without a `Warrior`.
    back.hunters = ECS::add32(back.hunters, 1);
  }
  // A member never placed on the map picked nothing up.
  if (const Combat::Warrior* warrior = member.try_get<Combat::Warrior>()) {
    back.loot = ECS::add32(back.loot, warrior->loot_carried);
  }
}

void return_equipment(ECS::Entity member, ECS::CountMap& items) {
  if (const Combat::Equip* equip = member.try_get<Combat::Equip>()) {
    for (const ECS::ItemStack& stack : *equip->items) items.add(stack.item, stack.count);
  }
}

}  // namespace Management

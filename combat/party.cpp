/*
 * Readies the tribe's fighters, puts them on the map and returns the wolves that found no cell to
 * their item stacks. prepare_fighters has to run before Party::place, because the DoubleSpeed it
 * grants decides the actions set there. Party::place in turn sets placed_, where
 * send_unplaced_wolves_home begins; before it, every wolf would count as unplaced.
 */
#include "combat/party.hpp"

#include "ecs/components/camp.hpp"
#include "ecs/components/equipment.hpp"
#include "ecs/components/items.hpp"
#include "ecs/components/units.hpp"
#include "ecs/world.hpp"

namespace Combat {

const Figure& tribe_figure(ECS::Entity member) {
  const bool woman = member.has<IsWoman>();
  if (const Civilian* civilian = member.try_get<Civilian>()) {
    if (civilian->group == Management::kChildren) return woman ? kGirlFigure : kBoyFigure;
    return woman ? kOldWomanFigure : kOldManFigure;
  }
  if (member.has<Wolf>()) return kWolfFigure;
  return woman ? kHuntressFigure : kHunterFigure;
}

void Party::place(const MapData& map, const Zone& zone) {
  // place_group stops at the first member without room, so the placed ones are the front of
  // members_: if it returns 3 for 5 members, indexes 3 and 4 are off the map.
  placed_ =
      static_cast<std::size_t>(place_group(*map.units, size(), zone, [&](int32_t i, ECS::v2i cell) {
        const ECS::Entity member = members_[static_cast<std::size_t>(i)];
        member.add(unit_at(tribe_figure(member), cell));
        member.add(Warrior{.actions_left = member.has<DoubleSpeed>() ? 2 : 1, .loot_carried = 0});
        put_walker(map, member, cell);
      }));
}

void Party::send_unplaced_wolves_home(ECS::CountMap& store) {
  for (std::size_t i = placed_; i < members_.size(); ++i) {
    const ECS::Entity member = members_[i];
    if (const Wolf* wolf = member.try_get<Wolf>()) {
      store.add(wolf->item, 1);
      member.destroy();
    }
  }
}

ECS::Entity make_wolf(ECS::World& world, ECS::Entity item) {
  const ECS::Entity wolf = world.new_entity();
  wolf.add(Wolf{.item = item});
  wolf.add(AttackStats{.range = 1, .weapon_icon = AttackStats::kNoWeapon});
  return wolf;
}

Party prepare_fighters(ECS::World& world) {
  Party party;
  // Held back until every fighter is in the party: members are placed in order, so wolves are the
  // first to go without a cell.
  std::vector<ECS::Entity> wolves;
  for (const ECS::Entity fighter : world.pool<Equip>().entities()) {
    party.add(fighter);
    std::vector<ECS::ItemStack>& items = *fighter.get<Equip>().items;
    // Kept stacks slide down over removed ones; kept never passes i, so no unread stack is
    // overwritten.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const ECS::ItemStack stack = items[i];
      if (stack.item.has<CreateWolf>()) {
        for (int32_t n = 0; n < stack.count; ++n) wolves.push_back(make_wolf(world, stack.item));
      } else if (stack.item.has<GrantsDoubleSpeed>() && !fighter.has<DoubleSpeed>()) {
        fighter.add(DoubleSpeed{});
        if (stack.item.has<GrantsAutoMove>() && !fighter.has<AutoMove>()) fighter.add(AutoMove{});
        if (stack.item.has<GrantsOnlyMelee>() && !fighter.has<OnlyMelee>()) {
          fighter.add(OnlyMelee{});
        }
      } else {
        items[kept++] = stack;
      }
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
  }
  for (const ECS::Entity wolf : wolves) party.add(wolf);
  return party;
}

}  // namespace Combat

/*
 * Answers what carried items can do and spends them, with one fit test, ammo_fits, behind the
 * search of a whole list.
 */
#include "combat/item_use.hpp"

#include <algorithm>

#include "camp/research_effects.hpp"
#include "ecs/checked.hpp"
#include "ecs/world.hpp"

namespace Combat {

bool ammo_fits(ECS::Entity item, int32_t ammo_type, bool at_flyer, bool only_melee) {
  const Ammo* ammo = item.try_get<Ammo>();
  return ammo && ammo->ammo_type == ammo_type && item.has<AmmoHitsUFO>() == at_flyer &&
         (!only_melee || item.has<AmmoCanMelee>());
}

// An empty list gives false, and the search stops at the first stack that fits.
bool carries_ammo_for(const std::vector<ECS::ItemStack>& items, int32_t ammo_type, bool at_flyer,
                      bool only_melee) {
  return std::any_of(items.begin(), items.end(), [&](const ECS::ItemStack& s) {
    return ammo_fits(s.item, ammo_type, at_flyer, only_melee);
  });
}

// Erasing shifts later stacks down, so indices held by a caller may go stale: using index 0 of {A
// x1, B x2} with spent C leaves {B x2, C x1}.
void use_one_unit(std::vector<ECS::ItemStack>& items, std::size_t index, ECS::MaybeEntity spent) {
  ECS::ItemStack& stack = ECS::checked_at(items, static_cast<int64_t>(index));
  if (stack.count > 1) {
    --stack.count;
  } else {
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
  }
  if (spent) items.push_back({.item = *spent, .count = 1});
}

bool charge_economy_known(const ECS::World& world) {
  return research_in_force<ResearchEconomy>(world);
}

}  // namespace Combat

#include "combat/stats_systems.hpp"

#include <algorithm>
#include <vector>

#include "combat/item_use.hpp"
#include "ecs/world.hpp"

namespace Combat {

namespace {

constexpr int32_t kWalkingSpeed = 1;
constexpr int32_t kRunningSpeed = 2;  // wolves and children
constexpr int32_t kChildGroup = 0;

// The launcher of greatest range among the stacks that can fire at the target kind, the
// first one of that range; nothing when none can.
const ECS::ItemStack* longest_launcher(const std::vector<ECS::ItemStack>& items, bool at_flyer,
                                       bool only_melee) {
  const ECS::ItemStack* best = nullptr;
  int32_t best_range = 0;
  for (const ECS::ItemStack& s : items) {
    const Launcher* launcher = s.item.try_get<Launcher>();
    if (!launcher || !carries_ammo_for(items, launcher->ammo_type, at_flyer, only_melee)) continue;
    if (!best || launcher->range > best_range) {
      best = &s;
      best_range = launcher->range;
    }
  }
  return best;
}

}  // namespace

MoveStats move_stats_for(ECS::Entity e) {
  const Civilian* civilian = e.try_get<Civilian>();
  const bool runs = e.has<Wolf>() || (civilian && civilian->group == kChildGroup);
  MoveStats stats{.range = runs ? kRunningSpeed : kWalkingSpeed, .can_jump = false};
  if (const Equip* equip = e.try_get<Equip>()) {
    for (const ECS::ItemStack& s : *equip->items) {
      if (const AddSpeed* speed = s.item.try_get<AddSpeed>()) {
        stats.range = std::max(stats.range, speed->speed);
      }
      if (s.item.has<AllowJump>()) stats.can_jump = true;
    }
  }
  return stats;
}

std::optional<ECS::Filter> GenerateMoveStats::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Unit>(world)
      .exclude<Combat::MoveStats>()
      .exclude<Combat::Flying>();
}

void GenerateMoveStats::process(ECS::Entity e) { e.add(move_stats_for(e)); }

std::optional<ECS::Filter> GenerateAttackStats::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Equip>(world);
}

// Rebuilt from the equipment every frame, so a weapon used up or transformed by an attack
// changes the reach from the next frame on. A fighter who may only strike in melee keeps
// the weapon's picture but reaches the next cells only; against flyers the range stands.
// A member the set-up left off the map gets them too; nothing reads them off the map (only
// units on the field attack, are selected or act by themselves).
void GenerateAttackStats::process(ECS::Entity e) {
  e.remove_if_present<AttackStats>();
  e.remove_if_present<UFOAttackStats>();
  const std::vector<ECS::ItemStack>& items = *e.get<Equip>().items;
  const bool only_melee = e.has<OnlyMelee>();

  AttackStats ground{.range = 1, .weapon_icon = AttackStats::kNoWeapon};
  if (const ECS::ItemStack* s = longest_launcher(items, false, only_melee)) {
    ground.range = only_melee ? 1 : s->item.get<Launcher>().range;
    ground.weapon_icon = s->item.get<LootItem>().icon;
  }
  e.add(ground);

  if (const ECS::ItemStack* s = longest_launcher(items, true, only_melee)) {
    e.add(UFOAttackStats{.range = s->item.get<Launcher>().range});
  }
}

}  // namespace Combat

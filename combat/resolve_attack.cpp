#include "combat/resolve_attack.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "combat/action_rules.hpp"
#include "combat/item_use.hpp"
#include "ecs/checked.hpp"
#include "ecs/world.hpp"
#include "shell/event_log.hpp"
#include "shell/random.hpp"

namespace Combat {

namespace {

constexpr double kWolfBiteChance = 0.75;
constexpr double kClubChance = 0.4;
constexpr int32_t kMeleeDamage = 1;
// Ammunition that can be struck with is not thrown at the next cells.
constexpr int32_t kThrowDistance = 2;

// What the attack is made with: the stack indices of the launcher and the ammunition, or
// neither in melee.
struct Weapon {
  std::size_t launcher = 0;
  std::size_t ammo = 0;
};

// The launchers that reach `distance` and have ammunition for the target, in list order.
std::vector<std::size_t> usable_launchers(const std::vector<ECS::ItemStack>& items,
                                          int32_t distance, bool at_flyer, bool only_melee) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Launcher* launcher = items[i].item.try_get<Launcher>();
    if (launcher && launcher->range >= distance &&
        carries_ammo_for(items, launcher->ammo_type, at_flyer, only_melee)) {
      out.push_back(i);
    }
  }
  return out;
}

// How good ammunition `item` is against the target: a kill is worth the target's health, a
// stun of a target it would not kill just under that, any other wound its damage. So a
// killing shot wins over a stun, and a stun over a wound that does not kill.
double ammo_key(ECS::Entity item, int32_t health, bool target_stunned) {
  const int32_t damage = item.get<Ammo>().damage;
  if (item.has<AmmoStuns>() && !target_stunned && damage < health) return health - 0.5;
  return std::min(health, damage);
}

std::optional<Weapon> choose_weapon(const std::vector<ECS::ItemStack>& items, int32_t distance,
                                    ECS::Entity target, bool only_melee) {
  const bool at_flyer = target.has<Flying>();
  const std::vector<std::size_t> launchers =
      usable_launchers(items, distance, at_flyer, only_melee);
  if (launchers.empty()) return std::nullopt;
  auto fired_by = [&](std::size_t launcher, ECS::Entity ammo) {
    return ammo_fits(ammo, items[launcher].item.get<Launcher>().ammo_type, at_flyer, only_melee);
  };

  const int32_t health = target.get<Enemy>().health;
  const bool stunned = target.has<Stunned>();
  std::optional<std::size_t> ammo;
  double best_key = 0.0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool candidate = std::any_of(launchers.begin(), launchers.end(),
                                       [&](std::size_t l) { return fired_by(l, items[i].item); });
    if (!candidate) continue;
    const double key = ammo_key(items[i].item, health, stunned);
    if (!ammo || key > best_key) {
      ammo = i;
      best_key = key;
    }
  }

  std::optional<std::size_t> launcher;
  double best_chance = 0.0;
  for (std::size_t l : launchers) {
    if (!fired_by(l, items[*ammo].item)) continue;
    const double chance = items[l].item.get<Launcher>().hit_chance;
    if (!launcher || chance > best_chance) {
      launcher = l;
      best_chance = chance;
    }
  }
  return Weapon{.launcher = *launcher, .ammo = *ammo};
}

}  // namespace

void resolve_attack(ECS::Entity attacker, ECS::Entity target) {
  const ECS::World& world = *attacker.world;
  const Log& log = world.get<Log>();
  const std::string name = attacker.get<Unit>().name;
  const int32_t distance = chebyshev_distance(attacker, target);
  const Equip* equip = attacker.try_get<Equip>();
  std::optional<Weapon> weapon;
  if (equip) weapon = choose_weapon(*equip->items, distance, target, attacker.has<OnlyMelee>());

  double chance = 0.0;
  int32_t damage = 0;
  bool stuns = false;
  if (!weapon) {
    const bool wolf = attacker.has<Wolf>();
    chance = wolf ? kWolfBiteChance : kClubChance;
    damage = kMeleeDamage;
    Log::add(log, name + (wolf ? " кусает и рвет когтями" : " бьет дубиной"));
  } else {
    std::vector<ECS::ItemStack>& items = *equip->items;
    const ECS::Entity ammo = items[weapon->ammo].item;
    chance = items[weapon->launcher].item.get<Launcher>().hit_chance;
    damage = ammo.get<Ammo>().damage;
    stuns = ammo.has<AmmoStuns>();

    // Taken first: using the ammunition up may remove its stack from the list.
    const std::string ammo_name = ammo.get<LootItem>().name;
    const char* extra = nullptr;
    if (ammo.has<AmmoInfinite>()) {
      // never used up
    } else if (distance < kThrowDistance && ammo.has<AmmoCanMelee>()) {
      extra = "и бьет им в упор, а не кидает";
    } else if (ammo.has<AmmoCharge>() && charge_economy_known(world) &&
               chance_per_mille(kChargeKeptPerMille)) {
      extra = kChargeKeptText;
    } else {
      const AmmoTransform* transform = ammo.try_get<AmmoTransform>();
      use_one_unit(items, weapon->ammo,
                   transform ? ECS::MaybeEntity(transform->spent_item) : std::nullopt);
    }
    Log::add(log, name + " использует " + ammo_name);
    if (extra) Log::add(log, extra);
  }

  if (!(chance > rand_float())) {
    Log::add(log, name + " промахивается");
    return;
  }
  const Unit target_unit = target.get<Unit>();
  Log::add(log, name + " попадает в " + target_unit.name_accusative + "...");
  const Enemy enemy = target.get<Enemy>();
  if (enemy.health > damage) {
    Log::add(log, "   " + target_unit.name + " ранен");
    target.set(Enemy{.health = ECS::sub32(enemy.health, damage), .max_health = enemy.max_health});
    if (stuns) {
      target.set(Stunned{});
      Log::add(log, "   " + target_unit.name + " оглушен!");
    }
    return;
  }
  Log::add(log, "   " + target_unit.name + " умирает!");
  target.destroy();
  attacker.world->new_entity().add(Loot{.x = target_unit.x, .y = target_unit.y});
}

}  // namespace Combat

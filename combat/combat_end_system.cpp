#include "combat/combat_end_system.hpp"

#include "combat/battle_finish.hpp"
#include "ecs/components/scenarios.hpp"
#include "ecs/world.hpp"
#include "shell/event_log.hpp"

namespace Combat {

namespace {

// Whether every enemy that still matters is gone: in the camp's defence every one of them,
// elsewhere the flyers need not be beaten.
bool enemies_beaten(ECS::World& world) {
  if (world.get<CombatResults>().scenario == kRaidBattle) return world.pool<Enemy>().is_empty();
  bool beaten = true;
  world.pool<Enemy>().each([&](ECS::Entity e) { beaten = beaten && e.has<Flying>(); });
  return beaten;
}

}  // namespace

void CheckCombatEnd::execute() {
  // Wolves alone do not keep a battle going.
  bool tribe_left = false;
  world().pool<Warrior>().each([&](ECS::Entity e) { tribe_left = tribe_left || !e.has<Wolf>(); });
  if (!tribe_left) {
    finish_battle(world(), false);
  } else if (enemies_beaten(world())) {
    Log::add(world().get<Log>(), "Бой закончился победой");
    finish_battle(world(), true);
  }
}

}  // namespace Combat

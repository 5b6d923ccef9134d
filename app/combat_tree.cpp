/*
 * Fixes the order of a battle pass: statistics and caches come before the drawing, AI and input
 * systems, and the check for the battle's end comes after them.
 */
#include "app/combat_tree.hpp"

#include "combat/ai_system.hpp"
#include "combat/attacker_systems.hpp"
#include "combat/battle_hud.hpp"
#include "combat/combat_end_system.hpp"
#include "combat/map_caches.hpp"
#include "combat/map_view.hpp"
#include "combat/stats_systems.hpp"
#include "combat/turn_systems.hpp"
#include "ecs/world.hpp"

namespace Combat {

AllSystems::AllSystems(ECS::World& world) : GatedSystems(world, RunsWhen::InBattle) {
  add<GenerateMoveStats>().add<CacheUnits>().add<CacheLoot>().add<CacheAttacks>();
  // Removed right after its one reader here, so a DeferredEndTurn set later in the pass waits for
  // the next one.
  add<ProcessDeferredEndTurn>().add(ECS::RemoveAllOf::of<DeferredEndTurn>(world));
  add<GenerateAttackStats>();
  add<RenderMap>().add<RenderLoot>().add<RenderUnits>().add<RenderCanAttack>();
  add<RenderAttacks>();
  add<ProcessAI>().add<ProcessKeys>().add<ProcessClicks>().add<RenderHUD>();
  add<MoveAttackers>().add<ProcessShields>().add<NextTurnActivate>();
  add<CheckCombatEnd>();
  add(ECS::RemoveAllOf::of<CellClick>(world)).add(ECS::RemoveAllOf::of<EndTurn>(world));
}

}  // namespace Combat

#include "combat/stats_systems.hpp"

#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

namespace Combat {

std::optional<ECS::Filter> GenerateMoveStats::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Unit>(world)
      .exclude<Combat::MoveStats>()
      .exclude<Combat::Flying>();
}

void GenerateMoveStats::process(ECS::Entity) {}

std::optional<ECS::Filter> GenerateAttackStats::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Equip>(world).of<Combat::Unit>();
}

void GenerateAttackStats::process(ECS::Entity) {}

}  // namespace Combat

#include "combat/attacker_systems.hpp"

#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

namespace Combat {

std::optional<ECS::Filter> MoveAttackers::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::EndTurn>(world);
}

void MoveAttackers::process(ECS::Entity) {}

std::optional<ECS::Filter> ProcessShields::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::EndTurn>(world);
}

void ProcessShields::process(ECS::Entity) {}

}  // namespace Combat

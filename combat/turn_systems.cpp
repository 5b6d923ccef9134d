#include "combat/turn_systems.hpp"

#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

namespace Combat {

std::optional<ECS::Filter> ProcessDeferredEndTurn::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::DeferredEndTurn>(world);
}

void ProcessDeferredEndTurn::process(ECS::Entity e) { e.add(EndTurn{}); }

void ProcessKeys::execute() {}

std::optional<ECS::Filter> ProcessClicks::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::CellClick>(world);
}

void ProcessClicks::process(ECS::Entity) {}

std::optional<ECS::Filter> NextTurnActivate::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::EndTurn>(world);
}

void NextTurnActivate::process(ECS::Entity) {}

}  // namespace Combat

#include "camp/new_game_systems.hpp"

#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

namespace Management {

std::optional<ECS::Filter> StartNewGame::filter(ECS::World& world) {
  return ECS::Filter::of<NewGame>(world);
}

void StartNewGame::preprocess() {}

void StartNewGame::process(ECS::Entity) {}

std::optional<ECS::Filter> ProcessDebugMode::filter(ECS::World& world) {
  return ECS::Filter::of<NewGame>(world);
}

void ProcessDebugMode::process(ECS::Entity) {}

std::optional<ECS::Filter> CountFood::filter(ECS::World& world) {
  return ECS::Filter::of<FoodValue>(world);
}

// The total starts from the free food; `process` adds the store's food to it.
void CountFood::preprocess() {
  const Reserves& reserves = world().get<Reserves>();
  reserves.values->set(ReserveKind::total_food, reserves.values->get(ReserveKind::free_food));
}

void CountFood::process(ECS::Entity) {}

std::optional<ECS::Filter> CalculateTotalWorkpower::filter(ECS::World& world) {
  return ECS::Filter::of<Management::RecalculateTotalWorkpower>(world);
}

void CalculateTotalWorkpower::process(ECS::Entity) {}

}  // namespace Management

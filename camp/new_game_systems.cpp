#include "camp/new_game_systems.hpp"

#include <numeric>

#include "ecs/checked.hpp"
#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "engine/keys.hpp"
#include "shell/constants.hpp"
#include "shell/event_log.hpp"
#include "shell/fonts.hpp"

// A step whose body is empty here is not built yet.

namespace Management {

std::optional<ECS::Filter> StartNewGame::filter(ECS::World& world) {
  return ECS::Filter::of<NewGame>(world);
}

void StartNewGame::preprocess() {
  if (KeyState(Engine::kKeyF10) == Engine::kPressed) world().new_entity().add(NewGame{});
  if (KeyState(Engine::kKeyEscape) == Engine::kPressed) world().new_entity().add(QuitEvent{});
}

// Empties the world and founds the tribe of year one.
void StartNewGame::process(ECS::Entity) {
  ECS::World& w = world();
  const GameConstants& c = constants();
  const std::vector<int32_t>& start = c.start_pop;
  // One year's food for the starting tribe: hunters eat twice.
  const int32_t food =
      ECS::add32(std::accumulate(start.begin(), start.end(), int32_t{0}, ECS::add32),
                 ECS::checked_at(start, 1));
  // A quit asked for in this frame must survive the reset, or the request would be lost.
  const bool quit_requested = !w.pool<QuitEvent>().is_empty();

  w.clear();
  w.set(Log{});
  w.set(CameraPosition{});
  w.new_entity().add(NewGame{});
  Log::add(w.get<Log>(), "Новое племя начинает войну с пришельцами");
  w.set(CurWindow{.window = 0});
  w.set(Population{.total = ECS::Shared(start), .free = ECS::Shared(start)});
  ReserveTable reserves;
  reserves.set(ReserveKind::free_food, food);
  reserves.set(ReserveKind::patience, c.patience);
  w.set(Reserves{.values = ECS::Shared(reserves)});
  w.set(ShowPromo{});
  w.set(Statistics{});
  w.new_entity().add(RecalculateTotalWorkpower{});
  if (quit_requested) w.new_entity().add(QuitEvent{});
}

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

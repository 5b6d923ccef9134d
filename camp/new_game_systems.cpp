#include "camp/new_game_systems.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "ecs/checked.hpp"
#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "engine/keys.hpp"
#include "save/save_game.hpp"
#include "shell/constants.hpp"
#include "shell/event_log.hpp"
#include "shell/fonts.hpp"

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
  w.set(CurWindow{.window = kMenuWindow});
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

// The grants come before the save, so a debug game is on disk complete from its first frame.
// The research is completed without `ResearchJustComplete`: no speed-up and no unlock
// follows, and every entry is complete anyway.
void ProcessDebugMode::process(ECS::Entity) {
  ECS::World& w = world();
  if (constants().debug_mode) {
    w.pool<ResearchArea>().each([](ECS::Entity r) { r.add(ResearchComplete{}); });
    ECS::CountMap& stored = *w.get<LootStored>().stored;
    w.pool<LootItem>().each([&](ECS::Entity item) { stored.add(item, 1); });
  }
  Save::save_game(w);
}

std::optional<ECS::Filter> CountFood::filter(ECS::World& world) {
  return ECS::Filter::of<FoodValue>(world);
}

// The total starts from the free food; `process` adds the store's food to it.
void CountFood::preprocess() {
  const Reserves& reserves = world().get<Reserves>();
  reserves.values->set(ReserveKind::total_food, reserves.values->get(ReserveKind::free_food));
}

void CountFood::process(ECS::Entity kind) { count(kind, kind.get<FoodValue>()); }

void CountFood::process_matches(const ECS::Filter& filter) {
  filter.each<FoodValue>([this](ECS::Entity kind, const FoodValue& value) { count(kind, value); });
}

void CountFood::count(ECS::Entity kind, const FoodValue& value) {
  ECS::World& w = world();
  const int32_t stored = w.get<LootStored>().stored->get(kind);
  const int32_t food = ECS::mul32(value.food, stored);
  w.get<Reserves>().values->add(ReserveKind::total_food, food);
}

std::optional<ECS::Filter> CalculateTotalWorkpower::filter(ECS::World& world) {
  return ECS::Filter::of<Management::RecalculateTotalWorkpower>(world);
}

// Each child can use one tool, so the best tools go first; the tools are only counted, never
// used up. The bonuses are added one unit at a time, as thousandths of a child's work, and
// the sum is cut to whole children's work.
void CalculateTotalWorkpower::process(ECS::Entity) {
  ECS::World& w = world();
  int32_t workers = ECS::checked_at(*w.get<Population>().total, kChildren);
  const ECS::CountMap& stored = *w.get<LootStored>().stored;
  std::vector<ECS::Entity> tools = w.pool<HelpCraft>().entities();
  std::stable_sort(tools.begin(), tools.end(), [](ECS::Entity a, ECS::Entity b) {
    return a.get<HelpCraft>().work_bonus > b.get<HelpCraft>().work_bonus;
  });
  double sum = 0.0;
  for (ECS::Entity tool : tools) {
    const int32_t units = std::min(stored.get(tool), workers);
    const double bonus = tool.get<HelpCraft>().work_bonus / 1000.0;
    for (int32_t i = 0; i < units; ++i) sum += bonus;
    if (units > 0) workers -= units;
  }
  w.get<Reserves>().values->set(ReserveKind::child_work_bonus,
                                ECS::to_i32(static_cast<int64_t>(std::trunc(sum))));
}

}  // namespace Management

// One yearly turn (the year itself and the research of the year) on a large late-game tribe:
// every research done, a full store, thousands of members. Reported as us_per_turn.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "camp/item_systems.hpp"
#include "camp/new_game_systems.hpp"
#include "camp/research_systems.hpp"
#include "camp/year_systems.hpp"
#include "ecs/world.hpp"
#include "engine/headless.hpp"
#include "shell/constants.hpp"
#include "shell/fonts.hpp"
#include "shell/random.hpp"

namespace {

using Management::ReserveKind;

// The shipped tuning numbers, from the pack beside the build's programs.
GameConstants shipped_constants() {
  const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
  std::ifstream in(build / "resources" / "raw" / "0.yaml", std::ios::binary);
  return parse_constants(std::string(std::istreambuf_iterator<char>(in), {}));
}

const std::vector<int32_t> kTribe = {3000, 1500, 800};
constexpr int32_t kUnitsPerKind = 40;

// A new game's catalogues, with every research complete and the store full.
std::unique_ptr<ECS::World> late_game() {
  auto w = std::make_unique<ECS::World>();
  for (int32_t kind : {NewGame::kKindIndex, Management::NextMonth::kKindIndex,
                       Management::RecalculateTotalWorkpower::kKindIndex,
                       Combat::InitiateScenario::kKindIndex, ResearchJustComplete::kKindIndex}) {
    w->pool_for(kind).mark_remover();
  }
  w->set(Log{});
  w->set(LootStored{});
  const ECS::Entity marker = w->new_entity().add(NewGame{});
  InitResearch(*w).process(marker);
  InitRecipes(*w).process(marker);
  marker.destroy();
  w->pool<ResearchArea>().each([](ECS::Entity r) { r.add(ResearchComplete{}); });
  ECS::CountMap& store = *w->get<LootStored>().stored;
  w->pool<LootItem>().each([&](ECS::Entity item) { store.set(item, kUnitsPerKind); });
  w->set(Management::Statistics{});
  w->set(FireBurning{});
  return w;
}

void BM_YearlyTurn(benchmark::State& state) {
  Engine::Headless::start_fresh();
  font_table().clear();
  create_font_table();
  set_constants(shipped_constants());
  Random::seed(42, 54);
  auto w = late_game();
  const ECS::CountMap full_store = *w->get<LootStored>().stored;
  Management::ScrollMonth year(*w);
  UpdateResearch research(*w);
  for (auto _ : state) {
    state.PauseTiming();
    *w->get<LootStored>().stored = full_store;
    w->set(Management::Population{.total = ECS::Shared(kTribe), .free = ECS::Shared(kTribe)});
    Management::Reserves reserves;
    reserves.values->set(ReserveKind::total_food, 20000);
    reserves.values->set(ReserveKind::patience, 20);
    w->set(reserves);
    const ECS::Entity event = w->new_entity().add(Management::NextMonth{});
    state.ResumeTiming();
    year.process(event);
    research.process(event);
    state.PauseTiming();
    event.destroy();
    w->pool<ResearchJustComplete>().each([](ECS::Entity e) { e.remove<ResearchJustComplete>(); });
    state.ResumeTiming();
  }
  state.counters["us_per_turn"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_YearlyTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

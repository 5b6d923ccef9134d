// One yearly turn (the year itself and the research of the year) on a large late-game tribe:
// every research done, a full store, thousands of members. The figure is the time of one
// turn in microseconds.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "camp/research_systems.hpp"
#include "camp/year_systems.hpp"
#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "shell/constants.hpp"
#include "shell/random.hpp"
#include "tests/support/camp_start.hpp"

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

// A new game's catalogues, with every research complete, the store full and the fire lit.
void make_late_game(ECS::World& w) {
  ECS::Systems tree(w);
  test::add_new_game_systems(tree);
  tree.init();
  w.new_entity().add(NewGame{});
  tree.execute();
  for (int32_t kind : {Management::NextMonth::kKindIndex, Combat::InitiateScenario::kKindIndex,
                       ResearchJustComplete::kKindIndex}) {
    w.pool_for(kind).mark_remover();
  }
  w.pool<ResearchArea>().each([](ECS::Entity r) { r.add(ResearchComplete{}); });
  ECS::CountMap& store = *w.get<LootStored>().stored;
  w.pool<LootItem>().each([&](ECS::Entity item) { store.set(item, kUnitsPerKind); });
  w.set(FireBurning{});
}

void BM_YearlyTurn(benchmark::State& state) {
  test::start_camp_services();
  set_constants(shipped_constants());
  Random::seed(42, 54);
  ECS::World w;
  make_late_game(w);
  const ECS::CountMap full_store = *w.get<LootStored>().stored;
  Management::ScrollMonth year(w);
  UpdateResearch research(w);
  for (auto _ : state) {
    state.PauseTiming();
    *w.get<LootStored>().stored = full_store;
    w.set(Management::Population{.total = ECS::Shared(kTribe), .free = ECS::Shared(kTribe)});
    Management::Reserves reserves;
    reserves.values->set(ReserveKind::total_food, 20000);
    reserves.values->set(ReserveKind::patience, 20);
    w.set(reserves);
    const ECS::Entity event = w.new_entity().add(Management::NextMonth{});
    state.ResumeTiming();
    year.process(event);
    research.process(event);
    state.PauseTiming();
    event.destroy();
    w.pool<ResearchJustComplete>().each([](ECS::Entity e) { e.remove<ResearchJustComplete>(); });
    state.ResumeTiming();
  }
}

BENCHMARK(BM_YearlyTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// One yearly turn (the year itself and the research of the year) on a large late-game tribe:
// every research done, a full store, thousands of members. The figure is the time of one
// turn in microseconds.

#include <benchmark/benchmark.h>

#include "bench/late_game.hpp"
#include "ecs/world.hpp"
#include "shell/constants.hpp"
#include "shell/random.hpp"
#include "tests/support/camp_start.hpp"

namespace {

void BM_YearlyTurn(benchmark::State& state) {
  test::start_camp_services();
  set_constants(bench::shipped_constants());
  Random::seed(42, 54);
  ECS::World w;
  bench::make_late_game(w);
  const ECS::CountMap full_store = *w.get<LootStored>().stored;
  bench::YearlyTurn turn(w);
  for (auto _ : state) {
    state.PauseTiming();
    bench::refill(w, full_store);
    const ECS::Entity event = turn.begin();
    state.ResumeTiming();
    turn.run(event);
    state.PauseTiming();
    turn.end(event);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_YearlyTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

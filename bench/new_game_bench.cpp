// One new game: the world emptied and the tribe founded, then the research, item and recipe
// catalogues built, as the head of the camp tree does in the frame of a `NewGame`. The
// figure is the time of one such frame in microseconds.

#include <benchmark/benchmark.h>

#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "tests/support/camp_start.hpp"

namespace {

void BM_NewGameThroughTheCatalogues(benchmark::State& state) {
  test::start_camp_services();
  ECS::World w;
  ECS::Systems tree(w);
  test::add_new_game_systems(tree);
  tree.init();
  for (auto _ : state) {
    w.new_entity().add(NewGame{});
    tree.execute();
    benchmark::DoNotOptimize(w.live_count());
  }
}
BENCHMARK(BM_NewGameThroughTheCatalogues)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// One new game: the world emptied and the tribe founded, then the research, item and recipe
// catalogues built, as the head of the camp tree does in the frame of a `NewGame`. The
// figure is the time of one such frame in microseconds.

#include <benchmark/benchmark.h>

#include "app/constants.hpp"
#include "app/fonts.hpp"
#include "camp/item_systems.hpp"
#include "camp/new_game_systems.hpp"
#include "camp/research_systems.hpp"
#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "engine/headless.hpp"

namespace {

void BM_NewGameThroughTheCatalogues(benchmark::State& state) {
  Engine::Headless::start_fresh();
  font_table().clear();
  create_font_table();
  GameConstants c;
  c.start_pop = {10, 5, 3};
  set_constants(c);
  ECS::World w;
  ECS::Systems tree(w);
  tree.add<Management::StartNewGame>().add<InitResearch>().add<InitRecipes>();
  tree.add(ECS::RemoveAllOf::of<NewGame>(w));
  tree.add(ECS::RemoveAllOf::of<Management::RecalculateTotalWorkpower>(w));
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

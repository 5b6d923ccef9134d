// Saving a world to memory and loading it back, for three worlds: a new game, a late game
// (a hundred years played by a large tribe with every research done and a full store), and
// 1,000 to 100,000 entities with texts, lists and tables, as a long game's catalogue, log
// and battle leave them.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/late_game.hpp"
#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "save/world_file.hpp"
#include "shell/constants.hpp"
#include "shell/random.hpp"
#include "tests/support/camp_start.hpp"

namespace {

using MakeWorld = std::unique_ptr<ECS::World> (*)(int32_t entities);

std::unique_ptr<ECS::World> new_game(int32_t) {
  test::start_camp_services();
  set_constants(bench::shipped_constants());
  Random::seed(42, 54);
  auto w = std::make_unique<ECS::World>();
  ECS::Systems tree(*w);
  test::add_new_game_systems(tree);
  tree.init();
  w->new_entity().add(NewGame{});
  tree.execute();
  return w;
}

std::unique_ptr<ECS::World> late_game(int32_t) {
  test::start_camp_services();
  set_constants(bench::shipped_constants());
  Random::seed(42, 54);
  auto w = std::make_unique<ECS::World>();
  bench::make_late_game(*w);
  const ECS::CountMap full_store = *w->get<LootStored>().stored;
  bench::YearlyTurn turn(*w);
  for (int year = 0; year < 100; ++year) {
    bench::refill(*w, full_store);
    turn.play();
  }
  bench::refill(*w, full_store);
  return w;
}

std::unique_ptr<ECS::World> many_entities(int32_t entities) {
  auto w = std::make_unique<ECS::World>();
  std::vector<ECS::Entity> e;
  for (int32_t i = 0; i < entities; ++i) e.push_back(w->new_entity());
  for (int32_t i = 0; i < entities; ++i) {
    const std::string n = std::to_string(i);
    e[i].add(RenderPosition{double(i), 0.5 * i});
    e[i].add(LootItem{"предмет " + n, "описание предмета номер " + n, i % 6, i % 48});
    if (i % 2 == 0) {
      ECS::RecipeTable inputs, outputs;
      inputs.set(e[(i + 1) % entities], 2);
      inputs.set(e[(i + 7) % entities], 1);
      outputs.set(e[(i + 3) % entities], 1);
      e[i].add(Recipe{"рецепт " + n, "что он делает", i % 10,
                      ECS::Shared<ECS::EntityList>({e[(i + 5) % entities]}),
                      ECS::Shared<ECS::RecipeTable>(std::move(inputs)),
                      ECS::Shared<ECS::RecipeTable>(std::move(outputs))});
    }
    if (i % 4 == 0) {
      e[i].add(ResearchArea{
          "исследование " + n, "длинное описание исследования " + n, 100 + i,
          ECS::Shared<ECS::EntityList>({e[(i + 11) % entities], e[(i + 13) % entities]})});
    }
  }
  return w;
}

void BM_Save(benchmark::State& state, MakeWorld make) {
  auto w = make(static_cast<int32_t>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> image = Save::save(*w);
    bytes = image.size();
    benchmark::DoNotOptimize(image.data());
  }
  state.counters["image_bytes"] = static_cast<double>(bytes);
  state.counters["live_entities"] = w->live_count();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The games load as the game loads them, with every check of a world the game can run; the
// made-up worlds hold too few of the camp's records for those, so they load with the file's
// checks only.
constexpr Save::Loading kGameChecks = Save::Loading::kGame;
constexpr Save::Loading kFileChecks = Save::Loading::kAnyWorld;

// Loading into a world just built, as the game loads at start; building that world and
// dropping it afterwards are not counted.
void BM_Load(benchmark::State& state, MakeWorld make, Save::Loading loading) {
  const std::vector<uint8_t> image = Save::save(*make(static_cast<int32_t>(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<ECS::World>();
    state.ResumeTiming();
    Save::load(*target, image, loading);
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

// Loading into the same world again and again: each load also drops what the last one
// left there.
void BM_Reload(benchmark::State& state, MakeWorld make, Save::Loading loading) {
  const std::vector<uint8_t> image = Save::save(*make(static_cast<int32_t>(state.range(0))));
  ECS::World target;
  for (auto _ : state) {
    Save::load(target, image, loading);
    benchmark::DoNotOptimize(target.live_count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

}  // namespace

BENCHMARK_CAPTURE(BM_Save, new_game, new_game)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Load, new_game, new_game, kGameChecks)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Reload, new_game, new_game, kGameChecks)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save, late_game, late_game)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Load, late_game, late_game, kGameChecks)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Reload, late_game, late_game, kGameChecks)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save, many_entities, many_entities)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Load, many_entities, many_entities, kFileChecks)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Reload, many_entities, many_entities, kFileChecks)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

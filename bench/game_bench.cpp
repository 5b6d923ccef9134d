// The game's frames and its save, on the headless engine with the game's own resource pack:
// a camp frame of the whole root tree, battle frames on maps from 10 x 10 with 10 units to
// 40 x 40 with 400, the automatic fighters' cell scores on the same maps, and the save and
// load of the 20 x 20 battle's world with 40 units. The figures are CPU time per frame or per save.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_systems.hpp"
#include "app/program.hpp"
#include "combat/ai_system.hpp"
#include "combat/battle_map.hpp"
#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "engine/backend.hpp"
#include "engine/headless.hpp"
#include "save/save_game.hpp"
#include "save/world_file.hpp"
#include "shell/pack.hpp"
#include "shell/random.hpp"

namespace {

// A fresh working directory for the game's ./save, removed at the end.
struct TempDir {
  TempDir() : old(std::filesystem::current_path()) {
    std::string dir = (std::filesystem::temp_directory_path() / "tribe_bench_XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) std::abort();
    path = dir;
    std::filesystem::current_path(path);
  }
  ~TempDir() {
    std::filesystem::current_path(old);
    std::filesystem::remove_all(path);
  }
  std::filesystem::path old, path;
};

// The root tree over a world whose new game has been set up in a first frame.
struct Game {
  Game() {
    Engine::use_backend(Engine::Backend::Headless);
    Engine::reset();
    Engine::set_resource_folder(TRIBE_PACK_FOLDER);
    reset_run_services();
    Random::seed(42, 54);
    root = make_root_systems(world);
    root->init();
    Save::mark_new_game(world);
    root->execute();
  }
  TempDir dir;  // the new game saves
  ECS::World world;
  std::unique_ptr<ECS::Systems> root;
};

ECS::Entity item(const ECS::World& w, ItemKey key) { return w.get<LootTable>().items->at(key); }

// A hunt under way on an n x n map: `units` / 2 hunters with a spear, a bow and arrows on
// the left, as many rhinos on the right, each side filling its columns from the map's edge
// inward, some obstacles between them, the exits in column 0, the first hunter selected.
void start_battle(ECS::World& w, int32_t n, int32_t units) {
  Combat::MapData map = Combat::MapData::blank(n);
  for (int32_t i = 0; i < n * n; i += 7) {
    const int32_t x = i % n, y = i / n;
    if (x >= 3 && x < n - 3) {
      map.blocked->at(x, y) = true;
      map.terrain->at(x, y) = Combat::kObstacleTerrain;
    }
  }
  for (int32_t y = 0; y < n; ++y) map.exits->at(0, y) = true;
  // A unit's cell holds no obstacle, as the battle's set-up leaves it.
  const auto place = [&](int32_t x, int32_t y) {
    map.blocked->at(x, y) = false;
    map.terrain->at(x, y) = 0;
  };
  for (int32_t k = 0; k < units / 2; ++k) {
    const int32_t row = k % n, round = k / n;
    const int32_t hx = 1 + k % 2 + 2 * round, rx = n - 1 - k % 3 - 3 * round;
    place(hx, row);
    place(rx, row);
    const ECS::Entity h = w.new_entity();
    h.add(Combat::Equip{.items = ECS::Shared(std::vector<ECS::ItemStack>{
                            {.item = item(w, ItemKey::flint_spear), .count = 1},
                            {.item = item(w, ItemKey::bow), .count = 1},
                            {.item = item(w, ItemKey::flint_arrow), .count = 10}})});
    h.add(Combat::Unit{.picture = Pack::kHunterTile,
                       .name = "Охотник",
                       .name_accusative = "охотника",
                       .x = hx,
                       .y = row});
    h.add(Combat::Warrior{.actions_left = 1, .loot_carried = 0});
    if (k == 0) h.add(Combat::SelectedWarrior{});
    const ECS::Entity r = w.new_entity();
    r.add(Combat::Unit{.picture = Pack::kRhinocerosTile,
                       .name = "Носорог",
                       .name_accusative = "носорога",
                       .x = rx,
                       .y = row});
    r.add(Combat::Enemy{.health = 4, .max_health = 5}).add(Combat::Attacker{});
  }
  w.set(map);
  w.set(Combat::CombatResults{.scenario = Combat::kHuntBattle, .tally = {}});
  w.set(Combat::InCombat{});
}

// The 20 x 20 battle with 40 units that the save's benchmarks write.
void start_big_battle(ECS::World& w) { start_battle(w, 20, 40); }

void BM_CampFrame(benchmark::State& state) {
  Game game;
  for (auto _ : state) game.root->execute();
  state.counters["live entities"] = game.world.live_count();
}
BENCHMARK(BM_CampFrame)->Unit(benchmark::kMicrosecond);

// The battles measured: the map's side and the number of units.
void battle_sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"side", "units"});
  for (const auto& [side, units] : {std::pair{10, 10}, {20, 40}, {40, 160}, {40, 400}}) {
    b->Args({side, units});
  }
}

// A battle frame with no input: the map of side n = range(0) with range(1) units. Nothing
// changes from frame to frame, so every frame does the same work.
void BM_BattleFrame(benchmark::State& state) {
  Game game;
  start_battle(game.world, static_cast<int32_t>(state.range(0)),
               static_cast<int32_t>(state.range(1)));
  game.root->execute();  // the first battle frame makes the units' statistics
  for (auto _ : state) game.root->execute();
  if (!game.world.has<Combat::InCombat>()) state.SkipWithError("the battle ended");
  state.counters["cells"] = static_cast<double>(state.range(0) * state.range(0));
  state.counters["units"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_BattleFrame)->Apply(battle_sizes)->Unit(benchmark::kMicrosecond);

// The automatic fighters' cell scores of one frame on the same battles, read once.
void BM_AutomaticFightersCellScores(benchmark::State& state) {
  Game game;
  start_battle(game.world, static_cast<int32_t>(state.range(0)),
               static_cast<int32_t>(state.range(1)));
  Combat::ProcessAI ai{game.world};
  for (auto _ : state) {
    ai.preprocess();
    benchmark::DoNotOptimize(ai.cell_scores().at(0, 0));
  }
}
BENCHMARK(BM_AutomaticFightersCellScores)->Apply(battle_sizes)->Unit(benchmark::kMicrosecond);

// The image of the world written and read back, in memory.
void BM_SaveAndLoadOfTheBattleWorld(benchmark::State& state) {
  Game game;
  start_big_battle(game.world);
  game.root->execute();
  ECS::World loaded;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> image = Save::save(game.world);
    Save::load(loaded, image);
    bytes = image.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveAndLoadOfTheBattleWorld)->Unit(benchmark::kMicrosecond);

// The same through `./save` on disk, as the game saves and starts.
void BM_SaveGameAndLoadAtStart(benchmark::State& state) {
  Game game;
  start_big_battle(game.world);
  game.root->execute();
  ECS::World loaded;
  for (auto _ : state) {
    Save::save_game(game.world);
    Save::load_at_start(loaded, [](const std::string&) {});
  }
}
BENCHMARK(BM_SaveGameAndLoadAtStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

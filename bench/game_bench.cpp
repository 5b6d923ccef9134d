// The game's frames and its save, on the headless engine with the game's own resource pack:
// a camp frame of the whole root tree, a battle frame on a 20 x 20 map with 40 units, and
// the save and load of that battle's world. The figures are CPU time per frame or per save.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_systems.hpp"
#include "app/program.hpp"
#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "engine/backend.hpp"
#include "engine/headless.hpp"
#include "save/save_game.hpp"
#include "save/world_file.hpp"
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

// A hunt under way on a 20 x 20 map: 20 hunters with a spear, a bow and arrows on the left,
// 20 rhinos on the right, some obstacles, the exits in column 0, the first hunter selected.
void start_big_battle(ECS::World& w) {
  constexpr int32_t n = 20;
  Combat::MapData map = Combat::MapData::blank(n);
  for (int32_t i = 0; i < n * n; i += 7) {
    const int32_t x = i % n, y = i / n;
    if (x >= 3 && x < n - 3) {
      map.blocked->at(x, y) = true;
      map.terrain->at(x, y) = 1;
    }
  }
  for (int32_t y = 0; y < n; ++y) map.exits->at(0, y) = true;
  w.set(map);
  for (int32_t k = 0; k < n; ++k) {
    const ECS::Entity h = w.new_entity();
    h.add(Combat::Equip{.items = ECS::Shared(std::vector<ECS::ItemStack>{
                            {.item = item(w, ItemKey::flint_spear), .count = 1},
                            {.item = item(w, ItemKey::bow), .count = 1},
                            {.item = item(w, ItemKey::flint_arrow), .count = 10}})});
    h.add(Combat::Unit{
        .picture = 0, .name = "Охотник", .name_accusative = "охотника", .x = 1 + k % 2, .y = k});
    h.add(Combat::Warrior{.actions_left = 1, .loot_carried = 0});
    if (k == 0) h.add(Combat::SelectedWarrior{});
    const ECS::Entity r = w.new_entity();
    r.add(Combat::Unit{.picture = 3,
                       .name = "Носорог",
                       .name_accusative = "носорога",
                       .x = n - 1 - k % 3,
                       .y = k});
    r.add(Combat::Enemy{.health = 4, .max_health = 5}).add(Combat::Attacker{});
  }
  w.set(Combat::CombatResults{.scenario = 0, .tally = {}});
  w.set(Combat::InCombat{});
}

void BM_CampFrame(benchmark::State& state) {
  Game game;
  for (auto _ : state) game.root->execute();
  state.counters["live entities"] = game.world.live_count();
}
BENCHMARK(BM_CampFrame)->Unit(benchmark::kMicrosecond);

void BM_BattleFrame20x20With40Units(benchmark::State& state) {
  Game game;
  start_big_battle(game.world);
  game.root->execute();  // the first battle frame makes the units' statistics
  for (auto _ : state) game.root->execute();
  if (!game.world.has<Combat::InCombat>()) state.SkipWithError("the battle ended");
}
BENCHMARK(BM_BattleFrame20x20With40Units)->Unit(benchmark::kMicrosecond);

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

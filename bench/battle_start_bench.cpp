// The set-up of the two largest battles: the attack on the aliens' base with 20 fighters and
// its most defenders, and the aliens' raid on a camp of 400 people. Each figure is the time
// of one `Combat::StartMap`; building the camp before it is not timed.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "combat/battle_start_systems.hpp"
#include "ecs/components/camp.hpp"
#include "ecs/components/equipment.hpp"
#include "ecs/components/items.hpp"
#include "ecs/components/scenarios.hpp"
#include "ecs/components/units.hpp"
#include "ecs/world.hpp"
#include "engine/headless.hpp"
#include "shell/constants.hpp"
#include "shell/fonts.hpp"
#include "shell/random.hpp"

namespace {

void start_shell() {
  Engine::Headless::start_fresh();
  font_table().clear();
  create_font_table();
  GameConstants c;
  c.equip_size = 10;
  set_constants(c);
}

// A camp of the given groups whose store holds `wolves` wolf items, 100 horses and 50 units
// of anti-flyer ammunition; `fighters` fighters carry a stack of spears and a wolf each.
std::unique_ptr<ECS::World> camp(int32_t children, int32_t hunters, int32_t elders,
                                 int32_t fighters, int32_t wolves) {
  auto w = std::make_unique<ECS::World>();
  w->pool<Combat::InitiateScenario>().mark_remover();
  w->set(Log{});
  w->set(LootStored{});
  w->set(Management::Statistics{});
  const std::vector<int32_t> groups{children, hunters, elders};
  w->set(Management::Population{.total = ECS::Shared(groups), .free = ECS::Shared(groups)});
  const ECS::Entity spear = w->new_entity().add(LootItem{.name = "Копье"});
  const ECS::Entity wolf = w->new_entity().add(LootItem{.name = "Волк"}).add(CreateWolf{});
  const ECS::Entity horse = w->new_entity().add(LootItem{.name = "Лошадь"}).add(AddSpeed{3});
  const ECS::Entity sling = w->new_entity().add(LootItem{.name = "Праща"}).add(AmmoHitsUFO{});
  ECS::CountMap& store = *w->get<LootStored>().stored;
  store.add(wolf, wolves);
  store.add(horse, 100);
  store.add(sling, 50);
  for (int32_t i = 0; i < fighters; ++i) {
    const std::vector<ECS::ItemStack> items{{spear, 5}, {wolf, 1}};
    w->new_entity().add(Combat::Equip{.items = ECS::Shared(items)});
  }
  return w;
}

void run_start(benchmark::State& state, int32_t scenario, int32_t level,
               const std::vector<int32_t>& groups, int32_t fighters, int32_t wolves) {
  start_shell();
  Random::Pcg32 generator(12345, 678);
  // The base's enemy counts at their largest (5 flyers, 10 aliens, 5 dinosaurs); the raid
  // draws nothing before its map.
  const std::vector<uint32_t> prefix =
      scenario == Combat::kAlienBattle ? std::vector<uint32_t>{2, 5, 2} : std::vector<uint32_t>{};
  int64_t units = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = camp(groups[0], groups[1], groups[2], fighters, wolves);
    const ECS::Entity e = w->new_entity().add(
        Combat::InitiateScenario{.scenario = scenario, .hunters = fighters, .level = level});
    std::size_t next = 0;
    Random::set_raw_source(
        [&]() -> uint32_t { return next < prefix.size() ? prefix[next++] : generator.next(); });
    Combat::StartMap system(*w);
    state.ResumeTiming();
    system.process(e);
    state.PauseTiming();
    units = w->pool<Combat::Unit>().count();
    Random::set_raw_source(nullptr);
    w.reset();
    state.ResumeTiming();
  }
  state.counters["units"] = static_cast<double>(units);
}

void BM_StartBaseAttackOf20(benchmark::State& state) {
  run_start(state, Combat::kAlienBattle, 3, {0, 20, 0}, 20, 0);
}

void BM_StartRaidOf400(benchmark::State& state) {
  run_start(state, Combat::kRaidBattle, 1, {150, 150, 100}, 0, 40);
}

}  // namespace

BENCHMARK(BM_StartBaseAttackOf20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartRaidOf400)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// The entity store's hot operations, per entity, for a small and a large world.
// Each figure is reported as ns_per_entity.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ecs/world.hpp"

namespace {

using ECS::Entity;
using ECS::World;

benchmark::Counter per_entity(int64_t n) {
  return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// A world of n entities, each with a position and a layer.
std::unique_ptr<World> populated(int64_t n) {
  auto w = std::make_unique<World>();
  for (int64_t i = 0; i < n; ++i) {
    w->new_entity().add(RenderPosition{double(i), 1.0}).add(RenderLayer{int32_t(i & 7)});
  }
  return w;
}

void BM_CreateAndAddTwoKinds(benchmark::State& state) {
  const int64_t n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<World>();
    state.ResumeTiming();
    for (int64_t i = 0; i < n; ++i) {
      w->new_entity().add(RenderPosition{double(i), 1.0}).add(RenderLayer{1});
    }
    benchmark::DoNotOptimize(w->live_count());
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["ns_per_entity"] = per_entity(n);
}

void BM_GetOneKind(benchmark::State& state) {
  const int64_t n = state.range(0);
  auto w = populated(n);
  for (auto _ : state) {
    double sum = 0;
    for (int32_t id = 0; id < n; ++id) sum += Entity{id, w.get()}.get<RenderPosition>().x;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = per_entity(n);
}

void BM_RemoveAndReaddOneKind(benchmark::State& state) {
  const int64_t n = state.range(0);
  auto w = populated(n);
  for (auto _ : state) {
    for (int32_t id = 0; id < n; ++id) {
      const Entity e{id, w.get()};
      e.remove<RenderLayer>();
      e.add(RenderLayer{2});
    }
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_entity"] = per_entity(n);
}

void BM_WalkOneKind(benchmark::State& state) {
  const int64_t n = state.range(0);
  auto w = populated(n);
  auto& pool = w->pool<RenderPosition>();
  for (auto _ : state) {
    double sum = 0;
    pool.each([&](Entity e) { sum += pool.get(e).y; });
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = per_entity(n);
}

// The walk of a filter over two kinds: the smaller pool drives, the other is tested.
void BM_WalkTwoKinds(benchmark::State& state) {
  const int64_t n = state.range(0);
  auto w = populated(n);
  auto& positions = w->pool<RenderPosition>();
  auto& layers = w->pool<RenderLayer>();
  for (auto _ : state) {
    int64_t sum = 0;
    layers.each([&](Entity e) {
      if (positions.has(e)) sum += layers.get(e).layer + static_cast<int64_t>(positions.get(e).x);
    });
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = per_entity(n);
}

void BM_Destroy(benchmark::State& state) {
  const int64_t n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    auto w = populated(n);
    state.ResumeTiming();
    for (int32_t id = 0; id < n; ++id) Entity{id, w.get()}.destroy();
    benchmark::DoNotOptimize(w->live_count());
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["ns_per_entity"] = per_entity(n);
}

}  // namespace

BENCHMARK(BM_CreateAndAddTwoKinds)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetOneKind)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveAndReaddOneKind)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkOneKind)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkTwoKinds)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Destroy)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

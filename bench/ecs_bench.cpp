// The entity store's hot operations, per entity, for a small and a large world, and the
// walks and the pool's look-up beside plain loops over std::vectors of the same values: a
// plain loop is what they could cost at best, so each is also printed as a ratio to its
// plain loop, and each typed walk to the hand-written walk with the same driving kind.
// Each figure is reported as ns_per_entity.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ecs/filter.hpp"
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

// The same look-ups through the pool, as systems holding a pool reference make them.
void BM_GetOneKindThroughPool(benchmark::State& state) {
  const int64_t n = state.range(0);
  auto w = populated(n);
  const auto& pool = w->pool<RenderPosition>();
  for (auto _ : state) {
    double sum = 0;
    for (int32_t id = 0; id < n; ++id) sum += pool.get(Entity{id, w.get()}).x;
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

// The same values as `populated` holds, in plain vectors.
struct PlainValues {
  std::vector<RenderPosition> positions;
  std::vector<RenderLayer> layers;
  explicit PlainValues(int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      positions.push_back(RenderPosition{double(i), 1.0});
      layers.push_back(RenderLayer{int32_t(i & 7)});
    }
  }
};

void BM_PlainOneKind(benchmark::State& state) {
  const int64_t n = state.range(0);
  PlainValues v(n);
  for (auto _ : state) {
    double sum = 0;
    for (const RenderPosition& p : v.positions) sum += p.y;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = per_entity(n);
}

void BM_PlainTwoKinds(benchmark::State& state) {
  const int64_t n = state.range(0);
  PlainValues v(n);
  for (auto _ : state) {
    int64_t sum = 0;
    for (std::size_t i = 0; i < v.positions.size(); ++i) {
      sum += v.layers[i].layer + static_cast<int64_t>(v.positions[i].x);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = per_entity(n);
}

// A look-up at its plainest: a flat id-to-index vector, then the dense value.
void BM_PlainSparseToDense(benchmark::State& state) {
  const int64_t n = state.range(0);
  PlainValues v(n);
  std::vector<int32_t> sparse(static_cast<std::size_t>(n));
  for (int64_t i = 0; i < n; ++i) sparse[static_cast<std::size_t>(i)] = static_cast<int32_t>(i);
  for (auto _ : state) {
    double sum = 0;
    for (int32_t id = 0; id < n; ++id) sum += v.positions[static_cast<std::size_t>(sparse[id])].x;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = per_entity(n);
}

// The walk that hands the visit its value.
void BM_WalkOneKind(benchmark::State& state) {
  const int64_t n = state.range(0);
  auto w = populated(n);
  auto& pool = w->pool<RenderPosition>();
  for (auto _ : state) {
    double sum = 0;
    pool.each([&](Entity, const RenderPosition& p) { sum += p.y; });
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = per_entity(n);
}

// The walk that hands the entity alone, the visit finding its value through the cache.
void BM_WalkOneKindGet(benchmark::State& state) {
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

// What the walks of two kinds add up per entity, whichever kind drives.
int64_t two_kinds_value(const RenderLayer& l, const RenderPosition& p) {
  return l.layer + static_cast<int64_t>(p.x);
}
int64_t two_kinds_value(const RenderPosition& p, const RenderLayer& l) {
  return two_kinds_value(l, p);
}

// The hand-written walk of two kinds: `Driver`'s pool drives, the other kind is tested.
template <class Driver, class Tested>
void walk_two_kinds(benchmark::State& state) {
  const int64_t n = state.range(0);
  auto w = populated(n);
  auto& driver = w->pool<Driver>();
  auto& tested = w->pool<Tested>();
  for (auto _ : state) {
    int64_t sum = 0;
    driver.each([&](Entity e) {
      if (tested.has(e)) sum += two_kinds_value(driver.get(e), tested.get(e));
    });
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = per_entity(n);
}
// The layers drive, the positions are tested; and the other way round.
void BM_WalkTwoKinds(benchmark::State& state) {
  walk_two_kinds<RenderLayer, RenderPosition>(state);
}
void BM_WalkTwoKindsPositionsDrive(benchmark::State& state) {
  walk_two_kinds<RenderPosition, RenderLayer>(state);
}

// The walk every filtered system gets from its tree.
void BM_FilterTwoKindsEachMatch(benchmark::State& state) {
  const int64_t n = state.range(0);
  auto w = populated(n);
  const ECS::Filter filter = ECS::Filter::of<RenderPosition>(*w).of<RenderLayer>();
  for (auto _ : state) {
    int64_t sum = 0;
    filter.each_match([&](Entity e) {
      sum += e.get<RenderLayer>().layer + static_cast<int64_t>(e.get<RenderPosition>().x);
    });
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = per_entity(n);
}

// The same walk with the values handed to the visit: the positions drive (the first kind
// the filter requires wins the tie), or the layers when they are required first.
void filter_two_kinds_typed(benchmark::State& state, bool layers_drive) {
  const int64_t n = state.range(0);
  auto w = populated(n);
  const ECS::Filter filter = layers_drive ? ECS::Filter::of<RenderLayer>(*w).of<RenderPosition>()
                                          : ECS::Filter::of<RenderPosition>(*w).of<RenderLayer>();
  for (auto _ : state) {
    int64_t sum = 0;
    filter.each<RenderPosition, RenderLayer>(
        [&](Entity, const RenderPosition& p, const RenderLayer& l) {
          sum += l.layer + static_cast<int64_t>(p.x);
        });
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_entity"] = per_entity(n);
}
void BM_FilterTwoKindsTyped(benchmark::State& state) { filter_two_kinds_typed(state, false); }
void BM_FilterTwoKindsTypedLayersDrive(benchmark::State& state) {
  filter_two_kinds_typed(state, true);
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

// Prints the runs as usual, then each walk's time per entity against its reference loop.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto it = run.counters.find("ns_per_entity");
      if (it != run.counters.end() && run.run_type == Run::RT_Iteration) {
        ns_[run.benchmark_name()] = it->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    struct Ratio {
      const char* walk;
      const char* reference;
    };
    const Ratio ratios[] = {
        {"BM_WalkOneKind", "BM_PlainOneKind"},
        {"BM_WalkOneKindGet", "BM_PlainOneKind"},
        {"BM_GetOneKindThroughPool", "BM_PlainSparseToDense"},
        {"BM_WalkTwoKinds", "BM_PlainTwoKinds"},
        {"BM_WalkTwoKindsPositionsDrive", "BM_PlainTwoKinds"},
        {"BM_FilterTwoKindsEachMatch", "BM_PlainTwoKinds"},
        {"BM_FilterTwoKindsEachMatch", "BM_WalkTwoKinds"},
        {"BM_FilterTwoKindsTyped", "BM_PlainTwoKinds"},
        {"BM_FilterTwoKindsTyped", "BM_WalkTwoKinds"},
        {"BM_FilterTwoKindsTyped", "BM_WalkTwoKindsPositionsDrive"},
        {"BM_FilterTwoKindsTypedLayersDrive", "BM_WalkTwoKinds"},
    };
    std::printf("\n%-34s %-30s %10s %10s\n", "walk", "against", "N=10000", "N=1000000");
    for (const Ratio& r : ratios) {
      std::printf("%-34s %-30s", r.walk, r.reference);
      for (const char* n : {"10000", "1000000"}) {
        const auto a = ns_.find(std::string(r.walk) + "/" + n);
        const auto b = ns_.find(std::string(r.reference) + "/" + n);
        if (a == ns_.end() || b == ns_.end() || b->second <= 0) {
          std::printf(" %10s", "-");
        } else {
          std::printf(" %9.2fx", a->second / b->second);
        }
      }
      std::printf("\n");
    }
  }

 private:
  std::map<std::string, double> ns_;
};

}  // namespace

BENCHMARK(BM_CreateAndAddTwoKinds)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetOneKind)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetOneKindThroughPool)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveAndReaddOneKind)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOneKind)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTwoKinds)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSparseToDense)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkOneKind)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkOneKindGet)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkTwoKinds)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkTwoKindsPositionsDrive)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterTwoKindsEachMatch)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterTwoKindsTyped)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterTwoKindsTypedLayersDrive)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Destroy)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

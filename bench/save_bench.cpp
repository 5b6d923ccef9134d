// Saving a world to memory and loading it back: 10,000 entities with texts, lists and
// tables, as a long game's catalogue, log and battle leave them.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "save/world_file.hpp"

namespace {

constexpr int32_t kEntities = 10'000;

std::unique_ptr<ECS::World> sample_world() {
  auto w = std::make_unique<ECS::World>();
  std::vector<ECS::Entity> e;
  for (int32_t i = 0; i < kEntities; ++i) e.push_back(w->new_entity());
  for (int32_t i = 0; i < kEntities; ++i) {
    const std::string n = std::to_string(i);
    e[i].add(RenderPosition{double(i), 0.5 * i});
    e[i].add(LootItem{"предмет " + n, "описание предмета номер " + n, i % 6, i % 48});
    if (i % 2 == 0) {
      ECS::RecipeTable inputs, outputs;
      inputs.set(e[(i + 1) % kEntities], 2);
      inputs.set(e[(i + 7) % kEntities], 1);
      outputs.set(e[(i + 3) % kEntities], 1);
      e[i].add(Recipe{"рецепт " + n, "что он делает", i % 10,
                      ECS::Shared<std::vector<ECS::Entity>>({e[(i + 5) % kEntities]}),
                      ECS::Shared<ECS::RecipeTable>(std::move(inputs)),
                      ECS::Shared<ECS::RecipeTable>(std::move(outputs))});
    }
    if (i % 4 == 0) {
      e[i].add(ResearchArea{"исследование " + n, "длинное описание исследования " + n, 100 + i,
                            ECS::Shared<std::vector<ECS::Entity>>(
                                {e[(i + 11) % kEntities], e[(i + 13) % kEntities]})});
    }
  }
  return w;
}

void BM_SaveToMemory(benchmark::State& state) {
  auto w = sample_world();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> image = Save::save(*w);
    bytes = image.size();
    benchmark::DoNotOptimize(image.data());
  }
  state.counters["image_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_LoadFromMemory(benchmark::State& state) {
  auto w = sample_world();
  const std::vector<uint8_t> image = Save::save(*w);
  ECS::World target;
  for (auto _ : state) {
    Save::load(target, image);
    benchmark::DoNotOptimize(target.live_count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

}  // namespace

BENCHMARK(BM_SaveToMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFromMemory)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

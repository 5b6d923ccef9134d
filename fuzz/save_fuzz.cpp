// Any bytes as a save file: the load either fails with a game error or gives a world that
// saves, loads again and saves to the same bytes, and whose entities can all be destroyed.
// The game's load, which also asks that the world be one the game can run, fails with a game
// error or gives the same world.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ecs/errors.hpp"
#include "ecs/world.hpp"
#include "save/world_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> image(data, size);
  ECS::World first;
  try {
    Save::load(first, image, Save::Loading::kAnyWorld);
  } catch (const ECS::Error&) {
    return 0;
  }
  const std::vector<uint8_t> saved = Save::save(first);
  ECS::World game;
  try {
    Save::load(game, image);
    if (Save::save(game) != saved) __builtin_trap();
  } catch (const ECS::Error&) {
  }
  ECS::World second;
  Save::load(second, saved, Save::Loading::kAnyWorld);  // a file the writer made always loads
  if (Save::save(second) != saved) __builtin_trap();

  // The loaded store keeps its invariants: every live entity goes, and ids come back.
  const int32_t issued = second.ids().issued;
  for (int32_t id = 0; id < issued; ++id) {
    if (second.counter(id) != 0) ECS::Entity{id, &second}.destroy();
  }
  if (second.live_count() != 0) __builtin_trap();
  for (int32_t kind = 0; kind < ECS::kKindCount; ++kind) {
    const ECS::BasePool& pool = second.pool_for(kind);
    if (!pool.is_singleton() && !pool.is_empty()) __builtin_trap();
  }
  second.new_entity().add(FoodValue{1});
  return 0;
}

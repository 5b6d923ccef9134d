#include "save/world_file.hpp"

#include <bit>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "ecs/checked.hpp"
#include "save/codec.hpp"
#include "save/errors.hpp"
#include "save/game_checks.hpp"
#include "save/pool_images.hpp"

namespace Save {
namespace {

using ECS::World;

int32_t size32(std::size_t n) { return ECS::to_i32(static_cast<int64_t>(n)); }

// The image is the entity store section, then the pool sections, slice by slice of the kinds
// (save/pool_images.hpp).

template <class Out>
void write_store(const World& world, Out& out) {
  const ECS::EntityIdStore& ids = world.ids();
  out.i32(size32(ids.free_ids.size()));
  out.i32s(ids.free_ids);
  out.i32(ids.issued);
  out.i32(ids.capacity);
  out.i32(size32(world.counters().size()));
  out.i16s(world.counters());
}

StoreImage read_store(ByteReader& in) {
  StoreImage store;
  const int32_t free_count = read_array_count(in);
  ByteReader free_ids(in.raw(block_bytes(free_count, 4)));
  store.ids.free_ids.resize(static_cast<std::size_t>(free_count));
  free_ids.block(std::span(store.ids.free_ids));
  store.ids.issued = in.i32();
  store.ids.capacity = in.i32();
  const int32_t slots = in.i32();
  if (slots < 0) throw errors::negative_malloc_size();
  ByteReader counters(in.raw(block_bytes(slots, 2)));
  store.counters.resize(static_cast<std::size_t>(slots));
  counters.block(std::span(store.counters));
  return store;
}

// The store is one the world reaches: a capacity of 1024 doubled, one counter per slot,
// every free id a distinct free slot below the issued ids, every other issued id alive and
// every slot above them never used.
void check_store(const StoreImage& store) {
  const int32_t capacity = store.ids.capacity;
  const int32_t issued = store.ids.issued;
  if (capacity < World::kInitialCapacity || capacity % World::kInitialCapacity != 0 ||
      !std::has_single_bit(static_cast<uint32_t>(capacity))) {
    throw errors::bad_entity_capacity(capacity);
  }
  if (store.counters.size() != static_cast<std::size_t>(capacity)) {
    throw errors::counter_count_mismatch(size32(store.counters.size()), capacity);
  }
  if (issued < 0 || issued > capacity) throw errors::issued_out_of_range(issued, capacity);
  std::vector<bool> is_free(static_cast<std::size_t>(issued));
  for (int32_t id : store.ids.free_ids) {
    if (id < 0 || id >= issued || is_free[static_cast<std::size_t>(id)] ||
        store.counters[static_cast<std::size_t>(id)] != 0) {
      throw errors::bad_free_id(id);
    }
    is_free[static_cast<std::size_t>(id)] = true;
  }
  // The free ids are distinct slots with counter 0, so every other issued slot holds an
  // entity exactly when as many issued slots as there are free ids have a counter below 1.
  // Counted without a branch, over every slot; only a store that fails is walked slot by
  // slot, for the first slot at fault.
  const std::span<const int16_t> counters(store.counters);
  std::size_t unused = 0;
  for (int16_t c : counters.first(static_cast<std::size_t>(issued))) unused += c < 1 ? 1 : 0;
  bool used_above = false;
  for (int16_t c : counters.subspan(static_cast<std::size_t>(issued))) used_above |= c != 0;
  if (unused == store.ids.free_ids.size() && !used_above) return;
  for (int32_t id = 0; id < capacity; ++id) {
    const int16_t c = store.counters[static_cast<std::size_t>(id)];
    const bool in_use = id < issued && !is_free[static_cast<std::size_t>(id)];
    if (in_use ? c < 1 : c != 0) throw errors::bad_counter(id, c);
  }
}

// Every live entity's counter is 1 plus the number of normal pools that hold it.
void check_counters(const StoreImage& store, const PoolImages& pools) {
  // A slot is held by at most the 102 normal kinds: 16 bits count them.
  std::vector<int16_t> held(store.counters.size());
  ECS::for_each_kind([&]<class T>() {
    if constexpr (!T::kSingleton) {
      for (int32_t id : std::get<T::kKindIndex>(pools).ids()) ++held[static_cast<std::size_t>(id)];
    }
  });
  const auto wrong = [&](std::size_t id) {
    const int16_t c = store.counters[id];
    return (c != 0) & (c != held[id] + 1);
  };
  // Compared without a branch first; only a store that fails is walked again, for the
  // first slot at fault.
  bool mismatch = false;
  for (std::size_t id = 0; id < held.size(); ++id) mismatch |= wrong(id);
  if (!mismatch) return;
  for (std::size_t id = 0; id < held.size(); ++id) {
    if (wrong(id)) {
      throw errors::counter_mismatch(static_cast<int32_t>(id), store.counters[id], held[id]);
    }
  }
}

template <class Out>
void write_world(const World& world, Out& out, std::vector<uint64_t>& sorted) {
  write_store(world, out);
  for_each_pool_slice([&]<int S>() { PoolSlice<S>::write(world, out, sorted); });
}

}  // namespace

void save(const World& world, ByteWriter& out) {
  std::vector<uint64_t> sorted;
  ByteCounter size;
  write_world(world, size, sorted);
  out.reserve(size.size());
  write_world(world, out, sorted);
}

void load(World& world, ByteReader& in, Loading loading) {
  StoreImage store = read_store(in);
  check_store(store);
  Reader r{in, &world, store.ids.capacity};
  auto pools = std::make_unique<PoolImages>();
  for_each_pool_slice([&]<int S>() { PoolSlice<S>::read(r, store, *pools); });
  check_counters(store, *pools);
  const LoadBounds bounds = bounds_in_use();
  camp_detail::HolderCache<PoolImages> holders(*pools);
  if (loading == Loading::kGame) check_game_image(*pools, holders, bounds);
  check_camp_image(*pools, holders, bounds.people, bounds.gathering);

  // Everything is checked: the world is replaced.
  world.restore_store(std::move(store.ids), std::move(store.counters));
  for_each_pool_slice([&]<int S>() { PoolSlice<S>::restore(world, *pools); });
}

std::vector<uint8_t> save(const World& world) {
  ByteWriter out;
  save(world, out);
  return out.take();
}

void load(World& world, std::span<const uint8_t> image, Loading loading) {
  ByteReader in(image);
  load(world, in, loading);
}

}  // namespace Save

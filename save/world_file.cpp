#include "save/world_file.hpp"

#include <bit>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "ecs/checked.hpp"
#include "save/camp_checks.hpp"
#include "save/codec.hpp"
#include "save/errors.hpp"
#include "save/record_checks.hpp"

namespace Save {
namespace {

using ECS::World;

int32_t size32(std::size_t n) { return ECS::to_i32(static_cast<int64_t>(n)); }

// --- writing --------------------------------------------------------------------------

template <class Out>
void write_store(const World& world, Out& out) {
  const ECS::EntityIdStore& ids = world.ids();
  out.i32(size32(ids.free_ids.size()));
  for (int32_t id : ids.free_ids) out.i32(id);
  out.i32(ids.issued);
  out.i32(ids.capacity);
  out.i32(size32(world.counters().size()));
  for (int16_t c : world.counters()) out.i16(c);
}

template <class T, class Out>
void write_pool(const World& world, Out& out) {
  if constexpr (T::kSingleton) {
    const T* value = world.pool<T>().try_get();
    out.i32(value ? 1 : 0);
    if (value) Codec<T>::write(out, *value);
  } else {
    const ECS::NormalPool<T>& pool = world.pool<T>();
    out.i32(pool.count());
    out.i32(pool.capacity());
    out.i32(size32(pool.page_count()));
    int32_t pairs = 0;
    pool.each_sparse([&](int32_t id, int32_t index) {
      out.i32(id);
      out.i32(index);
      ++pairs;
    });
    if (pairs != pool.count()) throw errors::failed_to_encode_sparse();
    out.i32(-1);
    for (int32_t id : pool.dense_entities()) out.i32(id);
    for (const T& value : pool.dense_values()) Codec<T>::write(out, value);
  }
}

// --- reading --------------------------------------------------------------------------

struct StoreImage {
  ECS::EntityIdStore ids;
  std::vector<int16_t> counters;

  bool alive(int32_t id) const {
    return id >= 0 && id < ids.capacity && counters[static_cast<std::size_t>(id)] != 0;
  }
};

template <class T, bool kSingleton = T::kSingleton>
struct PoolImage {
  int32_t capacity = 0;
  std::size_t page_count = 0;
  std::vector<int32_t> ids;
  std::vector<T> values;
};
template <class T>
struct PoolImage<T, true> {
  std::optional<T> value;
};

template <class List>
struct PoolImagesOf;
template <class... Ts>
struct PoolImagesOf<ECS::KindList<Ts...>> {
  using type = std::tuple<PoolImage<Ts>...>;
};
using PoolImages = PoolImagesOf<ECS::AllKinds>::type;

StoreImage read_store(ByteReader& in) {
  StoreImage store;
  const int32_t free_count = read_array_count(in);
  ByteReader free_ids(in.raw(block_bytes(free_count, 4)));
  store.ids.free_ids.resize(static_cast<std::size_t>(free_count));
  for (int32_t& id : store.ids.free_ids) id = free_ids.i32();
  store.ids.issued = in.i32();
  store.ids.capacity = in.i32();
  const int32_t slots = in.i32();
  if (slots < 0) throw errors::negative_malloc_size();
  ByteReader counters(in.raw(block_bytes(slots, 2)));
  store.counters.resize(static_cast<std::size_t>(slots));
  for (int16_t& c : store.counters) c = counters.i16();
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
  for (int32_t id = 0; id < capacity; ++id) {
    const int16_t c = store.counters[static_cast<std::size_t>(id)];
    const bool in_use = id < issued && !is_free[static_cast<std::size_t>(id)];
    if (in_use ? c < 1 : c != 0) throw errors::bad_counter(id, c);
  }
}

template <class T>
void read_pool(Reader& r, const StoreImage& store, PoolImage<T>& image) {
  ByteReader& in = r.in;
  if constexpr (T::kSingleton) {
    if (in.i32() > 0) {
      T value{};
      Codec<T>::read(r, value);
      image.value = std::move(value);
    }
  } else {
    const std::string& pool = ECS::kind_info(T::kKindIndex).pool_name;
    const int32_t count = in.i32();
    const int32_t capacity = in.i32();
    const int32_t page_count = in.i32();
    if (page_count < 0) throw errors::negative_array_size(page_count);
    const int32_t id_limit = ECS::mul32(page_count, ECS::kPageSize);
    const auto pages = static_cast<int32_t>(ECS::pages_for_capacity(store.ids.capacity));
    if (page_count != pages) throw errors::page_count_mismatch(pool, page_count, pages);
    if (count < 0) throw errors::negative_array_size(count);

    // The sparse pairs, ascending, each naming a dense index.
    std::vector<std::pair<int32_t, int32_t>> sparse;
    sparse.reserve(in.reservable(count, 8));
    for (int32_t i = 0; i < count; ++i) {
      const int32_t id = in.i32();
      const int32_t index = in.i32();
      if (id < 0 || id >= id_limit) throw errors::failed_to_decode_sparse();
      if (!sparse.empty() && id <= sparse.back().first) throw errors::sparse_out_of_order(pool, id);
      if (index < 0 || index >= count) throw errors::sparse_index_out_of_range(pool, id, index);
      sparse.emplace_back(id, index);
    }
    if (in.i32() != -1) throw errors::incorrect_sparse_count();
    if (capacity < 0) throw errors::negative_malloc_size();
    if (count > capacity) throw ECS::errors::index_out_of_bounds();

    ByteReader ids(in.raw(static_cast<std::size_t>(count) * 4));
    image.ids.resize(static_cast<std::size_t>(count));
    for (int32_t& id : image.ids) id = ids.i32();
    for (const auto& [id, index] : sparse) {
      if (image.ids[static_cast<std::size_t>(index)] != id) {
        throw errors::sparse_dense_mismatch(pool, id, index);
      }
    }
    for (int32_t id : image.ids) {
      if (!store.alive(id)) throw errors::dense_entity_not_alive(pool, id);
    }

    image.values.reserve(in.reservable(count, Codec<T>::min_size()));
    for (int32_t i = 0; i < count; ++i) Codec<T>::read(r, image.values.emplace_back());
    image.capacity = capacity;
    image.page_count = static_cast<std::size_t>(page_count);
  }
}

// Every live entity's counter is 1 plus the number of normal pools that hold it.
void check_counters(const StoreImage& store, const PoolImages& pools) {
  std::vector<int32_t> held(store.counters.size());
  ECS::for_each_kind([&]<class T>() {
    if constexpr (!T::kSingleton) {
      for (int32_t id : std::get<T::kKindIndex>(pools).ids) ++held[static_cast<std::size_t>(id)];
    }
  });
  for (std::size_t id = 0; id < held.size(); ++id) {
    const int16_t c = store.counters[id];
    if (c != 0 && c != held[id] + 1) {
      throw errors::counter_mismatch(static_cast<int32_t>(id), c, held[id]);
    }
  }
}

template <class Out>
void write_world(const World& world, Out& out) {
  write_store(world, out);
  ECS::for_each_kind([&]<class T>() { write_pool<T>(world, out); });
}

}  // namespace

// The image is measured first, so that it is written into one allocation.
void save(const World& world, ByteWriter& out) {
  ByteCounter size;
  write_world(world, size);
  out.reserve(size.size());
  write_world(world, out);
}

void load(World& world, ByteReader& in) {
  StoreImage store = read_store(in);
  check_store(store);
  Reader r{in, &world, store.ids.capacity};
  auto pools = std::make_unique<PoolImages>();
  ECS::for_each_kind([&]<class T>() { read_pool<T>(r, store, std::get<T::kKindIndex>(*pools)); });
  check_counters(store, *pools);
  check_camp_image(*pools);

  // Everything is checked: the world is replaced.
  world.restore_store(std::move(store.ids), std::move(store.counters));
  ECS::for_each_kind([&]<class T>() {
    auto& image = std::get<T::kKindIndex>(*pools);
    if constexpr (T::kSingleton) {
      world.pool<T>().restore(std::move(image.value));
    } else {
      world.pool<T>().restore(image.capacity, image.page_count, std::move(image.ids),
                              std::move(image.values));
    }
  });
}

std::vector<uint8_t> save(const World& world) {
  ByteWriter out;
  save(world, out);
  return out.take();
}

void load(World& world, std::span<const uint8_t> image) {
  ByteReader in(image);
  load(world, in);
}

}  // namespace Save

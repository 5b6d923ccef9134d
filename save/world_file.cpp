#include "save/world_file.hpp"

#include <algorithm>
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

// A save walks what is stored: the dense entries of each pool, not every slot of its pages.
// The image is measured first, so that it is written into one allocation; measuring needs
// no walk where the sizes follow from the counts.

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

// A pool's ids lie close together when the slots between its lowest and its highest id
// are at most this many times its entries: the pairs are then read off those slots, which
// gives them in id order; otherwise the dense entries are sorted by id.
constexpr int64_t kCloseIds = 8;

// The sparse pairs (entity id, dense index) in ascending id order; `sorted` is room reused
// from pool to pool. A pool whose sparse index disagrees with its dense entries fails.
template <class T>
void write_sparse(const ECS::NormalPool<T>& pool, ByteWriter& out, std::vector<uint64_t>& sorted) {
  const std::span<const int32_t> ids = pool.dense_entities();
  if (ids.empty()) return;
  const auto [low, high] = std::ranges::minmax(ids);
  if (int64_t{high} - low < kCloseIds * static_cast<int64_t>(ids.size())) {
    int32_t pairs = 0;
    pool.each_sparse_between(low, high, [&](int32_t id, int32_t index) {
      out.i32(id);
      out.i32(index);
      ++pairs;
    });
    if (pairs != pool.count()) throw errors::failed_to_encode_sparse();
    return;
  }
  sorted.clear();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (pool.index_of(ids[i]) != static_cast<int32_t>(i)) throw errors::failed_to_encode_sparse();
    sorted.push_back(uint64_t{static_cast<uint32_t>(ids[i])} << 32 | i);
  }
  std::ranges::sort(sorted);
  for (uint64_t pair : sorted) {
    out.i32(static_cast<int32_t>(pair >> 32));
    out.i32(static_cast<int32_t>(pair & 0xffffffffu));
  }
}
template <class T>
void write_sparse(const ECS::NormalPool<T>& pool, ByteCounter& out, std::vector<uint64_t>&) {
  out.skip(8 * static_cast<std::size_t>(pool.count()));
}

template <class T>
void write_values(std::span<const T> values, ByteWriter& out) {
  for (const T& value : values) Codec<T>::write(out, value);
}
template <class T>
void write_values(std::span<const T> values, ByteCounter& out) {
  if (Codec<T>::fixed_size()) {
    out.skip(values.size() * Codec<T>::min_size());
  } else {
    for (const T& value : values) Codec<T>::write(out, value);
  }
}

template <class T, class Out>
void write_pool(const World& world, Out& out, std::vector<uint64_t>& sorted) {
  if constexpr (T::kSingleton) {
    const T* value = world.pool<T>().try_get();
    out.i32(value ? 1 : 0);
    if (value) Codec<T>::write(out, *value);
  } else {
    const ECS::NormalPool<T>& pool = world.pool<T>();
    out.i32(pool.count());
    out.i32(pool.capacity());
    out.i32(size32(pool.page_count()));
    write_sparse(pool, out, sorted);
    out.i32(-1);
    out.i32s(pool.dense_entities());
    write_values(pool.dense_values(), out);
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

// A pool read from the file: its values are built in place, where the pool takes them over
// once the whole file has passed its checks.
template <class T, bool kSingleton = T::kSingleton>
struct PoolImage {
  int32_t capacity = 0;
  std::size_t page_count = 0;
  typename ECS::NormalPool<T>::Staged dense;

  std::span<const int32_t> ids() const { return dense.ids(); }
  std::span<const T> values() const { return dense.values(); }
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

    // The sparse pairs, ascending, each naming a dense index; read again below, against
    // the dense ids.
    const std::size_t pairs_at = in.position();
    int32_t previous = -1;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t id = in.i32();
      const int32_t index = in.i32();
      if (id < 0 || id >= id_limit) throw errors::failed_to_decode_sparse();
      if (i > 0 && id <= previous) throw errors::sparse_out_of_order(pool, id);
      if (index < 0 || index >= count) throw errors::sparse_index_out_of_range(pool, id, index);
      previous = id;
    }
    ByteReader pairs(in.read_since(pairs_at));
    if (in.i32() != -1) throw errors::incorrect_sparse_count();
    if (capacity < 0) throw errors::negative_malloc_size();
    if (count > capacity) throw ECS::errors::index_out_of_bounds();

    ByteReader dense_ids(in.raw(static_cast<std::size_t>(count) * 4));
    image.dense = typename ECS::NormalPool<T>::Staged(count);
    const std::span<int32_t> ids = image.dense.ids();
    dense_ids.block(ids);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t id = pairs.i32();
      const int32_t index = pairs.i32();
      if (ids[static_cast<std::size_t>(index)] != id) {
        throw errors::sparse_dense_mismatch(pool, id, index);
      }
    }
    for (int32_t id : ids) {
      if (!store.alive(id)) throw errors::dense_entity_not_alive(pool, id);
    }

    for (int32_t i = 0; i < count; ++i) Codec<T>::read(r, image.dense.emplace_back());
    image.capacity = capacity;
    image.page_count = static_cast<std::size_t>(page_count);
  }
}

// Every live entity's counter is 1 plus the number of normal pools that hold it.
void check_counters(const StoreImage& store, const PoolImages& pools) {
  std::vector<int32_t> held(store.counters.size());
  ECS::for_each_kind([&]<class T>() {
    if constexpr (!T::kSingleton) {
      for (int32_t id : std::get<T::kKindIndex>(pools).ids()) ++held[static_cast<std::size_t>(id)];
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
void write_world(const World& world, Out& out, std::vector<uint64_t>& sorted) {
  write_store(world, out);
  ECS::for_each_kind([&]<class T>() { write_pool<T>(world, out, sorted); });
}

}  // namespace

void save(const World& world, ByteWriter& out) {
  std::vector<uint64_t> sorted;
  ByteCounter size;
  write_world(world, size, sorted);
  out.reserve(size.size());
  write_world(world, out, sorted);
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
      world.pool<T>().restore(image.capacity, image.page_count, std::move(image.dense));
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

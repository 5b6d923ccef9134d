#pragma once
// The writer and reader of one pool section, and the slices of save/pool_images.hpp made of
// them. Included only by the translation units of the slices, each of which instantiates
// one `PoolSlice`.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ecs/checked.hpp"
#include "save/errors.hpp"
#include "save/pool_images.hpp"
// The codecs, with the checks of the records that have some: every unit that instantiates a
// record's codec must see them.
#include "save/record_checks.hpp"

namespace Save {
namespace pool_io {

// --- writing --------------------------------------------------------------------------

// A save walks what is stored: the dense entries of each pool, not every slot of its pages.
// The image is measured first, so that it is written into one allocation; measuring needs
// no walk where the sizes follow from the counts.

// A pool's ids lie close together when the slots between its lowest and its highest id
// are at most this many times its entries: the pairs are then read off those slots, which
// gives them in id order; otherwise the dense entries are sorted by id.
constexpr int64_t kCloseIds = 8;

// The sparse pairs (entity id, dense index) in ascending id order. A pool whose sparse
// index disagrees with its dense entries fails.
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
void write_pool(const ECS::World& world, Out& out, std::vector<uint64_t>& sorted) {
  if constexpr (T::kSingleton) {
    const T* value = world.pool<T>().try_get();
    out.i32(value ? 1 : 0);
    if (value) Codec<T>::write(out, *value);
  } else {
    const ECS::NormalPool<T>& pool = world.pool<T>();
    out.i32(pool.count());
    out.i32(pool.capacity());
    out.i32(ECS::to_i32(static_cast<int64_t>(pool.page_count())));
    write_sparse(pool, out, sorted);
    out.i32(-1);
    out.i32s(pool.dense_entities());
    write_values(pool.dense_values(), out);
  }
}

// --- reading --------------------------------------------------------------------------

// The `count` values of a pool section. Plain records are one block, checked after it;
// unless the file ends inside the block, which the records read one by one report as
// before, at the record where it ends.
template <class T>
void read_values(Reader& r, typename ECS::NormalPool<T>::Staged& dense, int32_t count) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(T);
    if (Codec<T>::plain() && r.in.remaining() >= bytes) {
      const std::span<T> values = dense.emplace_n(count);
      std::memcpy(values.data(), r.in.raw(bytes).data(), bytes);
      for (const T& value : values) RecordCheck<T>::check(value);
      return;
    }
  }
  for (int32_t i = 0; i < count; ++i) Codec<T>::read(r, dense.emplace_back());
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
    // The pool's name is for the errors alone: it is looked up when one is thrown.
    const auto pool = [] { return std::string_view(ECS::kind_info(T::kKindIndex).pool_name); };
    const int32_t count = in.i32();
    const int32_t capacity = in.i32();
    const int32_t page_count = in.i32();
    if (page_count < 0) throw errors::negative_array_size(page_count);
    const int32_t id_limit = ECS::mul32(page_count, ECS::kPageSize);
    const auto pages = static_cast<int32_t>(ECS::pages_for_capacity(store.ids.capacity));
    if (page_count != pages) throw errors::page_count_mismatch(pool(), page_count, pages);
    if (count < 0) throw errors::negative_array_size(count);

    // The sparse pairs, ascending, each naming a dense index; read again below, against
    // the dense ids.
    const std::size_t pairs_at = in.position();
    int32_t previous = -1;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t id = in.i32();
      const int32_t index = in.i32();
      if (id < 0 || id >= id_limit) throw errors::failed_to_decode_sparse();
      if (i > 0 && id <= previous) throw errors::sparse_out_of_order(pool(), id);
      if (index < 0 || index >= count) throw errors::sparse_index_out_of_range(pool(), id, index);
      previous = id;
    }
    ByteReader pairs(in.read_since(pairs_at));
    if (in.i32() != -1) throw errors::incorrect_sparse_count();
    if (capacity < 0) throw errors::negative_malloc_size();
    if (count > capacity) throw ECS::errors::index_out_of_bounds();
    image.capacity = capacity;
    image.page_count = static_cast<std::size_t>(page_count);
    if (count == 0) return;  // most pools of a small world: nothing more to read or stage

    ByteReader dense_ids(in.raw(static_cast<std::size_t>(count) * 4));
    // The pairs ascend: the last names the highest id, whose page the block makes room for.
    image.dense = typename ECS::NormalPool<T>::Staged(count, previous);
    const std::span<int32_t> ids = image.dense.ids();
    dense_ids.block(ids);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t id = pairs.i32();
      const int32_t index = pairs.i32();
      if (ids[static_cast<std::size_t>(index)] != id) {
        throw errors::sparse_dense_mismatch(pool(), id, index);
      }
    }
    for (int32_t id : ids) {
      if (!store.alive(id)) throw errors::dense_entity_not_alive(pool(), id);
    }

    read_values<T>(r, image.dense, count);
  }
}

// Calls `f.template operator()<T>()` for every kind of slice `S`, in index order.
template <int S, class F>
void for_each_kind_of(F&& f) {
  ECS::for_each_kind([&]<class T>() {
    if constexpr (T::kKindIndex >= PoolSlice<S>::kBegin && T::kKindIndex < PoolSlice<S>::kEnd) {
      f.template operator()<T>();
    }
  });
}

}  // namespace pool_io

template <int S>
void PoolSlice<S>::write(const ECS::World& world, ByteCounter& out, std::vector<uint64_t>& sorted) {
  pool_io::for_each_kind_of<S>([&]<class T>() { pool_io::write_pool<T>(world, out, sorted); });
}

template <int S>
void PoolSlice<S>::write(const ECS::World& world, ByteWriter& out, std::vector<uint64_t>& sorted) {
  pool_io::for_each_kind_of<S>([&]<class T>() { pool_io::write_pool<T>(world, out, sorted); });
}

template <int S>
void PoolSlice<S>::read(Reader& r, const StoreImage& store, PoolImages& pools) {
  pool_io::for_each_kind_of<S>(
      [&]<class T>() { pool_io::read_pool<T>(r, store, std::get<T::kKindIndex>(pools)); });
}

template <int S>
void PoolSlice<S>::restore(ECS::World& world, PoolImages& pools) {
  pool_io::for_each_kind_of<S>([&]<class T>() {
    auto& image = std::get<T::kKindIndex>(pools);
    if constexpr (T::kSingleton) {
      world.pool<T>().restore(std::move(image.value));
    } else {
      world.pool<T>().restore(image.capacity, image.page_count, std::move(image.dense));
    }
  });
}

}  // namespace Save

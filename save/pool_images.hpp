#pragma once
// The save file's sections as the reader holds them before the world takes them over, and
// the per-kind work of the writer and the reader, split into slices of the kind list.
//
// Each slice is compiled in a translation unit of its own (save/pool_slices.hpp, and the
// files save/CMakeLists.txt makes of it): the codecs of all 123 kinds in one unit took a
// minute and 1.5 GB to compile. The slices run in order, so the sections still follow the
// kinds' index order.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "ecs/registry.hpp"
#include "ecs/world.hpp"
#include "save/bytes.hpp"

namespace Save {

struct Reader;

// The entity store section: the ids and one counter per slot.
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

// The number of slices; save/CMakeLists.txt makes one translation unit for each.
inline constexpr int kPoolSlices = 8;

// The pool sections of the kinds whose indices lie in [kBegin, kEnd).
template <int kSlice>
struct PoolSlice {
  static_assert(kSlice >= 0 && kSlice < kPoolSlices);
  static constexpr int32_t kBegin = kSlice * ECS::kKindCount / kPoolSlices;
  static constexpr int32_t kEnd = (kSlice + 1) * ECS::kKindCount / kPoolSlices;

  // Measures or writes the sections; `sorted` is room the writer reuses from pool to pool.
  static void write(const ECS::World& world, ByteCounter& out, std::vector<uint64_t>& sorted);
  static void write(const ECS::World& world, ByteWriter& out, std::vector<uint64_t>& sorted);
  // Reads and checks the sections against the store already read.
  static void read(Reader& r, const StoreImage& store, PoolImages& pools);
  // Hands the images over to the world's pools.
  static void restore(ECS::World& world, PoolImages& pools);
};

// Calls `f.template operator()<S>()` for every slice in order.
template <class F>
void for_each_pool_slice(F&& f) {
  const auto each = [&]<int... S>(std::integer_sequence<int, S...>) {
    (f.template operator()<S>(), ...);
  };
  each(std::make_integer_sequence<int, kPoolSlices>{});
}

}  // namespace Save

#pragma once
// The entity-id store and the per-slot counters, shared by the world and its pools.

#include <cstdint>
#include <vector>

namespace ECS {

// Hands out entity ids and takes them back. `free_ids` is a stack: the id pushed last
// is taken first. `issued` is also the next fresh id.
struct EntityIdStore {
  std::vector<int32_t> free_ids;
  int32_t issued = 0;
  int32_t capacity = 0;

  friend bool operator==(const EntityIdStore&, const EntityIdStore&) = default;
};

// The ids and one counter per slot: 0 free, 1 alive without components, 1 + n with n
// components in normal pools.
struct EntityStore {
  EntityIdStore ids;
  std::vector<int16_t> counters;

  // The counter of `id`; 0 for an id outside the store.
  int16_t counter(int32_t id) const {
    return in_range(id) ? counters[static_cast<std::size_t>(id)] : int16_t{0};
  }
  bool in_range(int32_t id) const { return id >= 0 && id < ids.capacity; }
  bool alive(int32_t id) const { return counter(id) != 0; }

  // The counter protocol of a normal pool's add; the caller has checked `alive`.
  void count_add(int32_t id) { ++counters[static_cast<std::size_t>(id)]; }

  // The counter protocol of a normal pool's remove: the entity dies with its last
  // component.
  void count_remove(int32_t id) {
    int16_t& c = counters[static_cast<std::size_t>(id)];
    if (--c == 1) {
      c = 0;
      ids.free_ids.push_back(id);
    }
  }
};

}  // namespace ECS

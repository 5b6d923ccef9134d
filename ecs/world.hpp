#pragma once
// `ECS::World`: the entity store, the counters and the 123 pools.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ecs/entity.hpp"
#include "ecs/entity_store.hpp"
#include "ecs/errors.hpp"
#include "ecs/pool.hpp"
#include "ecs/registry.hpp"

namespace ECS {

class World {
 public:
  static constexpr int32_t kInitialCapacity = 1024;

  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // A live entity without components: the most recently freed id, else the next fresh one,
  // the store doubling first when no id is left.
  Entity new_entity();

  // Empties the world for a new game: every component and singleton goes, every id is free;
  // pools keep their capacities and remover flags.
  void clear();

  // Ids in use: issued minus the free ones.
  int32_t live_count() const {
    return store_.ids.issued - static_cast<int32_t>(store_.ids.free_ids.size());
  }

  // The pool of kind index `kind`; fails for a kind outside 0..122.
  BasePool& pool_for(int32_t kind) const;

  template <class T>
  PoolOf<T>& pool() const {
    return static_cast<PoolOf<T>&>(*pools_[T::kKindIndex]);
  }

  // Singletons through the world.
  template <class T>
  const T& get() const {
    return pool<T>().get();  // "<kind> was not created" when absent
  }
  template <class T>
  const T* try_get() const {
    return pool<T>().try_get();
  }
  template <class T>
  T* get_ptr() const {
    return pool<T>().get_ptr();
  }
  template <class T>
  void set(T value) const {
    pool<T>().set(std::move(value));
  }
  template <class T>
  bool has() const {
    return pool<T>().present();
  }
  template <class T>
  void remove() const {
    pool<T>().remove();
  }
  // The names the camp and battle code use for the same operations.
  template <class T>
  const T& singleton() const {
    return get<T>();
  }
  template <class T>
  const T* singleton_or_nil() const {
    return try_get<T>();
  }

  // The id store and the counters, as the save file writes them.
  const EntityIdStore& ids() const { return store_.ids; }
  const std::vector<int16_t>& counters() const { return store_.counters; }
  int16_t counter(int32_t id) const { return store_.counter(id); }

  // Loading: puts a saved id store and counters back. The caller has checked them against
  // each other (counters.size() == capacity, issued <= capacity, every free id a distinct
  // free slot below issued, capacity a size this store reaches by doubling). Every pool's
  // page list is lengthened for the capacity; the pools are restored after this.
  void restore_store(EntityIdStore ids, std::vector<int16_t> counters);

 private:
  friend struct Entity;
  void grow();
  void destroy(int32_t id);

  EntityStore store_;
  std::array<std::unique_ptr<BasePool>, kKindCount> pools_;
};

// --- the entity's per-kind operations ---------------------------------------------------

template <class T>
Entity Entity::add(T value) const {
  if constexpr (T::kSingleton) {
    world->pool<T>().set(std::move(value));
  } else {
    world->pool<T>().add(*this, std::move(value));
  }
  return *this;
}

template <class T>
Entity Entity::set(T value) const {
  if constexpr (T::kSingleton) {
    world->pool<T>().set(std::move(value));
  } else {
    world->pool<T>().set(*this, std::move(value));
  }
  return *this;
}

template <class T>
const T& Entity::get() const {
  return world->pool<T>().get(*this);
}

template <class T>
const T* Entity::try_get() const {
  if constexpr (T::kSingleton) {
    return world->pool<T>().try_get();
  } else {
    return world->pool<T>().try_get(*this);
  }
}

template <class T>
T* Entity::get_ptr() const {
  return world->pool<T>().get_ptr(*this);
}

template <class T>
bool Entity::has() const {
  return world->pool<T>().has(id);
}

template <class T>
void Entity::remove() const {
  world->pool<T>().remove(*this);
}

template <class T>
void Entity::remove_if_present() const {
  world->pool<T>().remove_if_present(*this);
}

}  // namespace ECS

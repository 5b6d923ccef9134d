#include "ecs/world.hpp"

#include <string>

namespace ECS {

World::World() {
  store_.ids.capacity = kInitialCapacity;
  store_.ids.free_ids.reserve(kInitialCapacity);
  store_.counters.assign(kInitialCapacity, 0);
  for_each_kind(
      [&]<class T>() { pools_[T::kKindIndex] = std::make_unique<PoolOf<T>>(*this, store_); });
}

World::~World() = default;

BasePool& World::pool_for(int32_t kind) const {
  if (!is_valid_kind(kind)) throw errors::unknown_kind(kind);
  return *pools_[static_cast<std::size_t>(kind)];
}

// Doubles the store. Everything that can fail (the size check, every allocation) comes
// before the first change.
void World::grow() {
  const int32_t old_capacity = store_.ids.capacity;
  if (old_capacity > INT32_MAX / 2) throw errors::out_of_capacity();
  const int32_t new_capacity = old_capacity == 0 ? kInitialCapacity : old_capacity * 2;
  const std::size_t pages = pages_for_capacity(new_capacity);

  store_.counters.reserve(static_cast<std::size_t>(new_capacity));
  store_.ids.free_ids.reserve(static_cast<std::size_t>(new_capacity));
  for (auto& pool : pools_) pool->reserve_pages(pages);

  store_.ids.capacity = new_capacity;
  store_.counters.resize(static_cast<std::size_t>(new_capacity), 0);
  for (auto& pool : pools_) pool->extend_pages(pages);
}

Entity World::new_entity() {
  EntityIdStore& ids = store_.ids;
  if (ids.free_ids.empty() && ids.issued == ids.capacity) grow();
  int32_t id;
  if (!ids.free_ids.empty()) {
    id = ids.free_ids.back();
    ids.free_ids.pop_back();
  } else {
    if (ids.issued >= ids.capacity) throw errors::out_of_capacity();
    id = ids.issued++;
  }
  store_.counters[static_cast<std::size_t>(id)] = 1;
  return Entity{id, this};
}

void World::destroy(int32_t id) {
  // A free slot (or an id outside the store) has nothing to destroy; freeing it again
  // would put its id on the free list twice.
  if (!store_.alive(id)) return;
  int16_t& counter = store_.counters[static_cast<std::size_t>(id)];
  // The counter tells how many pools still hold the entity, so the walk stops at the
  // last one; empty pools and singleton pools are passed over without a call.
  for (auto& pool : pools_) {
    if (counter <= 1) break;
    if (pool->count_ == 0) continue;
    if (pool->take_out(id)) --counter;
  }
  counter = 0;
  store_.ids.free_ids.push_back(id);
}

void World::clear() {
  for (auto& pool : pools_) pool->clear();
  store_.ids.issued = 0;
  store_.ids.free_ids.clear();
  std::fill(store_.counters.begin(), store_.counters.end(), int16_t{0});
}

void World::restore_store(EntityIdStore ids, std::vector<int16_t> counters) {
  const std::size_t pages = pages_for_capacity(ids.capacity);
  // Every page list is as long as this store's capacity needs already: a store no larger
  // spares the two calls on each of the 123 pools.
  const bool longer = pages > pages_for_capacity(store_.ids.capacity);
  ids.free_ids.reserve(static_cast<std::size_t>(ids.capacity));
  if (longer) {
    for (auto& pool : pools_) pool->reserve_pages(pages);
  }
  store_.ids = std::move(ids);
  store_.counters = std::move(counters);
  if (longer) {
    for (auto& pool : pools_) pool->extend_pages(pages);
  }
}

std::string entity_text(const World& world, int32_t id) {
  std::string text = "Entity{" + std::to_string(id) + "}[";
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    const BasePool& pool = world.pool_for(kind);
    if (!pool.is_singleton() && pool.has(id)) text.append(pool.kind_name()).append(",");
  }
  text += "]";
  return text;
}

void fail_not_present(std::string_view kind, const World& world, int32_t id) {
  throw errors::not_present(kind, entity_text(world, id));
}

std::string Entity::to_string() const { return entity_text(*world, id); }

void Entity::destroy() const { world->destroy(id); }

}  // namespace ECS

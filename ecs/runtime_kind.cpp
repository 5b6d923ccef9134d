/*
 * Leads from run-time kinds back to typed calls: a value's active alternative picks `T` for the
 * add or set, while a bare index picks the pool.
 */
#include "ecs/runtime_kind.hpp"

namespace ECS {

void add_value(Entity e, const ComponentValue& value) {
  std::visit([&]<class T>(const T& record) { e.add<T>(record); }, value);
}

void set_value(Entity e, const ComponentValue& value) {
  std::visit([&]<class T>(const T& record) { e.set<T>(record); }, value);
}

void remove_kind(Entity e, int32_t kind) { e.world->pool_for(kind).remove(e); }

bool has_kind(Entity e, int32_t kind) { return e.world->pool_for(kind).has(e.id); }

}  // namespace ECS

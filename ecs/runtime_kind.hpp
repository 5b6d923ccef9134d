#pragma once
// Components whose kind is known only at run time: a value of any of the 123 kinds, and
// the operations that lead from a kind index or a value to the kind's pool.

#include <cstdint>
#include <variant>

#include "ecs/registry.hpp"
#include "ecs/world.hpp"

namespace ECS {

namespace detail {
template <class>
struct VariantOf;
template <class... Ts>
struct VariantOf<KindList<Ts...>> {
  using type = std::variant<Ts...>;
};
}  // namespace detail

// A record of any kind, tagged with its kind: the alternative's index is the kind index.
using ComponentValue = detail::VariantOf<AllKinds>::type;

inline int32_t kind_of(const ComponentValue& value) { return static_cast<int32_t>(value.index()); }

// The add of the value's kind (a singleton kind sets the world's value).
void add_value(Entity e, const ComponentValue& value);
// The set of the value's kind.
void set_value(Entity e, const ComponentValue& value);
// The removal of kind `kind` from the entity (for a singleton kind, of the world's value).
void remove_kind(Entity e, int32_t kind);
// Whether the entity holds kind `kind`; a present singleton counts for every entity.
bool has_kind(Entity e, int32_t kind);

}  // namespace ECS

#pragma once
// The tribe's side coming home from a battle: by flight through an exit, at the battle's
// end, or when the party is called off before it set out.

#include <cstdint>

#include "ecs/entity.hpp"
#include "ecs/values.hpp"

namespace Management {

// Who came home, by group, and the loot pieces they carried.
struct Homecoming {
  int32_t hunters = 0;
  int32_t children = 0;
  int32_t elders = 0;
  int32_t loot = 0;
};

// A member of the tribe's side is safe: a wolf gives back to `items` the item it was made
// from, a person counts in `back` as come home by group, and what it picked up counts as
// loot. Its equipment is not touched (see `return_equipment`).
void come_home(ECS::Entity member, ECS::CountMap& items, Homecoming& back);

// Every stack a member carries goes to `items`, in the order carried.
void return_equipment(ECS::Entity member, ECS::CountMap& items);

}  // namespace Management

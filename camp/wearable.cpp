/*
 * Judges an item kind by its components alone, never by stored counts.
 */
#include "camp/wearable.hpp"

#include "ecs/components/items.hpp"
#include "ecs/components/research.hpp"
#include "ecs/world.hpp"

namespace Management {

bool can_take_along(ECS::Entity kind) {
  if (!kind.has<Wearable>()) return false;
  const RequireResearch* needs = kind.try_get<RequireResearch>();
  // The null test must come first, since the right side dereferences `needs`.
  return needs == nullptr || needs->research.has<ResearchComplete>();
}

}  // namespace Management

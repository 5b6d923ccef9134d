#pragma once
// The item catalogue: the 87 item kinds a new game starts with.

#include "ecs/keys.hpp"
#include "ecs/values.hpp"
#include "ecs/world.hpp"

// Sets `LootTable` to the catalogue: one entity per item kind, in catalogue order, with
// `LootItem` first (its icon the kind's tile in the pack, `Pack::item_tile`) and then the
// kind's own components in their listed order. Research keys are looked up in `research`; an
// item names only kinds of earlier rows.
void build_item_catalogue(ECS::World& world, const ECS::KeyMap<ResearchKey>& research);

#pragma once
// A text dump of what the world holds, field by field, for golden files: one entity (every
// kind it holds, in index order) or one singleton. Every kind's field list is used, so a
// field added to a record shows up in the dumps without touching this code.
//
//   entity 2
//     ResearchArea{name: "Приручение огня", description: "...", cost: 10, requires: []}
//     ResearchFire
//   singleton ResearchTable{entries: {fire: 2, spirits1: 3}}
//
// Entities print as their ids (with "@foreign" when they belong to another world), doubles
// as their shortest round-trip decimal with at least one digit after the point, count tables
// as {id: count}, key tables as {key: id}.

#include <cstdint>
#include <string>

#include "ecs/world.hpp"

namespace test {

// "entity <id>", then one indented line per kind held; each line ends with '\n'.
std::string dump_entity(ECS::Entity e);
// "singleton <kind>..." with its value, or "<kind> absent"; ends with '\n'.
std::string dump_singleton(const ECS::World& world, int32_t kind);

}  // namespace test

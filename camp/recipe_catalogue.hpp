#pragma once
// The recipes: the searches, the ways to light the fire and the crafts of a new game.

#include <cstdint>
#include <string>
#include <vector>

#include "camp/catalogue_rows.hpp"
#include "ecs/values.hpp"
#include "ecs/world.hpp"

// A new entity with a craft `Recipe` (its text empty) of the given values; the caller adds
// the hazards and the limit.
ECS::Entity add_recipe(ECS::World& world, std::string name, int32_t work, ECS::EntityList research,
                       ECS::RecipeTable inputs, ECS::RecipeTable outputs);

// Creates the 4 searches, the 2 fire recipes and the 80 crafts, in that order, on new
// entities; `keys` holds the complete research and item tables.
void build_recipes(ECS::World& world, const KeyTables& keys);

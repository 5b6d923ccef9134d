#pragma once
// Finds: the items the tribe gains by chance (the children's searches, what the killed
// animals and the dead leave, the loot of battles with the aliens). A roll draws among the
// item kinds of one place, weighted towards the common kinds and gated by research, and puts
// what it found into the camp's store.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ecs/values.hpp"
#include "ecs/world.hpp"

// The component kind of place `index` of the search-place table: 0 `FindableInSeek`,
// 1 `FindableInHunt`, 2 `FindableInUFO`, 3 `ForestItem`, 4 `MountainItem`. Another index
// fails with "Index out of bounds".
int32_t place_component(int32_t index);

// `n` finds among the kinds that hold the component `place_kind`, are findable now and have
// a rarity of at least `min_rarity`, each weighed 1 / rarity. They are added to `LootStored`
// and their text is returned. Each find draws one `rand_float`; nothing else draws, and a
// place without candidates finds nothing and draws nothing. Fails with "LootStored was not
// created" before any draw.
std::string roll_finds(ECS::World& world, int32_t place_kind, int32_t n, int32_t min_rarity);

// What the dead and the killed animals leave: `n` finds in `FindableInHunt`, rarity 1 up.
std::string roll_hunt_finds(ECS::World& world, int32_t n);

// One element of `list`, each chosen with a chance in proportion to its weight (one weight
// per element, in order); one `rand_float` is drawn. An empty list picks nothing and draws
// nothing.
std::optional<ECS::Entity> weighted_pick(const std::vector<ECS::Entity>& list,
                                         const std::vector<double>& weights);

// "сырое мясо - 1, кость - 2": each kind's name and count in table order; "ничего" for none.
std::string finds_text(const ECS::CountMap& table);

// Whether a roll in the place with that lowest rarity has at least one candidate now.
bool place_has_finds(ECS::World& world, int32_t place_kind, int32_t min_rarity);

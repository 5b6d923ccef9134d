#pragma once
// Equipment, ammunition and recipes. The item kinds sit on the item entities of the
// catalogue, the recipe kinds on recipe entities; both are written once at a new game and
// only read afterwards (but for `UnlocksResearch`, removed once it has acted).

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/entity.hpp"
#include "ecs/kind.hpp"
#include "ecs/shared.hpp"
#include "ecs/text.hpp"
#include "ecs/values.hpp"

// The bearer may jump; a jump turns the item into `spent_item`.
struct AllowJump {
  ECS_NORMAL(59, "AllowJump");
  ECS::Entity spent_item{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("spent_item", s.spent_item);
  }
  bool operator==(const AllowJump&) const = default;
};

// A shield starts to fail when `drain_chance` beats a uniform draw in [0, 1]; a failed
// shield becomes `spent_item`.
struct Shield {
  ECS_NORMAL(60, "Shield");
  double drain_chance = 0.0;
  ECS::Entity spent_item{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("drain_chance", s.drain_chance);
    v("spent_item", s.spent_item);
  }
  bool operator==(const Shield&) const = default;
};

// A launcher fires ammunition of its own `ammo_type`.
struct Launcher {
  ECS_NORMAL(61, "Launcher");
  int32_t range = 0;        // cells
  double hit_chance = 0.0;  // 0 to 1
  int32_t ammo_type = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("range", s.range);
    v("hit_chance", s.hit_chance);
    v("ammo_type", s.ammo_type);
  }
  bool operator==(const Launcher&) const = default;
};

struct Ammo {
  ECS_NORMAL(62, "Ammo");
  int32_t ammo_type = 0;
  int32_t damage = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("ammo_type", s.ammo_type);
    v("damage", s.damage);
  }
  bool operator==(const Ammo&) const = default;
};

struct AmmoStuns {
  ECS_NORMAL(63, "AmmoStuns");
  ECS_NO_FIELDS;
  bool operator==(const AmmoStuns&) const = default;
};

struct AmmoHitsUFO {
  ECS_NORMAL(64, "AmmoHitsUFO");
  ECS_NO_FIELDS;
  bool operator==(const AmmoHitsUFO&) const = default;
};

struct AmmoInfinite {
  ECS_NORMAL(65, "AmmoInfinite");
  ECS_NO_FIELDS;
  bool operator==(const AmmoInfinite&) const = default;
};

// A used-up unit leaves one unit of `spent_item`.
struct AmmoTransform {
  ECS_NORMAL(66, "AmmoTransform");
  ECS::Entity spent_item{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("spent_item", s.spent_item);
  }
  bool operator==(const AmmoTransform&) const = default;
};

struct AmmoCanMelee {
  ECS_NORMAL(67, "AmmoCanMelee");
  ECS_NO_FIELDS;
  bool operator==(const AmmoCanMelee&) const = default;
};

struct AmmoCharge {
  ECS_NORMAL(68, "AmmoCharge");
  ECS_NO_FIELDS;
  bool operator==(const AmmoCharge&) const = default;
};

struct GrantsOnlyMelee {
  ECS_NORMAL(69, "GrantsOnlyMelee");
  ECS_NO_FIELDS;
  bool operator==(const GrantsOnlyMelee&) const = default;
};

struct GrantsDoubleSpeed {
  ECS_NORMAL(70, "GrantsDoubleSpeed");
  ECS_NO_FIELDS;
  bool operator==(const GrantsDoubleSpeed&) const = default;
};

struct GrantsAutoMove {
  ECS_NORMAL(71, "GrantsAutoMove");
  ECS_NO_FIELDS;
  bool operator==(const GrantsAutoMove&) const = default;
};

// Storing the item unlocks the research.
struct UnlocksResearch {
  ECS_NORMAL(72, "UnlocksResearch");
  ECS::Entity research{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("research", s.research);
  }
  bool operator==(const UnlocksResearch&) const = default;
};

// A craft recipe: `work` child-years per batch, offered once every research of `research`
// is complete; a batch takes `inputs` and makes `outputs` (item to count, in order).
struct Recipe {
  ECS_NORMAL(73, "Recipe");
  ECS::Text name{};
  ECS::Text description{};
  int32_t work = 0;
  ECS::Shared<ECS::EntityList> research{};
  ECS::Shared<ECS::RecipeTable> inputs{};
  ECS::Shared<ECS::RecipeTable> outputs{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("name", s.name);
    v("description", s.description);
    v("work", s.work);
    v("research", s.research);
    v("inputs", s.inputs);
    v("outputs", s.outputs);
  }
  bool operator==(const Recipe&) const = default;
};

// A search: `place` indexes the find place list (items.hpp), `min_rarity` is the lowest
// rarity it finds, `efficiency` is per mille.
struct SeekRecipe {
  ECS_NORMAL(74, "SeekRecipe");
  ECS::Text name{};
  ECS::Text description{};
  int32_t place = 0;
  int32_t min_rarity = 0;
  int32_t efficiency = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("name", s.name);
    v("description", s.description);
    v("place", s.place);
    v("min_rarity", s.min_rarity);
    v("efficiency", s.efficiency);
  }
  bool operator==(const SeekRecipe&) const = default;
};

// Lighting the fire: uses up one `fuel` item, needs `research` complete.
struct FireRecipe {
  ECS_NORMAL(75, "FireRecipe");
  ECS::Text name{};
  ECS::Text description{};
  ECS::Entity fuel{};
  ECS::Entity research{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("name", s.name);
    v("description", s.description);
    v("fuel", s.fuel);
    v("research", s.research);
  }
  bool operator==(const FireRecipe&) const = default;
};

// Each batch kills a child with `chance` per mille; the log says "Ребенок " + death_text.
struct CanKill {
  ECS_NORMAL(76, "CanKill");
  int32_t chance = 0;
  ECS::Text death_text{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("chance", s.chance);
    v("death_text", s.death_text);
  }
  bool operator==(const CanKill&) const = default;
};

struct CanExplode {
  ECS_NORMAL(77, "CanExplode");
  ECS_NO_FIELDS;
  bool operator==(const CanExplode&) const = default;
};

struct CanRadiate {
  ECS_NORMAL(78, "CanRadiate");
  ECS_NO_FIELDS;
  bool operator==(const CanRadiate&) const = default;
};

// The recipe is offered at most (population of the group - stored first output) times;
// `population_index` indexes the population lists (0 children, 1 hunters, 2 elders).
struct LimitedByPop {
  ECS_NORMAL(79, "LimitedByPop");
  int32_t population_index = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("population_index", s.population_index);
  }
  bool operator==(const LimitedByPop&) const = default;
};

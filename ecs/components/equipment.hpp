#pragma once
// Equipment, ammunition and recipes.

#include <cstdint>

#include "ecs/kind.hpp"

struct AllowJump {
  ECS_NORMAL(59, "AllowJump");
  ECS_NO_FIELDS;
  bool operator==(const AllowJump&) const = default;
};

struct Shield {
  ECS_NORMAL(60, "Shield");
  ECS_NO_FIELDS;
  bool operator==(const Shield&) const = default;
};

struct Launcher {
  ECS_NORMAL(61, "Launcher");
  ECS_NO_FIELDS;
  bool operator==(const Launcher&) const = default;
};

struct Ammo {
  ECS_NORMAL(62, "Ammo");
  ECS_NO_FIELDS;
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

struct AmmoTransform {
  ECS_NORMAL(66, "AmmoTransform");
  ECS_NO_FIELDS;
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

struct UnlocksResearch {
  ECS_NORMAL(72, "UnlocksResearch");
  ECS_NO_FIELDS;
  bool operator==(const UnlocksResearch&) const = default;
};

struct Recipe {
  ECS_NORMAL(73, "Recipe");
  ECS_NO_FIELDS;
  bool operator==(const Recipe&) const = default;
};

struct SeekRecipe {
  ECS_NORMAL(74, "SeekRecipe");
  ECS_NO_FIELDS;
  bool operator==(const SeekRecipe&) const = default;
};

struct FireRecipe {
  ECS_NORMAL(75, "FireRecipe");
  ECS_NO_FIELDS;
  bool operator==(const FireRecipe&) const = default;
};

struct CanKill {
  ECS_NORMAL(76, "CanKill");
  ECS_NO_FIELDS;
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

struct LimitedByPop {
  ECS_NORMAL(79, "LimitedByPop");
  ECS_NO_FIELDS;
  bool operator==(const LimitedByPop&) const = default;
};

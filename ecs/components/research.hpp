#pragma once
// Research.

#include <cstdint>

#include "ecs/kind.hpp"

struct ResearchArea {
  ECS_NORMAL(90, "ResearchArea");
  ECS_NO_FIELDS;
  bool operator==(const ResearchArea&) const = default;
};

struct ResearchComplete {
  ECS_NORMAL(91, "ResearchComplete");
  ECS_NO_FIELDS;
  bool operator==(const ResearchComplete&) const = default;
};

struct ResearchJustComplete {
  ECS_EVENT(92, "ResearchJustComplete");
  ECS_NO_FIELDS;
  bool operator==(const ResearchJustComplete&) const = default;
};

struct ResearchWorkers {
  ECS_NORMAL(93, "ResearchWorkers");
  ECS_NO_FIELDS;
  bool operator==(const ResearchWorkers&) const = default;
};

struct ResearchProgress {
  ECS_NORMAL(94, "ResearchProgress");
  ECS_NO_FIELDS;
  bool operator==(const ResearchProgress&) const = default;
};

struct ResearchPossible {
  ECS_EVENT(95, "ResearchPossible");
  ECS_NO_FIELDS;
  bool operator==(const ResearchPossible&) const = default;
};

struct ResearchLocks {
  ECS_NORMAL(96, "ResearchLocks");
  ECS_NO_FIELDS;
  bool operator==(const ResearchLocks&) const = default;
};

struct ResearchUnlocks {
  ECS_NORMAL(97, "ResearchUnlocks");
  ECS_NO_FIELDS;
  bool operator==(const ResearchUnlocks&) const = default;
};

struct ResearchLocked {
  ECS_NORMAL(98, "ResearchLocked");
  ECS_NO_FIELDS;
  bool operator==(const ResearchLocked&) const = default;
};

struct ResearchEvil {
  ECS_NORMAL(99, "ResearchEvil");
  ECS_NO_FIELDS;
  bool operator==(const ResearchEvil&) const = default;
};

struct ResearchMultiplier {
  ECS_NORMAL(100, "ResearchMultiplier");
  ECS_NO_FIELDS;
  bool operator==(const ResearchMultiplier&) const = default;
};

struct ResearchFire {
  ECS_NORMAL(101, "ResearchFire");
  ECS_NO_FIELDS;
  bool operator==(const ResearchFire&) const = default;
};

struct ResearchCannibalism {
  ECS_NORMAL(102, "ResearchCannibalism");
  ECS_NO_FIELDS;
  bool operator==(const ResearchCannibalism&) const = default;
};

struct ResearchSafeCharge {
  ECS_NORMAL(103, "ResearchSafeCharge");
  ECS_NO_FIELDS;
  bool operator==(const ResearchSafeCharge&) const = default;
};

struct ResearchChargeChance {
  ECS_NORMAL(104, "ResearchChargeChance");
  ECS_NO_FIELDS;
  bool operator==(const ResearchChargeChance&) const = default;
};

struct ResearchRadiationProtect {
  ECS_NORMAL(105, "ResearchRadiationProtect");
  ECS_NO_FIELDS;
  bool operator==(const ResearchRadiationProtect&) const = default;
};

struct ResearchEconomy {
  ECS_NORMAL(106, "ResearchEconomy");
  ECS_NO_FIELDS;
  bool operator==(const ResearchEconomy&) const = default;
};

struct ResearchDetectPatience {
  ECS_NORMAL(107, "ResearchDetectPatience");
  ECS_NO_FIELDS;
  bool operator==(const ResearchDetectPatience&) const = default;
};

struct ResearchSacrificeItems {
  ECS_NORMAL(108, "ResearchSacrificeItems");
  ECS_NO_FIELDS;
  bool operator==(const ResearchSacrificeItems&) const = default;
};

struct ResearchSacrificePeople {
  ECS_NORMAL(109, "ResearchSacrificePeople");
  ECS_NO_FIELDS;
  bool operator==(const ResearchSacrificePeople&) const = default;
};

struct ResearchCave {
  ECS_NORMAL(110, "ResearchCave");
  ECS_NO_FIELDS;
  bool operator==(const ResearchCave&) const = default;
};

struct GlobalResearchMultiplier {
  ECS_SINGLETON(111, "GlobalResearchMultiplier");
  ECS_NO_FIELDS;
  bool operator==(const GlobalResearchMultiplier&) const = default;
};

struct ResearchTable {
  ECS_SINGLETON(112, "ResearchTable");
  ECS_NO_FIELDS;
  bool operator==(const ResearchTable&) const = default;
};

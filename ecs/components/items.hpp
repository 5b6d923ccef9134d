#pragma once
// Item properties.

#include <cstdint>

#include "ecs/kind.hpp"

struct LootItem {
  ECS_NORMAL(37, "LootItem");
  ECS_NO_FIELDS;
  bool operator==(const LootItem&) const = default;
};

struct FindableAfter {
  ECS_NORMAL(38, "FindableAfter");
  ECS_NO_FIELDS;
  bool operator==(const FindableAfter&) const = default;
};

struct FindableBefore {
  ECS_NORMAL(39, "FindableBefore");
  ECS_NO_FIELDS;
  bool operator==(const FindableBefore&) const = default;
};

struct FindableInSeek {
  ECS_NORMAL(40, "FindableInSeek");
  ECS_NO_FIELDS;
  bool operator==(const FindableInSeek&) const = default;
};

struct FindableInHunt {
  ECS_NORMAL(41, "FindableInHunt");
  ECS_NO_FIELDS;
  bool operator==(const FindableInHunt&) const = default;
};

struct FindableInUFO {
  ECS_NORMAL(42, "FindableInUFO");
  ECS_NO_FIELDS;
  bool operator==(const FindableInUFO&) const = default;
};

struct ForestItem {
  ECS_NORMAL(43, "ForestItem");
  ECS_NO_FIELDS;
  bool operator==(const ForestItem&) const = default;
};

struct MountainItem {
  ECS_NORMAL(44, "MountainItem");
  ECS_NO_FIELDS;
  bool operator==(const MountainItem&) const = default;
};

struct Unspiritual {
  ECS_NORMAL(45, "Unspiritual");
  ECS_NO_FIELDS;
  bool operator==(const Unspiritual&) const = default;
};

struct Unmovable {
  ECS_NORMAL(46, "Unmovable");
  ECS_NO_FIELDS;
  bool operator==(const Unmovable&) const = default;
};

struct HelpReproduce {
  ECS_NORMAL(47, "HelpReproduce");
  ECS_NO_FIELDS;
  bool operator==(const HelpReproduce&) const = default;
};

struct SaveItems {
  ECS_NORMAL(48, "SaveItems");
  ECS_NO_FIELDS;
  bool operator==(const SaveItems&) const = default;
};

struct Stackable {
  ECS_NORMAL(49, "Stackable");
  ECS_NO_FIELDS;
  bool operator==(const Stackable&) const = default;
};

struct FoodValue {
  ECS_NORMAL(50, "FoodValue");
  ECS_NO_FIELDS;
  bool operator==(const FoodValue&) const = default;
};

struct IsSafeFood {
  ECS_NORMAL(51, "IsSafeFood");
  ECS_NO_FIELDS;
  bool operator==(const IsSafeFood&) const = default;
};

struct Medicine {
  ECS_NORMAL(52, "Medicine");
  ECS_NO_FIELDS;
  bool operator==(const Medicine&) const = default;
};

struct HelpCraft {
  ECS_NORMAL(53, "HelpCraft");
  ECS_NO_FIELDS;
  bool operator==(const HelpCraft&) const = default;
};

struct Radioactive {
  ECS_NORMAL(54, "Radioactive");
  ECS_NO_FIELDS;
  bool operator==(const Radioactive&) const = default;
};

struct Wearable {
  ECS_NORMAL(55, "Wearable");
  ECS_NO_FIELDS;
  bool operator==(const Wearable&) const = default;
};

struct RequireResearch {
  ECS_NORMAL(56, "RequireResearch");
  ECS_NO_FIELDS;
  bool operator==(const RequireResearch&) const = default;
};

struct AddSpeed {
  ECS_NORMAL(57, "AddSpeed");
  ECS_NO_FIELDS;
  bool operator==(const AddSpeed&) const = default;
};

struct CreateWolf {
  ECS_NORMAL(58, "CreateWolf");
  ECS_NO_FIELDS;
  bool operator==(const CreateWolf&) const = default;
};

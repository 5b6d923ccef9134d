#pragma once
// Item properties: the fixed records of the item entities of the catalogue. They are written
// once, when a new game builds the catalogue, and only read afterwards; every add gives all
// fields. How many units the camp owns lives in `LootStored`, not here.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ecs/checked.hpp"
#include "ecs/entity.hpp"
#include "ecs/kind.hpp"
#include "ecs/shared.hpp"
#include "ecs/text.hpp"

struct LootItem {
  ECS_NORMAL(37, "LootItem");
  ECS::Text name{};         // the display name
  ECS::Text description{};  // the first line of the tooltip
  int32_t rarity = 0;       // 0 never found, 1 common .. 5 the rarest; also the worth per unit
  int32_t icon = 0;         // tile of the item tile sheet
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("name", s.name);
    v("description", s.description);
    v("rarity", s.rarity);
    v("icon", s.icon);
  }
  bool operator==(const LootItem&) const = default;
};

// Found only once the research is complete.
struct FindableAfter {
  ECS_NORMAL(38, "FindableAfter");
  ECS::Entity research{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("research", s.research);
  }
  bool operator==(const FindableAfter&) const = default;
};

// Found only while the research is not complete.
struct FindableBefore {
  ECS_NORMAL(39, "FindableBefore");
  ECS::Entity research{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("research", s.research);
  }
  bool operator==(const FindableBefore&) const = default;
};

// The five place tags, in the order of the find place list below.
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

// The find place list: place p of a search is the kind with index kFindPlaces[p].
inline constexpr std::array<int32_t, 5> kFindPlaces = {
    FindableInSeek::kKindIndex, FindableInHunt::kKindIndex, FindableInUFO::kKindIndex,
    ForestItem::kKindIndex, MountainItem::kKindIndex};

// The kind index of find place `place`; a place outside 0..4 fails with
// "Index out of bounds".
inline int32_t find_place_kind(int32_t place) { return ECS::checked_at(kFindPlaces, place); }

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

// Each stored unit shelters this many units when the camp must be left.
struct SaveItems {
  ECS_NORMAL(48, "SaveItems");
  int32_t safe_units = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("safe_units", s.safe_units);
  }
  bool operator==(const SaveItems&) const = default;
};

// Units per stack in the equipment lists.
struct Stackable {
  ECS_NORMAL(49, "Stackable");
  int32_t stack_size = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("stack_size", s.stack_size);
  }
  bool operator==(const Stackable&) const = default;
};

// Food units per stored unit.
struct FoodValue {
  ECS_NORMAL(50, "FoodValue");
  int32_t food = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("food", s.food);
  }
  bool operator==(const FoodValue&) const = default;
};

struct IsSafeFood {
  ECS_NORMAL(51, "IsSafeFood");
  ECS_NO_FIELDS;
  bool operator==(const IsSafeFood&) const = default;
};

// One spent unit saves a death of the first listed group that has deaths, with probability
// `chance` (0 to 1). Groups are numbered 1 children, 2 hunters, 3 elders.
struct Medicine {
  ECS_NORMAL(52, "Medicine");
  ECS::Shared<std::vector<int32_t>> groups{};
  double chance = 0.0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("groups", s.groups);
    v("chance", s.chance);
  }
  bool operator==(const Medicine&) const = default;
};

// Extra work of the child using the tool, in thousandths of a child's work.
struct HelpCraft {
  ECS_NORMAL(53, "HelpCraft");
  int32_t work_bonus = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("work_bonus", s.work_bonus);
  }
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

// Usable only once the research is complete.
struct RequireResearch {
  ECS_NORMAL(56, "RequireResearch");
  ECS::Entity research{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("research", s.research);
  }
  bool operator==(const RequireResearch&) const = default;
};

// The bearer moves at least this far in battle.
struct AddSpeed {
  ECS_NORMAL(57, "AddSpeed");
  int32_t speed = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("speed", s.speed);
  }
  bool operator==(const AddSpeed&) const = default;
};

struct CreateWolf {
  ECS_NORMAL(58, "CreateWolf");
  ECS_NO_FIELDS;
  bool operator==(const CreateWolf&) const = default;
};

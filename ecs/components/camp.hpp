#pragma once
// Camp state, windows and events.

#include <cstdint>

#include "ecs/kind.hpp"

struct FireBurning {
  ECS_SINGLETON(80, "FireBurning");
  ECS_NO_FIELDS;
  bool operator==(const FireBurning&) const = default;
};

struct LootStored {
  ECS_SINGLETON(81, "LootStored");
  ECS_NO_FIELDS;
  bool operator==(const LootStored&) const = default;
};

struct LootTable {
  ECS_SINGLETON(82, "LootTable");
  ECS_NO_FIELDS;
  bool operator==(const LootTable&) const = default;
};

struct Log {
  ECS_SINGLETON(83, "Log");
  ECS_NO_FIELDS;
  bool operator==(const Log&) const = default;
};

struct NewGame {
  ECS_EVENT(84, "NewGame");
  ECS_NO_FIELDS;
  bool operator==(const NewGame&) const = default;
};

namespace Management {

struct Population {
  ECS_SINGLETON(85, "Management::Population");
  ECS_NO_FIELDS;
  bool operator==(const Population&) const = default;
};

struct Reserves {
  ECS_SINGLETON(86, "Management::Reserves");
  ECS_NO_FIELDS;
  bool operator==(const Reserves&) const = default;
};

struct Statistics {
  ECS_SINGLETON(87, "Management::Statistics");
  ECS_NO_FIELDS;
  bool operator==(const Statistics&) const = default;
};

struct NextMonth {
  ECS_EVENT(88, "Management::NextMonth");
  ECS_NO_FIELDS;
  bool operator==(const NextMonth&) const = default;
};

struct RecalculateTotalWorkpower {
  ECS_EVENT(89, "Management::RecalculateTotalWorkpower");
  ECS_NO_FIELDS;
  bool operator==(const RecalculateTotalWorkpower&) const = default;
};

struct CurWindow {
  ECS_SINGLETON(117, "Management::CurWindow");
  ECS_NO_FIELDS;
  bool operator==(const CurWindow&) const = default;
};

struct JustShown {
  ECS_EVENT(118, "Management::JustShown");
  ECS_NO_FIELDS;
  bool operator==(const JustShown&) const = default;
};

struct ShowInventory {
  ECS_SINGLETON(119, "Management::ShowInventory");
  ECS_NO_FIELDS;
  bool operator==(const ShowInventory&) const = default;
};

struct DraggedItem {
  ECS_NORMAL(120, "Management::DraggedItem");
  ECS_NO_FIELDS;
  bool operator==(const DraggedItem&) const = default;
};

struct ShowPromo {
  ECS_SINGLETON(121, "Management::ShowPromo");
  ECS_NO_FIELDS;
  bool operator==(const ShowPromo&) const = default;
};

}  // namespace Management

struct QuitEvent {
  ECS_NORMAL(122, "QuitEvent");
  ECS_NO_FIELDS;
  bool operator==(const QuitEvent&) const = default;
};

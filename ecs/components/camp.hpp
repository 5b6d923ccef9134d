#pragma once
// Camp state, windows and events.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/keys.hpp"
#include "ecs/kind.hpp"
#include "ecs/shared.hpp"
#include "ecs/values.hpp"

struct FireBurning {
  ECS_SINGLETON(80, "FireBurning");
  ECS_NO_FIELDS;
  bool operator==(const FireBurning&) const = default;
};

// The camp's store: units of each item; a missing item reads 0.
struct LootStored {
  ECS_SINGLETON(81, "LootStored");
  ECS::Shared<ECS::CountMap> stored{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("stored", s.stored);
  }
  bool operator==(const LootStored&) const = default;
};

// The item catalogue by key.
struct LootTable {
  ECS_SINGLETON(82, "LootTable");
  ECS::Shared<ECS::KeyMap<ItemKey>> items{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("items", s.items);
  }
  bool operator==(const LootTable&) const = default;
};

// The event log, oldest line first.
struct Log {
  ECS_SINGLETON(83, "Log");
  ECS::Shared<std::vector<std::string>> lines{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("lines", s.lines);
  }
  bool operator==(const Log&) const = default;

  // Tells the player what happened (shell/event_log.cpp: the text side needs the engine's
  // fonts, which the store knows nothing of).
  static void add(const Log& log, std::string_view text);
};

struct NewGame {
  ECS_EVENT(84, "NewGame");
  ECS_NO_FIELDS;
  bool operator==(const NewGame&) const = default;
};

namespace Management {

// The population groups, in the order of the population lists.
inline constexpr int32_t kChildren = 0;
inline constexpr int32_t kHunters = 1;
inline constexpr int32_t kElders = 2;

// The tribe's head counts per group: all members, and those not yet busy this year. The two
// lists are separate containers.
struct Population {
  ECS_SINGLETON(85, "Management::Population");
  ECS::Shared<std::vector<int32_t>> total{};
  ECS::Shared<std::vector<int32_t>> free{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("total", s.total);
    v("free", s.free);
  }
  bool operator==(const Population&) const = default;
};

// The slots of `Reserves`, in stored order.
enum class ReserveKind : int32_t {
  free_food = 0,         // food gathered outside the store
  total_food = 1,        // free_food plus the food value of the store
  radiated = 2,          // children who fell ill with radiation this year
  hate = 3,              // how much patience drops per year
  patience = 4,          // years left before the aliens attack the camp
  child_work_bonus = 5,  // extra children's work from tools
  child_work_used = 6,   // children's work spent this year
};
using ReserveTable = ECS::FixedTable<ReserveKind, 7>;

struct Reserves {
  ECS_SINGLETON(86, "Management::Reserves");
  ECS::Shared<ReserveTable> values{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("values", s.values);
  }
  bool operator==(const Reserves&) const = default;
};

// The slots of `Statistics`, in stored order; they start at 0 and only grow.
enum class StatisticKind : int32_t {
  years = 0,      // years passed
  died = 1,       // people who died
  taken = 2,      // people taken by the aliens' landers
  raids = 3,      // the tribe's attacks on the aliens
  raids_won = 4,  // those attacks that succeeded
  attacks = 5,    // the aliens' attacks on the camp
};
using StatisticTable = ECS::FixedTable<StatisticKind, 6>;

struct Statistics {
  ECS_SINGLETON(87, "Management::Statistics");
  ECS::Shared<StatisticTable> values{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("values", s.values);
  }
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

// The values of `CurWindow::window`. The new game opens the menu and a save may name no
// other window, so the camp and the save read these names as the screens do.
inline constexpr int32_t kMenuWindow = 0;
inline constexpr int32_t kChildrenWindow = 1;
inline constexpr int32_t kHuntersWindow = 2;
inline constexpr int32_t kEldersWindow = 3;

// The camp window on screen, the one that receives the clicks.
struct CurWindow {
  ECS_SINGLETON(117, "Management::CurWindow");
  int32_t window = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("window", s.window);
  }
  bool operator==(const CurWindow&) const = default;
};

struct JustShown {
  ECS_EVENT(118, "Management::JustShown");
  ECS_NO_FIELDS;
  bool operator==(const JustShown&) const = default;
};

// The battle waiting on the equipment screen: its type, the hunters who go, its level.
struct ShowInventory {
  ECS_SINGLETON(119, "Management::ShowInventory");
  int32_t scenario = 0;
  int32_t hunters = 0;
  int32_t level = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("scenario", s.scenario);
    v("hunters", s.hunters);
    v("level", s.level);
  }
  bool operator==(const ShowInventory&) const = default;
};

// Held by the item being dragged on the equipment screen: how many units.
struct DraggedItem {
  ECS_NORMAL(120, "Management::DraggedItem");
  int32_t amount = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("amount", s.amount);
  }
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

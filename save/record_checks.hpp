#pragma once
// The values the game indexes with or divides by, checked as they are read: a file the game
// wrote always passes, and a value that would index past a list or divide by zero is
// refused with a clear error instead of failing somewhere in a later frame.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "ecs/inline_vector.hpp"
#include "ecs/registry.hpp"
#include "save/codec.hpp"
#include "save/errors.hpp"

namespace Save {

namespace detail {
inline void check_range(std::string_view kind, std::string_view field, int32_t value, int32_t low,
                        int32_t high) {
  if (value < low || value > high) throw errors::field_out_of_range(kind, field, value);
}
}  // namespace detail

// The group numbers whose deaths a medicine prevents: 1 children, 2 hunters, 3 elders.
template <>
struct RecordCheck<Medicine> {
  static void check(const Medicine& m) {
    for (int32_t g : *m.groups) detail::check_range(Medicine::kKindName, "groups", g, 1, 3);
  }
};

// The stack size divides the stored count into stacks, which the screens count.
template <>
struct RecordCheck<Stackable> {
  static void check(const Stackable& s) {
    if (s.stack_size < 1) {
      throw errors::field_out_of_range(Stackable::kKindName, "stack_size", s.stack_size);
    }
  }
};

// Each input count divides the stored count of its item.
template <>
struct RecordCheck<Recipe> {
  static void check(const Recipe& r) {
    for (const auto& [item, count] : *r.inputs) {
      if (count < 1) throw errors::field_out_of_range(Recipe::kKindName, "inputs", count);
    }
  }
};

// The find place list holds five places.
template <>
struct RecordCheck<SeekRecipe> {
  static void check(const SeekRecipe& s) {
    detail::check_range(SeekRecipe::kKindName, "place", s.place, 0,
                        static_cast<int32_t>(kFindPlaces.size()) - 1);
  }
};

// An index into the population lists.
template <>
struct RecordCheck<LimitedByPop> {
  static void check(const LimitedByPop& l) {
    detail::check_range(LimitedByPop::kKindName, "population_index", l.population_index,
                        Management::kChildren, Management::kElders);
  }
};

// Every grid of the battle map has the map's size.
template <>
struct RecordCheck<Combat::MapData> {
  template <class G>
  static void check_grid(const Combat::MapData& m, const G& g) {
    if (g->width() != m.width || g->height() != m.height) {
      throw errors::map_grid_mismatch(g->width(), g->height(), m.width, m.height);
    }
  }
  static void check(const Combat::MapData& m) {
    check_grid(m, m.blocked);
    check_grid(m, m.units);
    check_grid(m, m.loot);
    check_grid(m, m.attacked);
    check_grid(m, m.exits);
    check_grid(m, m.terrain);
  }
};

}  // namespace Save

// --- ranges ---------------------------------------------------------------------------
// The range of every stored number that the rules count with, a table per record: what a
// game can reach, or what one year and one battle of the rules' Int32 arithmetic can hold
// with the constants in use. The reader checks them once the whole file is read
// (save/game_checks.hpp), where the bounds that depend on the constants or on other records
// are known. The next field that needs a range is one line of its record's table.

namespace Save {

// The bounds that depend on the constants in use and on the world being loaded.
struct LoadBounds {
  // The most people a population list may count (game_checks.cpp says why).
  int64_t people = 0;
  // The free food the year's gathering may still add.
  int64_t gathering = 0;
  // The free food: every camp frame takes it off the land's limit (the gathering's room), and
  // gathering adds to it up to the limit, which the year adds once more.
  int64_t least_free_food = -std::numeric_limits<int32_t>::max();
  int64_t most_free_food = std::numeric_limits<int32_t>::max();
  // The cells of the battle map; 0 without one.
  int32_t map_width = 0;
  int32_t map_height = 0;
};

// The stored `field` of a record lies in [low, high]. For a list or a count table every
// entry does; for a fixed table the entry `slot`, whose name the error gives.
struct FieldRange {
  std::string_view field;
  int64_t low;
  int64_t high;
  int32_t slot = -1;
  std::string_view slot_name = {};
};

// A record's table, kept in place: every load builds each one anew.
using FieldRanges = ECS::InlineVector<FieldRange, 8>;

// The records without a table have no ranges.
template <class T>
struct RecordRanges {
  static FieldRanges of(const LoadBounds&) { return {}; }
};

namespace ranges {
inline constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
// The kinds of battle.
inline constexpr int64_t kFirstBattle = Combat::kHuntBattle;
inline constexpr int64_t kLastBattle = Combat::kRaidBattle;
// A fighter acts once a turn, twice with double speed.
inline constexpr int64_t kMostActions = 2;
// Rarity 1 is common, 5 the rarest, 0 never found; the finds weigh items by its inverse and
// the offerings count the store's worth by it.
inline constexpr int64_t kRarest = 5;
inline constexpr int64_t kPerMille = 1000;
// The loot of a battle: a piece at most on each cell when it starts, and one from each
// enemy killed, who stood on a cell of its own.
inline int64_t most_loot(const LoadBounds& b) { return 2 * int64_t{b.map_width} * b.map_height; }
// The progress the elders may still add in a year: every person an elder, at the top speed.
inline int64_t most_speed(const LoadBounds& b) {
  return kInt32Max / 2 / std::max<int64_t>(b.people, 1);
}
// The costs and the progress leave room for a year of the top speed.
inline constexpr int64_t kMostCost = kInt32Max / 2;
// A stored count leaves room for a year's finds and a battle's return (at most the people
// and a battle's loot each) and for the offerings' worth at the top rarity.
inline int64_t most_stored(const LoadBounds& b) { return kInt32Max / kRarest - 4 * b.people; }

// The statistics only grow: by one a year or a battle, by at most the tribe in deaths.
inline int64_t most_statistic(const LoadBounds& b) { return kInt32Max - b.people; }
// A slot of a fixed table.
template <class Slot>
constexpr int32_t slot(Slot s) {
  return static_cast<int32_t>(s);
}
}  // namespace ranges

// A record's table: `SAVE_RANGES(Kind, {field, low, high}, ...)`, where the bounds may use
// `b`, the LoadBounds.
#define SAVE_RANGES(Kind, ...)                                    \
  template <>                                                     \
  struct RecordRanges<Kind> {                                     \
    static FieldRanges of([[maybe_unused]] const LoadBounds& b) { \
      using namespace ranges;                                     \
      return {__VA_ARGS__};                                       \
    }                                                             \
  }

// The battle.
SAVE_RANGES(Combat::Unit, {"x", 0, b.map_width - 1}, {"y", 0, b.map_height - 1});
SAVE_RANGES(Combat::Loot, {"x", 0, b.map_width - 1}, {"y", 0, b.map_height - 1});
SAVE_RANGES(Combat::Warrior, {"actions_left", 0, kMostActions}, {"loot_carried", 0, most_loot(b)});
SAVE_RANGES(Combat::CombatResults, {"scenario", kFirstBattle, kLastBattle},
            {"tally", 0, b.people, slot(Combat::TallySlot::hunters_home), "hunters_home"},
            {"tally", 0, b.people, slot(Combat::TallySlot::members_lost), "members_lost"},
            {"tally", 0, most_loot(b), slot(Combat::TallySlot::loot_home), "loot_home"},
            {"tally", 0, b.people, slot(Combat::TallySlot::children_home), "children_home"},
            {"tally", 0, b.people, slot(Combat::TallySlot::elders_home), "elders_home"});
SAVE_RANGES(Combat::ScenarioRecord, {"scenario", kFirstBattle, kLastBattle});
SAVE_RANGES(Combat::InitiateScenario, {"scenario", kFirstBattle, kLastBattle},
            {"hunters", 0, b.people});
SAVE_RANGES(Management::ShowInventory, {"scenario", kFirstBattle, kLastBattle});
// The camp.
SAVE_RANGES(Management::Statistics,
            {"values", 0, most_statistic(b), slot(Management::StatisticKind::years), "years"},
            {"values", 0, most_statistic(b), slot(Management::StatisticKind::died), "died"},
            {"values", 0, most_statistic(b), slot(Management::StatisticKind::taken), "taken"},
            {"values", 0, most_statistic(b), slot(Management::StatisticKind::raids), "raids"},
            {"values", 0, most_statistic(b), slot(Management::StatisticKind::raids_won),
             "raids_won"},
            {"values", 0, most_statistic(b), slot(Management::StatisticKind::attacks), "attacks"});
// The free food (LoadBounds says why); the children the year's work irradiated, to whom the
// year adds one for each radioactive unit stored.
SAVE_RANGES(Management::Reserves,
            {"values", b.least_free_food, b.most_free_food,
             slot(Management::ReserveKind::free_food), "free_food"},
            {"values", 0, kInt32Max - most_stored(b), slot(Management::ReserveKind::radiated),
             "radiated"});
SAVE_RANGES(Management::DraggedItem, {"amount", 0, most_stored(b)});
SAVE_RANGES(LootStored, {"stored", 0, most_stored(b)});
SAVE_RANGES(Combat::RaidSavings, {"items", 0, most_stored(b)});
SAVE_RANGES(Combat::Equip, {"items", 1, most_stored(b)});
// Research.
SAVE_RANGES(ResearchWorkers, {"workers", 0, b.people});
SAVE_RANGES(ResearchProgress, {"progress", 0, kMostCost});
SAVE_RANGES(ResearchArea, {"cost", 0, kMostCost});
SAVE_RANGES(GlobalResearchMultiplier, {"speed", 1, most_speed(b)}, {"max_team", 0, kInt32Max});
SAVE_RANGES(ResearchMultiplier, {"speed", 1, most_speed(b)}, {"max_team", 0, kInt32Max});
// The catalogue. A stored unit's food counts in the year's sums with the whole store's.
SAVE_RANGES(LootItem, {"rarity", 0, kRarest});
SAVE_RANGES(ResearchSacrificeItems, {"rate", 0, kPerMille});
SAVE_RANGES(ResearchSacrificePeople, {"rate", 0, kPerMille});
SAVE_RANGES(FoodValue, {"food", 0, kInt32Max / kRarest});

#undef SAVE_RANGES

// --- references -----------------------------------------------------------------------
// The kind every stored reference must name, a table per record: `each` calls
// `check.template operator()<Needed>(field)` for every field that names entities (an entity,
// a list of them, an item table's items, a key table's entities), which must hold `Needed`.
// The reader checks them once the whole file is read (save/game_checks.hpp).

template <class T>
struct RecordReferences {
  template <class Check>
  static void each(Check&&) {}
};

#define SAVE_REFERENCES(Kind, ...)    \
  template <>                         \
  struct RecordReferences<Kind> {     \
    template <class Check>            \
    static void each(Check&& check) { \
      __VA_ARGS__;                    \
    }                                 \
  }
#define SAVE_NAMES(Needed, field) check.template operator()<Needed>(field)

// The catalogue: items and research name each other.
SAVE_REFERENCES(LootTable, SAVE_NAMES(LootItem, "items"));
SAVE_REFERENCES(ResearchTable, SAVE_NAMES(ResearchArea, "entries"));
SAVE_REFERENCES(ResearchArea, SAVE_NAMES(ResearchArea, "requires"));
SAVE_REFERENCES(ResearchLocks, SAVE_NAMES(ResearchArea, "other"));
SAVE_REFERENCES(ResearchUnlocks, SAVE_NAMES(ResearchArea, "target"));
SAVE_REFERENCES(FindableAfter, SAVE_NAMES(ResearchArea, "research"));
SAVE_REFERENCES(FindableBefore, SAVE_NAMES(ResearchArea, "research"));
SAVE_REFERENCES(UnlocksResearch, SAVE_NAMES(ResearchArea, "research"));
SAVE_REFERENCES(AllowJump, SAVE_NAMES(LootItem, "spent_item"));
SAVE_REFERENCES(Shield, SAVE_NAMES(LootItem, "spent_item"));
SAVE_REFERENCES(AmmoTransform, SAVE_NAMES(LootItem, "spent_item"));
SAVE_REFERENCES(Recipe, SAVE_NAMES(ResearchArea, "research"); SAVE_NAMES(LootItem, "inputs");
                SAVE_NAMES(LootItem, "outputs"));
SAVE_REFERENCES(FireRecipe, SAVE_NAMES(LootItem, "fuel"); SAVE_NAMES(ResearchArea, "research"));
// What the tribe owns and carries.
SAVE_REFERENCES(Combat::Equip, SAVE_NAMES(LootItem, "items"));
SAVE_REFERENCES(Combat::RaidSavings, SAVE_NAMES(LootItem, "items"));
SAVE_REFERENCES(Combat::Shielded, SAVE_NAMES(LootItem, "shield_item"));
SAVE_REFERENCES(Combat::Wolf, SAVE_NAMES(LootItem, "item"));

#undef SAVE_NAMES
#undef SAVE_REFERENCES

}  // namespace Save

#include "save/camp_checks.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace Save {
namespace {

using Management::ReserveKind;
using Management::ReserveTable;

constexpr std::string_view kPopulation = Management::Population::kKindName;
constexpr std::string_view kReserves = Management::Reserves::kKindName;

// The population groups, by their place in the lists.
constexpr std::array<std::string_view, kPopulationGroups> kGroupNames = {"children", "hunters",
                                                                         "elders"};

// `value`, worked out from the records as the game works it out in Int32, where it would fail.
void check_fits(std::string_view kind, std::string_view what, int64_t value) {
  if (!fits_int32(value)) throw errors::field_out_of_range(kind, what, value);
}

int64_t people_in(const std::vector<int32_t>& counts) {
  int64_t people = 0;
  for (int32_t n : counts) people += n;
  return people;
}

// Head counts never go below 0, and the free members of a group are some of its members:
// the work windows and the battles take people from both counts or from the free one alone,
// and the year makes both the whole tribe again.
void check_population(const Management::Population& p, int64_t most_people) {
  for (const auto& [field, counts] : {std::pair{"total", &*p.total}, std::pair{"free", &*p.free}}) {
    for (int32_t n : *counts) {
      if (n < 0) throw errors::field_out_of_range(kPopulation, field, n);
    }
  }
  for (std::size_t g = 0; g < kPopulationGroups; ++g) {
    const int32_t free = (*p.free)[g];
    const int32_t total = (*p.total)[g];
    if (free > total) throw errors::free_above_total(kGroupNames[g], free, total);
  }
  for (const auto& [field, counts] :
       {std::pair{"total sum", &*p.total}, std::pair{"free sum", &*p.free}}) {
    const int64_t people = people_in(*counts);
    if (people > most_people) throw errors::field_out_of_range(kPopulation, field, people);
  }
}

// The equipment screen's fighters are free hunters until the battle starts, when both
// hunters' counts drop by their number.
void check_fighters(const Management::ShowInventory& inventory, const Management::Population& p) {
  if (inventory.hunters < 0 || inventory.hunters > (*p.free)[Management::kHunters]) {
    throw errors::field_out_of_range(Management::ShowInventory::kKindName, "hunters",
                                     inventory.hunters);
  }
}

// The aliens' anger starts at 0 and battles only raise it or set it to 1; a negative one
// would raise their patience every year until it overflowed. The year takes the anger off
// the patience, and the children's window counts the tools' work left over the free children
// in every frame it is open.
void check_reserves(const ReserveTable& r, const Management::Population* p) {
  const int32_t hate = r.get(ReserveKind::hate);
  if (hate < 0) throw errors::field_out_of_range(kReserves, "hate", hate);
  check_fits(kReserves, "patience less hate", int64_t{r.get(ReserveKind::patience)} - hate);
  const int64_t tools_left =
      int64_t{r.get(ReserveKind::child_work_bonus)} - r.get(ReserveKind::child_work_used);
  check_fits(kReserves, "child_work_bonus less child_work_used", tools_left);
  if (p) {
    check_fits(kPopulation, "free children with the tools' work",
               (*p->free)[Management::kChildren] + tools_left);
  }
}

// The store's count of each item, by the item's id: -1 for an item not stored.
using StoredCounts = std::vector<int32_t>;

// Only items are stored, never less than none of one.
StoredCounts stored_counts(const LootStored* store, const Holders& items) {
  StoredCounts counts;
  if (!store) return counts;
  int32_t highest = -1;
  for (const auto& [kind, count] : *store->stored) {
    if (!items.contains(kind.id)) {
      throw errors::missing_component(LootStored::kKindName, kind.id, LootItem::kKindName);
    }
    if (count < 0) throw errors::field_out_of_range(LootStored::kKindName, "stored", count);
    highest = std::max(highest, kind.id);
  }
  counts.assign(static_cast<std::size_t>(highest + 1), -1);
  for (const auto& [kind, count] : *store->stored)
    counts[static_cast<std::size_t>(kind.id)] = count;
  return counts;
}

// In every frame of the camp the food counter starts from the free food and adds each food
// kind's stored food in pool order, product and sum in Int32; the year adds what is gathered.
void check_food_total(const ReserveTable& r, const CampRecords& camp, const StoredCounts& stored) {
  int64_t total = r.get(ReserveKind::free_food);
  for (std::size_t i = 0; i < camp.food_kinds.size(); ++i) {
    const auto id = static_cast<std::size_t>(camp.food_kinds[i]);
    if (id >= stored.size() || stored[id] < 0) continue;
    const int64_t food = int64_t{camp.food_values[i].food} * stored[id];
    total += food;
    if (!fits_int32(food) || !fits_int32(total)) {
      throw errors::field_out_of_range(kReserves, "total_food", total);
    }
  }
  check_fits(kReserves, "total_food with the year's gathering", total + camp.gathering);
}

}  // namespace

void check_camp_records(const CampRecords& camp) {
  const Management::Population* p = camp.population;
  if (p) check_population(*p, camp.most_people);
  if (p && camp.inventory) check_fighters(*camp.inventory, *p);
  const StoredCounts stored = stored_counts(camp.store, *camp.items);
  if (camp.reserves) {
    check_reserves(*camp.reserves->values, p);
    check_food_total(*camp.reserves->values, camp, stored);
  }
}

}  // namespace Save

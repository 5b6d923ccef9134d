/*
 * Turns the game constants into the limits a loaded world must keep, and tests a store's totals
 * and a new game's tribe against them or against Int32. Sums and products run in 64 bits, so one
 * that leaves Int32 is caught instead of wrapping. The constants check uses the same bounds
 * function as loading.
 */
#include "save/game_checks.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

#include "shell/constants.hpp"

namespace Save {
namespace {

// A number field of a kind's records, found by the holder's id.
class ById {
 public:
  // The two spans run in parallel, and no id may be negative, since each is used as an index. Ids
  // 2 and 5 make six slots, four of which stay kNone.
  template <class T>
  ById(std::span<const int32_t> ids, std::span<const T> values, int32_t T::*field) {
    if (ids.empty()) return;
    values_.assign(static_cast<std::size_t>(std::ranges::max(ids)) + 1, kNone);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      values_[static_cast<std::size_t>(ids[i])] = values[i].*field;
    }
  }
  // Empty for a negative id, an id past the highest holder, or a gap between holders.
  std::optional<int64_t> find(int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= values_.size()) return std::nullopt;
    const int64_t v = values_[static_cast<std::size_t>(id)];
    return v == kNone ? std::nullopt : std::optional(v);
  }

 private:
  // No Int32 field holds it.
  static constexpr int64_t kNone = std::numeric_limits<int64_t>::min();
  std::vector<int64_t> values_;
};

}  // namespace

// The people: the year multiplies each head count by per-mille rates of at most 1000, and
// the free people's sum by the food gathered per 1000 people, in Int32. The year's gathering
// adds at most the land's limit.
LoadBounds bounds_of_constants(const GameConstants* c) {
  constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
  constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
  LoadBounds b{.people = kMostPeople};
  if (c == nullptr) return b;
  // Widened before llabs, because the magnitude of the lowest Int32 does not fit in Int32. At the
  // floor of 1000 the people may number 2147483647 / 1000 = 2147483.
  const int64_t per_thousand = std::max<int64_t>(1000, std::llabs(int64_t{c->free_food}));
  b.people = kInt32Max / per_thousand;
  b.gathering = std::max(0, c->free_food_limit);
  const int64_t limit = c->free_food_limit;
  // Keeps limit minus food within Int32 and leaves room for twice the gathering: a limit of 1000
  // gives -2147481647 to 2147481647.
  b.least_free_food = std::max(-(kInt32Max - 2 * b.gathering), limit - kInt32Max);
  b.most_free_food = std::min(kInt32Max - 2 * b.gathering, limit - kInt32Min);
  return b;
}

LoadBounds bounds_in_use() { return bounds_of_constants(loaded_constants()); }

void check_store_sums(const StoreSums& sums) {
  if (sums.store == nullptr) return;
  const Holders unmovable(sums.unmovable);
  const Holders unspiritual(sums.unspiritual);
  const ById safe_units(sums.dugouts, sums.dugout_values, &SaveItems::safe_units);
  const ById rarity(sums.items, sums.item_values, &LootItem::rarity);
  int64_t top_rate = 0;
  for (const ResearchSacrificeItems& r : sums.offering_rates)
    top_rate = std::max<int64_t>(top_rate, r.rate);
  int64_t movable = 0;
  int64_t safe = 0;
  int64_t worth = 0;
  const auto check = [](std::string_view what, int64_t value) {
    if (!fits_int32(value)) throw errors::field_out_of_range(LootStored::kKindName, what, value);
  };
  for (const auto& [kind, count] : *sums.store->stored) {
    if (!unmovable.contains(kind.id)) movable += count;
    check("movable units", movable);
    if (const std::optional<int64_t> units = safe_units.find(kind.id)) {
      // Tested alone before it joins the total, so a total of opposite sign cannot hide an
      // oversized product.
      check("units the dugouts shelter", count * *units);
      safe += count * *units;
      check("units the dugouts shelter", safe);
    }
    if (const std::optional<int64_t> r = rarity.find(kind.id);
        r && !unspiritual.contains(kind.id)) {
      check("worth", count * *r);
      worth += count * *r;
      check("worth", worth);
    }
  }
  // Without offering rates the product is 0 and passes; at a rate of 1000 the worth may reach
  // 2147483.
  check("worth at the offerings' rate", worth * top_rate);
}

std::string_view first_refused_constant(const GameConstants& c) {
  const LoadBounds b = bounds_of_constants(&c);
  const int64_t people = std::accumulate(c.start_pop.begin(), c.start_pop.end(), int64_t{0});
  if (people > b.people) return "start_pop";
  // A new tribe comes with a year's food: hunters eat twice.
  const int64_t food = people + (c.start_pop.size() > 1 ? c.start_pop[1] : 0);
  // A start of 4, 3 and 2 people eats 9 + 3 = 12.
  if (food < b.least_free_food || food > b.most_free_food) return "free_food_limit";
  return "";
}

void check_new_game_constants(const GameConstants& c) {
  if (const std::string_view key = first_refused_constant(c); !key.empty()) {
    throw errors::constant_refused_by_save(key);
  }
}

}  // namespace Save

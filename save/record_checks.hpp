#pragma once
// The values the game indexes with or divides by, checked as they are read: a file the game
// wrote always passes, and a value that would index past a list or divide by zero is
// refused with a clear error instead of failing somewhere in a later frame.

#include <cstdint>
#include <string_view>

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

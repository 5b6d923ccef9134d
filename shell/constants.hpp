#pragma once
// The game constants: the tuning numbers of the camp and of battles, read once per process
// from the YAML document that the resource pack keeps as raw resource 0.

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "ecs/errors.hpp"

// The shapes of the constants' values.
namespace constant_shape {

// A closed range of numbers or of counts; by default, any.
struct Bounds {
  int64_t min = std::numeric_limits<int64_t>::min();
  int64_t max = std::numeric_limits<int64_t>::max();
};
constexpr Bounds at_least(int64_t min) { return {min, Bounds{}.max}; }
constexpr Bounds exactly(int64_t n) { return {n, n}; }

// What the game needs of a value beyond its type, checked when the document is read, so that a
// bad file is named at once rather than failing years into a game: every number within
// `value`; a list's entries (each row's, in a list of lists) within `entries`; the rows of a
// list of lists within `rows`.
struct Shape {
  Bounds value;
  Bounds entries;
  Bounds rows;
};

inline constexpr Shape kAny{};
inline constexpr Bounds kPerMille{0, 1000};
inline constexpr Shape kRate{kPerMille, {}, {}};
inline constexpr Shape kAtLeastOne{at_least(1), {}, {}};

}  // namespace constant_shape

// Every key is required; the fields keep the order of the document's keys.
struct GameConstants {
  std::vector<std::vector<int32_t>> pop_matrix;
  std::vector<int32_t> start_pop;
  int32_t pop_borntrouble = 0;
  int32_t free_food = 0;
  int32_t free_food_limit = 0;
  int32_t seek_chance = 0;
  int32_t animal_size = 0;
  int32_t equip_size = 0;
  int32_t explode_chance = 0;
  int32_t backround_radiate_chance = 0;
  int32_t work_radiate_chance = 0;
  int32_t max_carry = 0;
  int32_t patience = 0;
  bool debug_mode = false;

  // The document's keys, the fields they fill and the shapes the game needs, in the record's
  // order. The reader takes its key table, the type each value must have, the conversion and
  // the shape checks from this one list.
  template <class S, class V>
  static constexpr void fields(S& s, V&& v) {
    using namespace constant_shape;
    // One row per group (children, hunters, elders): the yearly rates from the group to each
    // group and, in the fourth entry, of death.
    v("pop_matrix", s.pop_matrix, Shape{kPerMille, at_least(4), exactly(3)});
    // The head counts of a new tribe, one per group.
    v("start_pop", s.start_pop, Shape{at_least(0), exactly(3), {}});
    v("pop_borntrouble", s.pop_borntrouble, kRate);
    v("free_food", s.free_food, kAny);  // food per 1000 gatherers
    v("free_food_limit", s.free_food_limit, kAny);
    v("seek_chance", s.seek_chance, kRate);
    v("animal_size", s.animal_size, kAny);
    v("equip_size", s.equip_size, kAtLeastOne);  // stacks a fighter can carry
    v("explode_chance", s.explode_chance, kRate);
    v("backround_radiate_chance", s.backround_radiate_chance, kRate);
    v("work_radiate_chance", s.work_radiate_chance, kRate);
    v("max_carry", s.max_carry, kAtLeastOne);
    v("patience", s.patience, kAtLeastOne);  // a raid comes when it runs out
    v("debug_mode", s.debug_mode, kAny);
  }

  bool operator==(const GameConstants&) const = default;
};

// A constants document that cannot be read. The message ends with the position of the
// offending node: " at line L, column C".
class ConstantsError : public ECS::Error {
 public:
  using ECS::Error::Error;
};

// Parses and converts a whole document.
GameConstants parse_constants(std::string_view text);

// The same for the bytes of a resource: `size` bytes at `bytes` taken as UTF-8 text. A size of
// 0 is the empty text; a null pointer with another size fails, and so does a negative size.
GameConstants load_constants(const uint8_t* bytes, int32_t size);

// The program-wide record the systems read. Reading it before it was set fails.
const GameConstants& constants();
void set_constants(GameConstants value);
// The program-wide record, or null before it was set.
const GameConstants* loaded_constants();
// Back to no constants, as at the start of the program.
void forget_constants();

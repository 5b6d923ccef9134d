#pragma once
// The game constants: the tuning numbers of the camp and of battles, read once per process
// from the YAML document that the resource pack keeps as raw resource 0.

#include <cstdint>
#include <string_view>
#include <vector>

#include "ecs/errors.hpp"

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

  // The document's keys and the fields they fill, in the record's order. The reader takes its
  // key table, the type each value must have and the conversion from this one list.
  template <class S, class V>
  static constexpr void fields(S& s, V&& v) {
    v("pop_matrix", s.pop_matrix);
    v("start_pop", s.start_pop);
    v("pop_borntrouble", s.pop_borntrouble);
    v("free_food", s.free_food);
    v("free_food_limit", s.free_food_limit);
    v("seek_chance", s.seek_chance);
    v("animal_size", s.animal_size);
    v("equip_size", s.equip_size);
    v("explode_chance", s.explode_chance);
    v("backround_radiate_chance", s.backround_radiate_chance);
    v("work_radiate_chance", s.work_radiate_chance);
    v("max_carry", s.max_carry);
    v("patience", s.patience);
    v("debug_mode", s.debug_mode);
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
// Back to no constants, as at the start of the program.
void forget_constants();

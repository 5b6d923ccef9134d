#pragma once
// The program-wide font table that every screen draws with.

#include <array>
#include <cstdint>

#include "ecs/insertion_map.hpp"
#include "shell/colour.hpp"

// A font as the engine made it, with what it was made from.
struct FontRecord {
  int32_t id = 0;  // the engine's font id
  int32_t size = 0;
  uint32_t colour = 0;
  int32_t flags = 1;
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  bool operator==(const FontRecord&) const = default;
};

// The keys of the table.
enum FontKey : int32_t {
  kDefaultFont = 0,  // white, 16
  kBlackFont = 1,    // black, 16
  kBigFont = 2,      // white, 48
  kSmallFont = 3,    // white, 14
};

// The fonts of the table, in key order, each made from the pack's text font (`Pack::kTextFont`).
struct FontTableEntry {
  FontKey key;
  int32_t size;
  uint32_t colour;
};
inline constexpr std::array<FontTableEntry, 4> kFontTableEntries = {{
    {kDefaultFont, 16, Colour::kWhite},
    {kBlackFont, 16, Colour::kBlack},
    {kBigFont, 48, Colour::kWhite},
    {kSmallFont, 14, Colour::kWhite},
}};

// Makes a font from the pack's text font with the engine.
FontRecord create_font(int32_t size, uint32_t colour);

// The table: font key to font record. It lives for the whole process.
ECS::InsertionMap<int32_t, FontRecord>& font_table();

// Creates fonts 0 to 3 in key order and stores them in the table.
void create_font_table();

// The record of `key`; a key without a font fails with "Missing hash key: " and the key.
const FontRecord& font(int32_t key);

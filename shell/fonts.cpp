/*
 * Builds the font table from kFontTableEntries and looks records up by key. create_font_table must
 * run before font, which throws for a key that is not stored yet.
 */
#include "shell/fonts.hpp"

#include <string>

#include "ecs/values.hpp"
#include "engine/engine.hpp"
#include "shell/pack.hpp"

FontRecord create_font(int32_t size, uint32_t colour) {
  FontRecord f;
  f.size = size;
  f.colour = colour;
  // The flags and scales passed here are the FontRecord defaults, as only size and colour vary.
  f.id = FontCreate(Pack::kTextFont, size, colour, f.flags, f.scale_x, f.scale_y);
  return f;
}

ECS::InsertionMap<int32_t, FontRecord>& font_table() {
  static ECS::InsertionMap<int32_t, FontRecord> table;
  return table;
}

void create_font_table() {
  for (const FontTableEntry& s : kFontTableEntries) {
    font_table().set(s.key, create_font(s.size, s.colour));
  }
}

const FontRecord& font(int32_t key) {
  const FontRecord* f = font_table().find(key);
  if (!f) throw ECS::errors::missing_hash_key(std::to_string(key));
  return *f;
}

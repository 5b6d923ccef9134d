/*
 * Lists the fonts, pictures and tile sheets the game needs, derived from the same tables the
 * drawing code uses, so the two cannot drift apart.
 */
#include "shell/pack_needs.hpp"

#include <algorithm>

#include "shell/fonts.hpp"
#include "shell/pack.hpp"

Engine::PackNeeds game_pack_needs() {
  Engine::PackNeeds needs;
  for (const FontTableEntry& f : kFontTableEntries) {
    // Colour does not matter here: the table's sizes 16, 16, 48 and 14 give three entries.
    const bool listed =
        std::any_of(needs.fonts.begin(), needs.fonts.end(),
                    [&](const Engine::PackNeeds::Font& n) { return n.size == f.size; });
    if (!listed) needs.fonts.push_back({Pack::kTextFont, f.size});
  }
  for (std::size_t n = 0; n < Pack::kPictureSizes.size(); ++n) {
    const Pack::PictureSize& p = Pack::kPictureSizes[n];
    needs.pictures.push_back({static_cast<int32_t>(n), p.w, p.h});
  }
  for (std::size_t n = 0; n < Pack::kSheetSizes.size(); ++n) {
    const Pack::SheetSize& s = Pack::kSheetSizes[n];
    needs.sheets.push_back({static_cast<int32_t>(n), s.tile, s.tile, s.columns, s.rows()});
  }
  return needs;
}

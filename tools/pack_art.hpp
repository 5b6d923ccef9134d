#pragma once
// The game's pictures and tile sheets, drawn from emoji glyphs, shapes and text.

#include <vector>

#include "tools/glyphs.hpp"
#include "tools/image.hpp"
#include "tools/pack_sizes.hpp"

namespace art {

struct Sheet {
  int tile_size = 0;
  int columns = 0;  // tiles per row of the sheet
  std::vector<Image> tiles;
};

inline constexpr int kPictureCount = static_cast<int>(kPictureSizes.size());
inline constexpr int kSheetCount = static_cast<int>(kSheetSizes.size());

// Pictures 0 to 5: the camp menu's food icon, the promo picture, loot, the exit marker, the
// target marker and the obstacle.
Image picture(Glyphs& glyphs, int number);
// Tile sheets 0 to 4: battle floor, interface icons, items, camp menu cards, figures, laid
// out as `kSheetSizes` says.
Sheet sheet(Glyphs& glyphs, int number);
// The tiles laid out left to right, top to bottom.
Image sheet_image(const Sheet& sheet);

}  // namespace art

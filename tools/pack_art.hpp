#pragma once
// The game's pictures and tile sheets, drawn from emoji glyphs, shapes and text, at the sizes
// and by the numbers of `shell/pack.hpp`.

#include <vector>

#include "tools/glyphs.hpp"
#include "tools/image.hpp"

namespace art {

struct Sheet {
  int tile_size = 0;
  int columns = 0;  // tiles per row of the sheet
  std::vector<Image> tiles;
};

// A picture by its number in the pack (`Pack::kFoodPicture` ...).
Image picture(Glyphs& glyphs, int number);
// A tile sheet by its number in the pack (`Pack::kFloorSheet` ...), laid out as
// `Pack::kSheetSizes` says.
Sheet sheet(Glyphs& glyphs, int number);
// The tiles laid out left to right, top to bottom.
Image sheet_image(const Sheet& sheet);

}  // namespace art

#pragma once
// One tile of each of the pack's tile sheets, drawn at the sheet's tile size, by its number in
// the sheet. A tile the sheet has no drawing of is a fault of the generator: std::logic_error.

#include "tools/glyphs.hpp"
#include "tools/image.hpp"

namespace art {

Image floor_tile(Glyphs& g, int tile);
Image icon_tile(Glyphs& g, int tile);
Image item_tile(Glyphs& g, int tile);
Image card_tile(Glyphs& g, int tile);
Image figure_tile(Glyphs& g, int tile);

}  // namespace art

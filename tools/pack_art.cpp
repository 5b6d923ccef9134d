/*
 * Draws a tile sheet in two steps. The sheet number picks a drawing function and a size entry, and
 * the function is called for each tile from 0 up; the finished tiles are then pasted into one grid
 * image. Between the steps the tiles are separate images, so a caller can check their size before
 * the grid is built.
 */
#include "tools/pack_art.hpp"

#include <array>
#include <stdexcept>
#include <string>

#include "shell/pack.hpp"
#include "tools/sheet_art.hpp"

namespace art {

Sheet sheet(Glyphs& glyphs, int number) {
  using TileDrawing = Image (*)(Glyphs&, int tile);
  static constexpr std::array<TileDrawing, Pack::kSheetCount> kTiles = [] {
    std::array<TileDrawing, Pack::kSheetCount> tiles{};
    tiles[Pack::kFloorSheet] = floor_tile;
    tiles[Pack::kIconSheet] = icon_tile;
    tiles[Pack::kItemSheet] = item_tile;
    tiles[Pack::kCardSheet] = card_tile;
    tiles[Pack::kFigureSheet] = figure_tile;
    return tiles;
  }();
  if (number < 0 || number >= Pack::kSheetCount) {
    throw std::logic_error("no tile sheet " + std::to_string(number));
  }
  const Pack::SheetSize& size = Pack::kSheetSizes[static_cast<size_t>(number)];
  Sheet s{size.tile, size.columns, {}};
  for (int t = 0; t < size.count; ++t) {
    s.tiles.push_back(kTiles[static_cast<size_t>(number)](glyphs, t));
  }
  return s;
}

Image sheet_image(const Sheet& sheet) {
  const int count = static_cast<int>(sheet.tiles.size());
  // Rounds up, so that a part-filled last row still gets its space: 87 tiles in 29 columns give
  // 115 / 29 = 3 rows, 88 tiles give 4.
  const int rows = (count + sheet.columns - 1) / sheet.columns;
  Image out(sheet.columns * sheet.tile_size, rows * sheet.tile_size);
  for (int i = 0; i < count; ++i) {
    paste(out, sheet.tiles[static_cast<size_t>(i)], (i % sheet.columns) * sheet.tile_size,
          (i / sheet.columns) * sheet.tile_size);
  }
  return out;
}

}  // namespace art

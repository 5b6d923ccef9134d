#pragma once
// The sizes of the pack's pictures and tile sheets: the art generator draws them at these
// sizes and the pack check holds a built pack to them. The game scales its drawings from
// them, so a change here is a change of the game's look.

#include <array>

namespace art {

struct PictureSize {
  int w, h;
};

// Pictures 0 to 5: the camp menu's food icon, the promo picture, loot, the exit marker, the
// target marker and the obstacle.
inline constexpr std::array<PictureSize, 6> kPictureSizes = {
    {{256, 256}, {1024, 768}, {100, 100}, {100, 100}, {400, 400}, {100, 100}}};

struct SheetSize {
  int tile;     // width and height of a tile in pixels
  int count;    // the tiles the game draws from
  int columns;  // tiles per row of the sheet
};

// Tile sheets 0 to 4: battle floor, interface icons, items, camp menu cards, figures.
inline constexpr std::array<SheetSize, 5> kSheetSizes = {
    {{32, 4, 4}, {64, 9, 9}, {48, 87, 29}, {256, 3, 3}, {100, 12, 6}}};

inline constexpr int kIconSheet = 1;
inline constexpr int kItemSheet = 2;

// The game draws no interface icon 1, 5 or 6, so the icon sheet leaves them blank.
constexpr bool is_blank_icon(int tile) { return tile == 1 || tile == 5 || tile == 6; }

}  // namespace art

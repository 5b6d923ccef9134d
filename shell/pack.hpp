#pragma once
// The resource pack's font, constants file, pictures and tile sheets: their numbers, the
// pictures' and sheets' sizes and the tiles the game draws by name. The art generator draws
// the pack at these sizes, its check holds a built pack to them, and the game scales its
// drawings by them, so a change here is a change of the game's look. The saves hold item
// tiles (`LootItem`) and figure tiles (`Combat::Unit`), and the resource pack's manifest
// names its entries by number: a number never moves.

#include <algorithm>
#include <array>
#include <cstdint>

#include "ecs/keys.hpp"

namespace Pack {

// --- The font and the raw files ---

inline constexpr int32_t kTextFont = 0;      // every text, in each size of the font table
inline constexpr int32_t kConstantsRaw = 0;  // the game's constants (resources/raw/0.yaml)

// --- Pictures ---

inline constexpr int32_t kFoodPicture = 0;      // the camp menu's food indicator
inline constexpr int32_t kPromoPicture = 1;     // the promo screen, drawn at its own size
inline constexpr int32_t kLootPicture = 2;      // loot lying on a battle cell
inline constexpr int32_t kExitPicture = 3;      // the blinking mark on a reachable exit
inline constexpr int32_t kMarkerPicture = 4;    // a target, and a cell an attacker threatens
inline constexpr int32_t kObstaclePicture = 5;  // an obstacle on a battle cell
inline constexpr int32_t kPictureCount = 6;

struct PictureSize {
  int32_t w, h;
};

inline constexpr std::array<PictureSize, kPictureCount> kPictureSizes = [] {
  std::array<PictureSize, kPictureCount> sizes{};
  sizes[kFoodPicture] = {256, 256};
  sizes[kPromoPicture] = {1024, 768};
  sizes[kLootPicture] = {100, 100};
  sizes[kExitPicture] = {100, 100};
  sizes[kMarkerPicture] = {400, 400};
  sizes[kObstaclePicture] = {100, 100};
  return sizes;
}();

// --- Tile sheets ---

inline constexpr int32_t kFloorSheet = 0;   // the floor of the raid map's cave
inline constexpr int32_t kIconSheet = 1;    // the icons of the children's work rows
inline constexpr int32_t kItemSheet = 2;    // the items, by `LootItem` icon
inline constexpr int32_t kCardSheet = 3;    // the camp menu's group cards
inline constexpr int32_t kFigureSheet = 4;  // the figures, by `Combat::Unit` picture
inline constexpr int32_t kSheetCount = 5;

struct SheetSize {
  int32_t tile;     // width and height of a tile in pixels
  int32_t count;    // the tiles the game draws from
  int32_t columns;  // tiles per row of the sheet
  // The rows of tiles, the last one perhaps not full: with the columns, the sheet's exact size.
  constexpr int32_t rows() const { return (count + columns - 1) / columns; }
};

inline constexpr std::array<SheetSize, kSheetCount> kSheetSizes = [] {
  std::array<SheetSize, kSheetCount> sizes{};
  sizes[kFloorSheet] = {32, 4, 4};
  sizes[kIconSheet] = {64, 9, 9};
  sizes[kItemSheet] = {48, 87, 29};
  sizes[kCardSheet] = {256, 3, 3};
  sizes[kFigureSheet] = {100, 12, 6};
  return sizes;
}();

// The native sizes the game scales by: a picture drawn s pixels wide is scaled by s over its
// width, a tile by s over its sheet's tile size.
constexpr double picture_width(int32_t picture) {
  return kPictureSizes.at(static_cast<std::size_t>(picture)).w;
}
constexpr double tile_size(int32_t sheet) {
  return kSheetSizes.at(static_cast<std::size_t>(sheet)).tile;
}

// --- The floor sheet: the cave above the camp in a raid ---

// The mouth's two ends are closed on their outer side.
inline constexpr int32_t kCaveMouthLeftTile = 0;
inline constexpr int32_t kCaveMouthTile = 1;
inline constexpr int32_t kCaveMouthRightTile = 2;
inline constexpr int32_t kCaveRockTile = 3;

// --- The icon sheet ---

inline constexpr int32_t kArrowIcon = 0;  // between what a work takes and what it gives
inline constexpr int32_t kChildIcon = 2;  // a child who can work
inline constexpr int32_t kSearchIcon = 3;
inline constexpr int32_t kFireIcon = 4;
inline constexpr int32_t kMissingChildIcon = 7;
inline constexpr int32_t kNothingIcon = 8;  // a craft that makes nothing

// The game draws no other icon, so the sheet leaves tiles 1, 5 and 6 blank.
inline constexpr std::array kDrawnIcons = {kArrowIcon, kChildIcon,        kSearchIcon,
                                           kFireIcon,  kMissingChildIcon, kNothingIcon};
constexpr bool is_blank_icon(int32_t tile) {
  return std::find(kDrawnIcons.begin(), kDrawnIcons.end(), tile) == kDrawnIcons.end();
}

// --- The card sheet: the camp menu's group cards ---

inline constexpr int32_t kChiefCard = 0;
inline constexpr int32_t kShamanCard = 1;
inline constexpr int32_t kFireCard = 2;  // the children's card, once the tribe knows fire

// --- The figure sheet ---

inline constexpr int32_t kHunterTile = 0;
inline constexpr int32_t kFlyerTile = 1;
inline constexpr int32_t kAlienTile = 2;
inline constexpr int32_t kRhinocerosTile = 3;
inline constexpr int32_t kMammothTile = 4;
inline constexpr int32_t kBoyTile = 5;
inline constexpr int32_t kOldManTile = 6;
inline constexpr int32_t kGirlTile = 7;
inline constexpr int32_t kHuntressTile = 8;
inline constexpr int32_t kOldWomanTile = 9;
inline constexpr int32_t kDinosaurTile = 10;
inline constexpr int32_t kWolfTile = 11;

// --- The item sheet: every item kind's picture, in tile order ---

inline constexpr std::array kItemTiles = [] {
  using enum ItemKey;
  // clang-format off
  return std::array{
      /*  0 */ fire, stick, flint, copper, iron, raw_meat, sinew, skin, herbal, mushroom,
      /* 10 */ snake, frog, spice, gem, plastal_chunk, plastal_slice, ellerium_vial,
      /* 17 */ ellerium_barrel, small_wolf, wild_horse, cooked_meat, jerky_meat, dish,
      /* 23 */ unloaded_shield, unloaded_blaster, unloaded_jetpack, unloaded_rocket,
      /* 27 */ loaded_shield, loaded_blaster, loaded_jetpack, loaded_rocket, grenade,
      /* 32 */ charge, handmade_charge, handmade_rocketcharge, flint_head, flint_spear,
      /* 37 */ flint_arrow, copper_head, copper_spear, copper_arrow, iron_head, iron_spear,
      /* 43 */ iron_arrow, plastal_head, plastal_spear, plastal_arrow, flint_digger,
      /* 48 */ copper_digger, iron_digger, plastal_digger, house, bunker,
      /* 53 */ flint_spear_deadly, flint_arrow_deadly, copper_spear_deadly,
      /* 56 */ copper_arrow_deadly, iron_spear_deadly, iron_arrow_deadly,
      /* 59 */ plastal_spear_deadly, plastal_arrow_deadly, flint_spear_poisoned,
      /* 62 */ flint_arrow_poisoned, copper_spear_poisoned, copper_arrow_poisoned,
      /* 65 */ iron_spear_poisoned, iron_arrow_poisoned, plastal_spear_poisoned,
      /* 68 */ plastal_arrow_poisoned, warrior_wolf, warrior_horse, boots, medicine,
      /* 73 */ crunch, vampire_vial, poison, deadly_poison, lasso, harness, bone, needle,
      /* 81 */ bow, sling, longbow, bone_spear, bone_spear_poisoned, bone_spear_deadly
  };
  // clang-format on
}();

// The tile that pictures the item kind `key`.
constexpr int32_t item_tile(ItemKey key) {
  const auto at = std::find(kItemTiles.begin(), kItemTiles.end(), key);
  return static_cast<int32_t>(at - kItemTiles.begin());
}

constexpr bool every_item_has_one_tile() {
  if (kItemTiles.size() != kItemKeys.size()) return false;
  return std::all_of(kItemKeys.begin(), kItemKeys.end(), [](ItemKey key) {
    return std::count(kItemTiles.begin(), kItemTiles.end(), key) == 1;
  });
}
static_assert(every_item_has_one_tile(), "each item kind has exactly one tile");
static_assert(kItemTiles.size() == static_cast<std::size_t>(kSheetSizes[kItemSheet].count));

}  // namespace Pack

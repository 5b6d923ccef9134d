#pragma once
// The pictures and tile sheets of the resource pack that the camp screens draw, by name, with
// the size their tiles are drawn at, so a screen scales a tile to the size it wants.

#include <cstdint>

namespace Management {

inline constexpr int32_t kFoodPicture = 0;  // the camp menu's food indicator, 256 x 256

inline constexpr int32_t kIconSheet = 1;  // interface icons
inline constexpr double kIconTile = 64;
inline constexpr int32_t kItemSheet = 2;  // item pictures, by `LootItem` icon
inline constexpr double kItemTile = 48;
inline constexpr int32_t kCardSheet = 3;  // the camp menu's group cards
inline constexpr double kCardTile = 256;

}  // namespace Management

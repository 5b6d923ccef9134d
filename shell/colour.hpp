#pragma once
// The game's palette, packed RGBA with red in the top byte as the engine takes it. Every
// screen, the battle display and the program draw in these; a colour is named here once.

#include <cstdint>

namespace Colour {
inline constexpr uint32_t kBlack = 0x000000FF;
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kRed = 0xFF0000FF;
inline constexpr uint32_t kGreen = 0x008000FF;
inline constexpr uint32_t kGrey = 0x808080FF;
inline constexpr uint32_t kDarkGrey = 0x404040FF;
inline constexpr uint32_t kLightGreen = 0x64FF64FF;
inline constexpr uint32_t kBrightGreen = 0x00FF00FF;
inline constexpr uint32_t kPaleGreen = 0xC0DCC0FF;
inline constexpr uint32_t kYellow = 0xFFFF00FF;
inline constexpr uint32_t kBlue = 0x0000FFFF;
inline constexpr uint32_t kLightBlue = 0xA6CAF0FF;
}  // namespace Colour

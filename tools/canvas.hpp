#pragma once
// What every sheet's drawings share: the oversampled square canvas, placing a picture on it
// by fractions of its size, halos and outlines, the wood colours and the camp fire, and the
// rows that key a sheet's drawings by the pack's tile names.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "tools/glyphs.hpp"
#include "tools/image.hpp"

namespace art {

// Every tile is drawn at twice its size and reduced at the end, which smooths the edges.
inline constexpr int kOversample = 2;

inline constexpr Colour kWhite{1, 1, 1, 1};
inline constexpr Colour kOutline{0.08f, 0.07f, 0.06f, 0.75f};

extern const Colour kWood;
extern const Colour kWoodLight;
extern const Colour kWoodDark;

Image reduced(const Image& big, int size);

// Places an emoji at a position and size given as fractions of the square canvas.
void put(Glyphs& g, Image& c, const std::string& e, float fx, float fy, float fsize,
         float degrees = 0.0f, float opacity = 1.0f);
void put_image(Image& c, const Image& img, float fx, float fy, float fsize, float degrees = 0.0f,
               float opacity = 1.0f);

// `img` with a halo of `colour`, the picture itself at `fsize` and the halo beyond it.
void put_glowing(Image& c, const Image& img, Colour colour, int radius, float fx, float fy,
                 float fsize, float degrees = 0.0f);

// A thin dark edge so that a picture reads on light and on dark panels alike.
Image outlined(const Image& img, int radius, Colour colour = kOutline);

// Crossed logs under a flame, with its light on the ground.
void campfire(Glyphs& g, Image& c, float fx, float fy, float fsize, bool light = true);

// --- The tables of the sheets ---

// One row of a sheet's table: the tile, by its name in the pack, and how it is drawn.
template <class Drawing>
struct TileRow {
  int tile;
  Drawing draw;
};

// How many rows of `rows` draw `tile`.
template <class Row, std::size_t N>
constexpr int rows_drawing(const std::array<Row, N>& rows, int tile) {
  int found = 0;
  for (const Row& row : rows) found += row.tile == tile ? 1 : 0;
  return found;
}

// Whether the rows draw the tiles 0 to count - 1 once each, and nothing else.
template <class Row, std::size_t N>
constexpr bool draws_each_tile_once(const std::array<Row, N>& rows, int count) {
  if (static_cast<int>(N) != count) return false;
  for (int tile = 0; tile < count; ++tile) {
    if (rows_drawing(rows, tile) != 1) return false;
  }
  return true;
}

// The row that draws `tile`; nothing for a tile without one.
template <class Row, std::size_t N>
constexpr const Row* row_of(const std::array<Row, N>& rows, int tile) {
  for (const Row& row : rows) {
    if (row.tile == tile) return &row;
  }
  return nullptr;
}

// The row that draws `tile`, which a drawn tile must have.
template <class Row, std::size_t N>
const Row& drawn_row(const std::array<Row, N>& rows, int tile, const char* what) {
  const Row* row = row_of(rows, tile);
  if (row == nullptr)
    throw std::logic_error(std::string("no ") + what + " " + std::to_string(tile));
  return *row;
}

}  // namespace art

// The battle floor: the rock face of the raid map and the mouth of its cave.

#include <array>

#include "shell/pack.hpp"
#include "tools/canvas.hpp"
#include "tools/sheet_art.hpp"

namespace art {
namespace {

constexpr int kCanvas = 32 * kOversample * 2;

Image rock_face(int s, int seed) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  fill_rect(c, 0, 0, f, f, vertical(0, rgb(0x7d7468), f, rgb(0x5e564c)));
  for (int i = 0; i < 9; ++i) {
    const float x = hash01(i, 1, seed) * f, y = hash01(i, 2, seed) * f;
    const float r = (0.12f + 0.12f * hash01(i, 3, seed)) * f;
    const float shade = hash01(i, 4, seed);
    fill_ellipse(c, x, y, r, r * 0.7f, solid(mix(rgb(0x6a6258), rgb(0x9a9284), shade)));
    fill_ellipse(c, x - r * 0.2f, y - r * 0.25f, r * 0.5f, r * 0.25f,
                 solid(Colour{1, 1, 1, 0.12f}));
  }
  stroke_path(c, {{0.2f * f, 0}, {0.3f * f, 0.4f * f}, {0.24f * f, 0.7f * f}}, 0.03f * f,
              solid(rgb(0x3e3830)));
  stroke_path(c, {{f, 0.5f * f}, {0.7f * f, 0.6f * f}, {0.62f * f, f}}, 0.03f * f,
              solid(rgb(0x3e3830)));
  return c;
}

// The cave's dark inside over a strip of trodden earth; `side` -1 closes it on the left,
// 1 on the right, 0 leaves it open.
Image cave_mouth(int s, int side) {
  Image c = rock_face(s, 7 + side);
  const float f = static_cast<float>(s);
  const Paint dark = vertical(0, rgb(0x07060a), f, rgb(0x2a221c));
  if (side == 0) {
    fill_rect(c, 0, 0.18f * f, f, 0.82f * f, dark);
  } else {
    // A quarter of an arch from the top of the open side down to the floor of the closed one.
    const float edge = side < 0 ? f : 0.0f;
    fill_region(
        c, 0, 0.18f * f, f, f,
        [=](float x, float y) {
          const float dx = (x - edge) / (0.8f * f), dy = (y - f) / (0.82f * f);
          return dx * dx + dy * dy <= 1.0f;
        },
        dark);
  }
  fill_rect(c, 0, 0.84f * f, f, 0.16f * f, vertical(0.84f * f, rgb(0x5a4632), f, rgb(0x7a6446)));
  return c;
}

using FloorDrawing = Image (*)();

constexpr std::array<TileRow<FloorDrawing>, 4> kFloor = {{
    {Pack::kCaveMouthLeftTile, [] { return cave_mouth(kCanvas, -1); }},
    {Pack::kCaveMouthTile, [] { return cave_mouth(kCanvas, 0); }},
    {Pack::kCaveMouthRightTile, [] { return cave_mouth(kCanvas, 1); }},
    {Pack::kCaveRockTile, [] { return rock_face(kCanvas, 3); }},
}};
static_assert(draws_each_tile_once(kFloor, Pack::kSheetSizes[Pack::kFloorSheet].count),
              "every floor tile is drawn once");

}  // namespace

Image floor_tile(Glyphs&, int tile) {
  return reduced(drawn_row(kFloor, tile, "floor tile").draw(), 32);
}

}  // namespace art

/*
 * Draws the cells of the figure sheet: people assembled from strokes, a polygon and an emoji face,
 * and creatures that are a single emoji over a shadow. `figure_tile` looks the tile up in
 * `kFigures`, calls its drawing on a double-size canvas, then outlines and reduces the result.
 * `person` stands outside the unnamed namespace because the camp cards use it too.
 */
#include "tools/figure_art.hpp"

#include <array>
#include <vector>

#include "shell/pack.hpp"
#include "tools/canvas.hpp"
#include "tools/sheet_art.hpp"

namespace art {

Image person(Glyphs& g, const char* face, Build build, Colour tunic, Colour trim) {
  const int s = 100 * kOversample;
  Image c(s, s);
  const float f = static_cast<float>(s);
  const Colour skin = rgb(0xe8b98e);
  // A child is narrower by `k` and has its shoulder line `top` lower, at 0.5 instead of 0.44. The
  // feet stay at 0.96 for every build, so all stand on the same ground.
  const float k = build == Build::kChild ? 0.82f : 1.0f;
  const float top = build == Build::kChild ? 0.5f : 0.44f;
  auto p = [f](float x, float y) { return Point{x * f, y * f}; };
  // Legs and arms behind the tunic.
  stroke(c, p(0.43f, 0.8f), p(0.41f, 0.96f), 0.07f * f * k, solid(skin));
  stroke(c, p(0.57f, 0.8f), p(0.59f, 0.96f), 0.07f * f * k, solid(skin));
  // For an adult the left arm runs from (0.33, 0.50) to (0.27, 0.74); the right one mirrors it
  // about x = 0.5.
  stroke(c, p(0.5f - 0.17f * k, top + 0.06f), p(0.5f - 0.23f * k, top + 0.3f), 0.075f * f * k,
         solid(skin));
  stroke(c, p(0.5f + 0.17f * k, top + 0.06f), p(0.5f + 0.23f * k, top + 0.3f), 0.075f * f * k,
         solid(skin));
  // Clockwise from the left shoulder. The hem zigzags between 0.83 and 0.88 and does not depend on
  // `top`, so a child's tunic is shorter, 0.38 against 0.44.
  const std::vector<Point> body = {
      p(0.5f - 0.17f * k, top),   p(0.5f + 0.17f * k, top),   p(0.5f + 0.2f * k, top + 0.2f),
      p(0.5f + 0.22f * k, 0.86f), p(0.5f + 0.08f * k, 0.83f), p(0.5f, 0.88f),
      p(0.5f - 0.08f * k, 0.83f), p(0.5f - 0.22f * k, 0.86f), p(0.5f - 0.2f * k, top + 0.2f)};
  fill_polygon(c, body, vertical(top * f, tunic, 0.88f * f, mix(tunic, rgb(0x000000), 0.25f)));
  // A fur trim across the chest and a few spots.
  stroke(c, p(0.5f - 0.17f * k, top + 0.03f), p(0.5f + 0.17f * k, top + 0.12f), 0.05f * f * k,
         solid(trim));
  // The remainders by 2 and 3 stagger the spots. On an adult they land at (0.43, 0.66), (0.52,
  // 0.73), (0.51, 0.80) and (0.60, 0.66).
  for (int i = 0; i < 4; ++i) {
    fill_circle(c, (0.43f + 0.05f * static_cast<float>(i % 2) + 0.04f * i * k) * f,
                (top + 0.22f + 0.07f * static_cast<float>(i % 3)) * f, 0.016f * f,
                solid(mix(trim, tunic, 0.3f)));
  }
  if (build == Build::kElder) {
    stroke(c, p(0.78f, 0.36f), p(0.8f, 0.98f), 0.035f * f, solid(kWood));
  }
  // The head is drawn last and set at 0.42 of its size above the shoulders, less than half, so the
  // chin overlaps the collar and no gap shows at the neck.
  const float head = build == Build::kChild ? 0.4f : 0.44f;
  put(g, c, face, 0.5f, top - head * 0.42f, head);
  return c;
}

namespace {

// An animal or an alien: its emoji, with a shadow on the ground.
Image creature(Glyphs& g, const char* glyph, float size, bool flip = false) {
  const int s = 100 * kOversample;
  Image c(s, s);
  const float f = static_cast<float>(s);
  fill_ellipse(c, 0.5f * f, 0.9f * f, 0.32f * f, 0.06f * f, solid(Colour{0, 0, 0, 0.3f}));
  const Image& e = g.emoji(glyph);
  put_image(c, flip ? flipped(e) : e, 0.5f, 0.52f, size);
  return c;
}

Image flying_alien(Glyphs& g) {
  const int s = 100 * kOversample;
  Image c(s, s);
  const float f = static_cast<float>(s);
  // A beam that widens from 0.2 to 0.6 of the cell and fades out towards the ground. It precedes
  // the saucer, which hides its upper edge.
  fill_polygon(
      c, {{0.4f * f, 0.5f * f}, {0.6f * f, 0.5f * f}, {0.8f * f, 0.96f * f}, {0.2f * f, 0.96f * f}},
      vertical(0.5f * f, rgb(0xb8ffd0, 0.55f), 0.96f * f, rgb(0xb8ffd0, 0.0f)));
  put(g, c, "🛸", 0.5f, 0.42f, 0.92f);
  return c;
}

using FigureDrawing = Image (*)(Glyphs& g);

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// `constexpr`.
constexpr std::array<TileRow<FigureDrawing>, 12> kFigures = {{
    {Pack::kHunterTile,
     [](Glyphs& g) { return person(g, "🧔🏼", Build::kAdult, rgb(0xb07840), rgb(0xf2e2c4)); }},
    {Pack::kFlyerTile, flying_alien},
    {Pack::kAlienTile, [](Glyphs& g) { return creature(g, "👽", 0.8f); }},
    {Pack::kRhinocerosTile, [](Glyphs& g) { return creature(g, "🦏", 0.92f); }},
    {Pack::kMammothTile, [](Glyphs& g) { return creature(g, "🦣", 0.92f); }},
    {Pack::kBoyTile,
     [](Glyphs& g) { return person(g, "👦🏼", Build::kChild, rgb(0xd8a040), rgb(0xfbeed0)); }},
    {Pack::kOldManTile,
     [](Glyphs& g) { return person(g, "👴🏼", Build::kElder, rgb(0x8f9a70), rgb(0xeeeadc)); }},
    {Pack::kGirlTile,
     [](Glyphs& g) { return person(g, "👧🏼", Build::kChild, rgb(0xd0705a), rgb(0xfbe4dc)); }},
    {Pack::kHuntressTile,
     [](Glyphs& g) { return person(g, "👩🏼", Build::kAdult, rgb(0xb0603a), rgb(0xf6e0c8)); }},
    {Pack::kOldWomanTile,
     [](Glyphs& g) { return person(g, "👵🏼", Build::kElder, rgb(0x9a7ab0), rgb(0xf0e6f4)); }},
    {Pack::kDinosaurTile, [](Glyphs& g) { return creature(g, "🦖", 0.94f); }},
    {Pack::kWolfTile, [](Glyphs& g) { return creature(g, "🐺", 0.78f); }},
}};
static_assert(draws_each_tile_once(kFigures, Pack::kSheetSizes[Pack::kFigureSheet].count),
              "every figure is drawn once");

}  // namespace

Image figure_tile(Glyphs& g, int tile) {
  const Image c = drawn_row(kFigures, tile, "figure").draw(g);
  // The edge adds 2 pixels on each side, making 204, and the reduction to 100 leaves it about one
  // pixel wide.
  return reduced(outlined(c, kOversample, {0.1f, 0.08f, 0.06f, 0.6f}), 100);
}

}  // namespace art

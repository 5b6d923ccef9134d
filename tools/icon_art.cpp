// The interface icons of the children's work rows.

#include <array>
#include <vector>

#include "shell/pack.hpp"
#include "tools/canvas.hpp"
#include "tools/sheet_art.hpp"

namespace art {
namespace {

// The points are fractions of the side `s`, and `p` scales them to pixels, so the arrow keeps its
// shape at any size.
Image arrow_icon(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  auto p = [f](float x, float y) { return Point{x * f, y * f}; };
  const std::vector<Point> arrow = {p(0.12f, 0.4f), p(0.56f, 0.4f), p(0.56f, 0.2f), p(0.9f, 0.5f),
                                    p(0.56f, 0.8f), p(0.56f, 0.6f), p(0.12f, 0.6f)};
  // The gradient's ends, 0.2 and 0.8, are the top and bottom of the arrow head, so the whole range
  // of colour falls on the shape.
  fill_polygon(c, arrow, vertical(0.2f * f, rgb(0xfff2b0), 0.8f * f, rgb(0xf0b030)));
  // `stroke_path` does not join the last point to the first, so the first is repeated; without it
  // the tail's left edge would have no outline.
  std::vector<Point> closed = arrow;
  closed.push_back(arrow[0]);
  stroke_path(c, closed, 0.04f * f, solid(rgb(0x5a3a10)));
  return c;
}

Image nothing_icon(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  fill_ring(c, 0.5f * f, 0.5f * f, 0.36f * f, 0.27f * f, solid(rgb(0xd8d8d8)));
  // The bar is as wide as the ring is thick: 0.36 - 0.27 = 0.09 of the side.
  stroke(c, {0.26f * f, 0.78f * f}, {0.74f * f, 0.22f * f}, 0.09f * f, solid(rgb(0xd8d8d8)));
  return c;
}

// A greyed child, crossed out in red.
void missing_child(Glyphs& g, Image& c) {
  put_image(c, greyed(g.emoji("🧒🏼"), 1.0f), 0.5f, 0.5f, 0.84f, 0.0f, 0.45f);
  const float f = static_cast<float>(c.width());
  stroke(c, {0.22f * f, 0.22f * f}, {0.78f * f, 0.78f * f}, 0.09f * f, solid(rgb(0xe0302a)));
  stroke(c, {0.78f * f, 0.22f * f}, {0.22f * f, 0.78f * f}, 0.09f * f, solid(rgb(0xe0302a)));
}

// A row draws on a blank canvas of twice the tile's size.
using IconDrawing = void (*)(Glyphs& g, Image& c);

constexpr std::array<TileRow<IconDrawing>, 6> kIcons = {{
    {Pack::kArrowIcon, [](Glyphs&, Image& c) { c = arrow_icon(c.width()); }},
    {Pack::kChildIcon, [](Glyphs& g, Image& c) { put(g, c, "🧒🏼", 0.5f, 0.5f, 0.84f); }},
    {Pack::kSearchIcon, [](Glyphs& g, Image& c) { put(g, c, "🔍", 0.5f, 0.5f, 0.8f); }},
    {Pack::kFireIcon, [](Glyphs& g, Image& c) { put(g, c, "🔥", 0.5f, 0.5f, 0.84f); }},
    {Pack::kMissingChildIcon, missing_child},
    {Pack::kNothingIcon, [](Glyphs&, Image& c) { c = nothing_icon(c.width()); }},
}};

// Equal sizes and one row for each listed tile leave no room for an extra row, as long as
// `kDrawnIcons` names no tile twice.
constexpr bool draws_the_drawn_icons() {
  if (kIcons.size() != Pack::kDrawnIcons.size()) return false;
  for (const int32_t tile : Pack::kDrawnIcons) {
    if (rows_drawing(kIcons, tile) != 1) return false;
  }
  return true;
}
static_assert(draws_the_drawn_icons(), "every icon the game draws is drawn once, no other");

}  // namespace

// The icons the game never draws (`Pack::is_blank_icon`) stay blank.
Image icon_tile(Glyphs& g, int tile) {
  Image c(64 * kOversample, 64 * kOversample);
  // A tile without a row skips the drawing, and its blank canvas goes through the same steps
  // below.
  if (const auto* row = row_of(kIcons, tile)) row->draw(g, c);
  return reduced(outlined(c, kOversample, {0.05f, 0.05f, 0.05f, 0.6f}), 64);
}

}  // namespace art

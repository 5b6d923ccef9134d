// The camp menu's cards: a round scene for each group.

#include <array>

#include "shell/pack.hpp"
#include "tools/canvas.hpp"
#include "tools/figure_art.hpp"
#include "tools/sheet_art.hpp"
#include "tools/weapon_art.hpp"

namespace art {
namespace {

// 512 pixels, twice the 256 that `card_tile` reduces to.
constexpr int kCanvas = 256 * kOversample;

Image card_backdrop(int s, Colour inner, Colour outer) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  // The gradient's centre sits above the disc's (0.42 against 0.5), so the light seems to come
  // from higher up. The ring, from 0.46 to 0.49, then covers the disc's edge at 0.48.
  fill_circle(c, 0.5f * f, 0.5f * f, 0.48f * f,
              radial(0.5f * f, 0.42f * f, 0.5f * f, inner, outer));
  fill_ring(c, 0.5f * f, 0.5f * f, 0.49f * f, 0.46f * f, solid(rgb(0xe8d2a0)));
  return c;
}

Image chief(Glyphs& g) {
  Image c = card_backdrop(kCanvas, rgb(0xc98a46), rgb(0x5a2e14));
  // The spear goes in before the person, whose body covers part of the shaft; the feather comes
  // last, to lie over the hair.
  put_image(c, upright_tool(Tool::kSpear, kFlint), 0.7f, 0.5f, 0.74f, 8.0f);
  put_image(c, person(g, "🧔🏼", Build::kAdult, rgb(0xb07840), rgb(0xf2e2c4)), 0.48f, 0.56f,
            0.78f);
  put(g, c, "🪶", 0.58f, 0.16f, 0.2f, 24.0f);
  return c;
}

Image shaman(Glyphs& g) {
  Image c = card_backdrop(kCanvas, rgb(0x7a5cc8), rgb(0x231645));
  put(g, c, "✨", 0.24f, 0.26f, 0.18f);
  put(g, c, "🌙", 0.78f, 0.24f, 0.16f);
  put_image(c, person(g, "👴🏼", Build::kElder, rgb(0x8f9a70), rgb(0xeeeadc)), 0.46f, 0.54f,
            0.76f);
  put(g, c, "🪘", 0.7f, 0.74f, 0.26f);
  return c;
}

// The fire the children keep.
Image fire(Glyphs& g) {
  Image c = card_backdrop(kCanvas, rgb(0x3a4f86), rgb(0x0e1530));
  campfire(g, c, 0.56f, 0.56f, 0.56f);
  put_image(c, person(g, "👦🏼", Build::kChild, rgb(0xd8a040), rgb(0xfbeed0)), 0.24f, 0.6f,
            0.42f);
  return c;
}

using CardDrawing = Image (*)(Glyphs& g);

constexpr std::array<TileRow<CardDrawing>, 3> kCards = {{
    {Pack::kChiefCard, chief},
    {Pack::kShamanCard, shaman},
    {Pack::kFireCard, fire},
}};
// A missing, repeated or out-of-range tile stops the build. Row order is free, because `drawn_row`
// searches by tile number.
static_assert(draws_each_tile_once(kCards, Pack::kSheetSizes[Pack::kCardSheet].count),
              "every card is drawn once");

}  // namespace

Image card_tile(Glyphs& g, int tile) {
  // A tile number without a row throws `std::logic_error` here.
  return reduced(drawn_row(kCards, tile, "card").draw(g), 256);
}

}  // namespace art

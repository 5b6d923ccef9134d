// The pack's pictures: the food icon, the promo picture and the battle map's loot, exit mark,
// target marker and obstacle.

#include <array>

#include "shell/pack.hpp"
#include "tools/canvas.hpp"
#include "tools/pack_art.hpp"
#include "tools/sheet_art.hpp"

namespace art {
namespace {

Image crosshair(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  fill_ring(c, 0.5f * f, 0.5f * f, 0.44f * f, 0.38f * f, solid(kWhite));
  const float t = 0.05f * f;
  // The arms run from 0.02 to 0.26 and from 0.74 to 0.98 of the side, so they cross the ring and
  // leave the middle open. Taking off t / 2 centres them: at s = 800 an upright arm is 40 wide and
  // starts at x = 380.
  fill_rect(c, 0.5f * f - t / 2, 0.02f * f, t, 0.24f * f, solid(kWhite));
  fill_rect(c, 0.5f * f - t / 2, 0.74f * f, t, 0.24f * f, solid(kWhite));
  fill_rect(c, 0.02f * f, 0.5f * f - t / 2, 0.24f * f, t, solid(kWhite));
  fill_rect(c, 0.74f * f, 0.5f * f - t / 2, 0.24f * f, t, solid(kWhite));
  return c;
}

Image exit_marker(Glyphs& g, int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  // The disc reaches out to 0.44 and the ring starts at 0.4, so they overlap and no gap shows
  // between them.
  fill_circle(c, 0.5f * f, 0.5f * f, 0.44f * f, solid(rgb(0xfff2a0, 0.35f)));
  fill_ring(c, 0.5f * f, 0.5f * f, 0.46f * f, 0.4f * f, solid(rgb(0xffd23a)));
  put(g, c, "🏃", 0.5f, 0.5f, 0.6f);
  return c;
}

// Painted from back to front: a later call covers an earlier one, so the order of the calls is the
// depth of the scene. Most positions are plain pixels of the 1024 by 768 canvas and would not
// follow a change of w or h.
Image promo(Glyphs& g) {
  const int w = 1024, h = 768;
  Image c(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Night sky going to dusk at the horizon.
  fill_rect(c, 0, 0, fw, 300, vertical(0, rgb(0x070b24), 300, rgb(0x2c2456)));
  // Starts in the colour the upper gradient ends with at y = 300, so no seam shows.
  fill_rect(c, 0, 300, fw, 260, vertical(300, rgb(0x2c2456), 560, rgb(0xc8663a)));
  // Each star takes its place, radius and alpha from separate hash arguments, 11 to 14, so that
  // they do not follow one another. A hash of 0.5 gives a radius of 1.4 and an alpha of 0.7.
  for (int i = 0; i < 140; ++i) {
    const float x = hash01(i, 11, 5) * fw, y = hash01(i, 12, 5) * 380;
    const float r = 0.6f + 1.6f * hash01(i, 13, 5);
    fill_circle(c, x, y, r, solid(Colour{1, 1, 0.92f, 0.4f + 0.6f * hash01(i, 14, 5)}));
  }
  // The alien craft and its beam.
  fill_polygon(c, {{748, 232}, {812, 232}, {930, 600}, {640, 600}},
               vertical(250, rgb(0xaaffcc, 0.5f), 600, rgb(0xaaffcc, 0.05f)));
  place_fit(c, g.emoji("🛸"), 780, 190, 230);
  // Mountains, then the hills in front.
  fill_polygon(c,
               {{0, 560},
                {0, 430},
                {120, 350},
                {230, 440},
                {360, 330},
                {520, 470},
                {640, 380},
                {800, 480},
                {930, 390},
                {fw, 450},
                {fw, 560}},
               solid(rgb(0x2d2040)));
  // The sky ends at y = 560 and the ground starts at 580. The hills, with their ridge at 550 or
  // higher and their foot at 600, cover the strip between.
  fill_polygon(
      c, {{0, 600}, {0, 520}, {200, 480}, {420, 540}, {620, 500}, {820, 550}, {fw, 510}, {fw, 600}},
      solid(rgb(0x1c1628)));
  fill_rect(c, 0, 580, fw, fh - 580, vertical(580, rgb(0x27301c), fh, rgb(0x121608)));
  place_fit(c, g.emoji("🌲"), 80, 560, 150);
  place_fit(c, g.emoji("🌲"), 950, 570, 130);
  place_fit(c, g.emoji("🌳"), 150, 600, 110);
  // The camp: the fire and the tribe round it.
  fill_circle(c, 470, 630, 240, radial(470, 630, 240, rgb(0xff9a40, 0.45f), rgb(0xff6a20, 0.0f)));
  place_fit(c, g.emoji("🛖"), 190, 600, 170);
  {
    Image fire(240, 240);
    campfire(g, fire, 0.5f, 0.5f, 0.62f, false);
    // Puts the top left corner at (350, 500), so the middle of the fire's canvas lands on (470,
    // 620), ten pixels above the middle of the glow.
    paste(c, fire, 470 - 120, 630 - 130);
  }
  // The tribe uses the drawings of the figure sheet, so a change to one of those tiles shows here
  // too.
  place_with_shadow(c, figure_tile(g, Pack::kHunterTile), 330, 600, 190);
  place_with_shadow(c, figure_tile(g, Pack::kHuntressTile), 610, 605, 180);
  place_with_shadow(c, figure_tile(g, Pack::kGirlTile), 385, 655, 115);
  place_with_shadow(c, figure_tile(g, Pack::kWolfTile), 700, 650, 120);
  place_fit(c, g.emoji("👽"), 845, 560, 70);
  // The title.
  const Image title = g.text("ПЛЕМЯ", 132, rgb(0xffd66a), true, 5, rgb(0x2a1406));
  // The shadow is made from the finished title and pasted before it, 8 pixels right and 10 down,
  // so that it lies underneath.
  paste(c, blurred(silhouette(title, {0, 0, 0, 0.6f}), 6), 62 + 8, 40 + 10);
  paste(c, title, 62, 40);
  const Image subtitle = g.text("война с пришельцами", 40, rgb(0xf4e8d0), false, 3, rgb(0x1a0e06));
  // Placed by the title's height, so it stays 2 pixels below whatever height the font gives.
  paste(c, subtitle, 70, 40 + title.height() + 2);
  // The light band under the line the game writes in black.
  fill_rect(c, 0, fh - 50, fw, 50, solid(rgb(0xf1e7d2, 0.94f)));
  fill_rect(c, 0, fh - 52, fw, 2, solid(rgb(0xb88a4a)));
  return c;
}

// Drawn at twice the final size and then reduced, which smooths the edges; loot and obstacle do
// the same from 200 to 100.
Image food_icon(Glyphs& g) {
  Image c(512, 512);
  place_with_shadow(c, g.emoji("🍖"), 256, 256, 460);
  return reduced(c, 256);
}

Image loot(Glyphs& g) {
  Image c(200, 200);
  fill_ellipse(c, 100, 178, 64, 12, solid(Colour{0, 0, 0, 0.3f}));
  put(g, c, "🦴", 0.36f, 0.3f, 0.36f, -30.0f);
  put(g, c, "💎", 0.62f, 0.3f, 0.3f);
  // Drawn after the bone and the gem to cover their lower parts, so that they seem to stick out of
  // the basket.
  put(g, c, "🧺", 0.5f, 0.64f, 0.7f);
  put(g, c, "✨", 0.82f, 0.2f, 0.3f);
  // Outlined before the reduction, so a width of 2 comes out as about 1 pixel.
  return reduced(outlined(c, 2, {0.1f, 0.08f, 0.06f, 0.6f}), 100);
}

Image obstacle(Glyphs& g) {
  Image c(200, 200);
  fill_ellipse(c, 100, 180, 70, 14, solid(Colour{0, 0, 0, 0.35f}));
  put(g, c, "🌳", 0.5f, 0.48f, 0.92f);
  return reduced(c, 100);
}

using PictureDrawing = Image (*)(Glyphs& g);

constexpr std::array<TileRow<PictureDrawing>, Pack::kPictureCount> kPictures = {{
    {Pack::kFoodPicture, food_icon},
    {Pack::kPromoPicture, promo},
    {Pack::kLootPicture, loot},
    {Pack::kExitPicture, [](Glyphs& g) { return reduced(exit_marker(g, 200), 100); }},
    {Pack::kMarkerPicture, [](Glyphs&) { return reduced(crosshair(800), 400); }},
    {Pack::kObstaclePicture, obstacle},
}};
// A picture added to the pack without a row here, or given two rows, stops the build at compile
// time.
static_assert(draws_each_tile_once(kPictures, Pack::kPictureCount), "every picture is drawn once");

}  // namespace

Image picture(Glyphs& glyphs, int number) {
  return drawn_row(kPictures, number, "picture").draw(glyphs);
}

}  // namespace art

// The item sheet: a picture of every item kind.

#include <array>
#include <cmath>
#include <vector>

#include "ecs/keys.hpp"
#include "shell/pack.hpp"
#include "tools/canvas.hpp"
#include "tools/sheet_art.hpp"
#include "tools/weapon_art.hpp"

namespace art {
namespace {

Image rock(Glyphs& g, Colour tint, float amount) {
  return colourized(g.emoji("🪨"), tint, amount);
}

// The strokes build up in layers: the wide shaft, a thin light streak along it, then a twig ending
// at (0.76, 0.56), where the leaf's first corner sits. The knots come last, on top of the wood.
Image stick(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  auto p = [f](float x, float y) { return Point{x * f, y * f}; };
  stroke(c, p(0.14f, 0.88f), p(0.88f, 0.14f), 0.085f * f, solid(kWood));
  stroke(c, p(0.16f, 0.83f), p(0.83f, 0.16f), 0.025f * f, solid(kWoodLight));
  stroke(c, p(0.56f, 0.46f), p(0.76f, 0.56f), 0.04f * f, solid(kWood));
  fill_polygon(c, {p(0.76f, 0.56f), p(0.9f, 0.5f), p(0.98f, 0.6f), p(0.86f, 0.66f)},
               solid(rgb(0x5fae3a)));
  fill_circle(c, 0.35f * f, 0.67f * f, 0.022f * f, solid(kWoodDark));
  fill_circle(c, 0.66f * f, 0.36f * f, 0.018f * f, solid(kWoodDark));
  return c;
}

// A stretched pelt: four legs to the corners, the head at the top, a short tail.
Image hide(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  std::vector<Point> outline;
  for (int i = 0; i < 96; ++i) {
    // The outline is a circle bent outwards at certain angles. `y` grows downwards, so a negative
    // sine is the upper half: the head peaks at 270 degrees and the tail at 90.
    const float t = static_cast<float>(i) / 96.0f * 2.0f * 3.14159265f;
    // -cos(4t) peaks at 45, 135, 225 and 315 degrees, one for each leg. `max` drops the negative
    // half between them, and the power narrows the bump; the higher powers below make the head and
    // tail narrower still.
    const float legs = std::pow(std::max(0.0f, -std::cos(4.0f * t)), 3.0f);
    const float head = std::pow(std::max(0.0f, -std::sin(t)), 24.0f);
    const float tail = std::pow(std::max(0.0f, std::sin(t)), 40.0f);
    // The radius runs from 0.3 between the bumps to 0.3 * 1.55 = 0.465 at a leg, 0.42 at the head
    // and 0.45 at the tail. The 0.85 on x makes the pelt taller than wide.
    const float r = 0.3f * (1.0f + 0.55f * legs + 0.4f * head + 0.5f * tail);
    outline.push_back({(0.5f + 0.85f * r * std::cos(t)) * f, (0.5f + r * std::sin(t)) * f});
  }
  fill_polygon(c, outline, vertical(0.05f * f, rgb(0xc8925a), 0.95f * f, rgb(0x8a5a30)));
  fill_ellipse(c, 0.5f * f, 0.5f * f, 0.17f * f, 0.22f * f, solid(rgb(0xe0b07a, 0.6f)));
  // Two rows of short marks that slant in opposite directions, from x = 0.36 to 0.63.
  for (int i = 0; i < 7; ++i) {
    const float x = 0.36f + 0.045f * static_cast<float>(i);
    stroke(c, {x * f, 0.4f * f}, {(x - 0.02f) * f, 0.48f * f}, 0.012f * f, solid(rgb(0x7a4c26)));
    stroke(c, {x * f, 0.56f * f}, {(x + 0.02f) * f, 0.64f * f}, 0.012f * f, solid(rgb(0x7a4c26)));
  }
  // Closed only now, for the stroke; the fill above closes its outline by itself.
  outline.push_back(outline.front());
  stroke_path(c, outline, 0.02f * f, solid(rgb(0x5a3618)));
  return c;
}

// `sharp` gives a pointed sliver, otherwise a six-sided plate with four rivets. Both use the same
// sheen, which is laid over the canvas and not the shape, so equal heights get equal colours.
Image metal_plate(int s, bool sharp) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  auto p = [f](float x, float y) { return Point{x * f, y * f}; };
  const Paint sheen = vertical(0.1f * f, rgb(0xf0fdff), 0.9f * f, rgb(0x4aa8c8));
  if (sharp) {
    fill_polygon(c, {p(0.1f, 0.86f), p(0.9f, 0.1f), p(0.6f, 0.62f), p(0.34f, 0.9f)}, sheen);
    stroke(c, p(0.12f, 0.85f), p(0.88f, 0.12f), 0.03f * f, solid(kWhite));
    // Runs round the other three sides and stays open, so the dark line does not cover the white
    // one along the cutting edge.
    stroke_path(c, {p(0.9f, 0.1f), p(0.6f, 0.62f), p(0.34f, 0.9f), p(0.1f, 0.86f)}, 0.02f * f,
                solid(kPlastal.dark));
  } else {
    const std::vector<Point> outline = {p(0.16f, 0.3f), p(0.58f, 0.14f), p(0.88f, 0.36f),
                                        p(0.8f, 0.8f),  p(0.38f, 0.88f), p(0.12f, 0.64f)};
    fill_polygon(c, outline, sheen);
    std::vector<Point> closed = outline;
    closed.push_back(outline[0]);
    stroke_path(c, closed, 0.025f * f, solid(kPlastal.dark));
    // `p` has already turned these into pixels, so only the offsets are multiplied by `f`. The
    // small white spot up and to the left makes each rivet look raised.
    for (const auto& r : {p(0.3f, 0.34f), p(0.66f, 0.3f), p(0.7f, 0.7f), p(0.34f, 0.72f)}) {
      fill_circle(c, r.x, r.y, 0.035f * f, solid(kPlastal.dark));
      fill_circle(c, r.x - 0.01f * f, r.y - 0.01f * f, 0.015f * f, solid(kWhite));
    }
    stroke(c, p(0.3f, 0.5f), p(0.6f, 0.44f), 0.03f * f, solid(Colour{1, 1, 1, 0.8f}));
  }
  return c;
}

Image cage(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  // Steps through six bars, from 0.12 to 0.87. The limit of 0.9 is well clear of the last bar and
  // of the next step, 1.02, so rounding in the float sum cannot change their number.
  for (float x = 0.12f; x <= 0.9f; x += 0.15f) {
    stroke(c, {x * f, 0.1f * f}, {x * f, 0.9f * f}, 0.035f * f, solid(kWood));
  }
  // The rails come after the bars and cover their round ends.
  stroke(c, {0.08f * f, 0.1f * f}, {0.92f * f, 0.1f * f}, 0.06f * f, solid(kWoodDark));
  stroke(c, {0.08f * f, 0.9f * f}, {0.92f * f, 0.9f * f}, 0.06f * f, solid(kWoodDark));
  return c;
}

// Posts and rails stay in the lower half, from 0.55 down, so an animal drawn beneath this picture
// shows above them. The rails go over the posts.
Image fence(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  for (float x : {0.1f, 0.5f, 0.9f}) {
    stroke(c, {x * f, 0.55f * f}, {x * f, 0.96f * f}, 0.06f * f, solid(kWoodDark));
  }
  stroke(c, {0.04f * f, 0.66f * f}, {0.96f * f, 0.64f * f}, 0.045f * f, solid(kWood));
  stroke(c, {0.04f * f, 0.84f * f}, {0.96f * f, 0.82f * f}, 0.045f * f, solid(kWood));
  return c;
}

Image dugout(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  // Half an ellipse is not among the ready shapes, so the test is given directly: inside the
  // ellipse around (0.5, 0.88) and above its middle line, which leaves a flat-bottomed mound.
  fill_region(
      c, 0, 0.3f * f, f, 0.9f * f,
      [f](float x, float y) {
        const float dx = (x - 0.5f * f) / (0.46f * f), dy = (y - 0.88f * f) / (0.56f * f);
        return dx * dx + dy * dy <= 1.0f && y <= 0.88f * f;
      },
      vertical(0.32f * f, rgb(0x9a7448), 0.88f * f, rgb(0x5e4326)));
  for (float x = 0.16f; x < 0.86f; x += 0.1f) {
    // Solves the mound's ellipse for y, so each tuft of grass stands on its edge: x = 0.5 gives
    // 0.32, the top, and x = 0.16 about 0.5. If the mound's centre or radii change, these numbers
    // must follow. `max` keeps the square root off negative values.
    const float y = 0.88f - 0.56f * std::sqrt(std::max(
                                        0.0f, 1.0f - ((x - 0.5f) / 0.46f) * ((x - 0.5f) / 0.46f)));
    stroke(c, {x * f, y * f}, {(x - 0.02f) * f, (y - 0.07f) * f}, 0.025f * f, solid(rgb(0x58a83a)));
    stroke(c, {x * f, y * f}, {(x + 0.03f) * f, (y - 0.06f) * f}, 0.025f * f, solid(rgb(0x6cc04a)));
  }
  fill_round_rect(c, 0.38f * f, 0.56f * f, 0.24f * f, 0.34f * f, 0.1f * f, solid(rgb(0x1c130b)));
  // The frame follows the sides and top of the doorway and is open at the bottom, where the ground
  // line crosses it.
  stroke_path(c,
              {{0.37f * f, 0.9f * f},
               {0.37f * f, 0.6f * f},
               {0.5f * f, 0.53f * f},
               {0.63f * f, 0.6f * f},
               {0.63f * f, 0.9f * f}},
              0.035f * f, solid(kWoodLight));
  stroke(c, {0.1f * f, 0.9f * f}, {0.9f * f, 0.9f * f}, 0.03f * f, solid(rgb(0x4a351e)));
  return c;
}

// Draws the same strap and iron twice, around x = 0.3 and x = 0.7. The thin lighter line, slightly
// left of the strap's middle, gives it a rounded look.
Image stirrups(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  const Colour strap = rgb(0x8a4f24), iron = rgb(0xb8bcc4);
  for (float x : {0.3f, 0.7f}) {
    stroke(c, {x * f, 0.06f * f}, {x * f, 0.56f * f}, 0.08f * f, solid(strap));
    stroke(c, {(x - 0.015f) * f, 0.08f * f}, {(x - 0.015f) * f, 0.54f * f}, 0.02f * f,
           solid(rgb(0xc07a44)));
    // Starts and ends at the same lower corner, which closes the iron with its flat tread.
    stroke_path(c,
                {{(x - 0.12f) * f, 0.9f * f},
                 {(x - 0.08f) * f, 0.62f * f},
                 {x * f, 0.56f * f},
                 {(x + 0.08f) * f, 0.62f * f},
                 {(x + 0.12f) * f, 0.9f * f},
                 {(x - 0.12f) * f, 0.9f * f}},
                0.05f * f, solid(iron));
  }
  return c;
}

// The order matters: both cords end inside the pouch's ellipse, so the pouch drawn after them
// hides the ends, and the stone then lies over the pouch.
Image sling(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  const Colour cord = rgb(0xd9b98a);
  stroke_path(c, {{0.12f * f, 0.1f * f}, {0.2f * f, 0.4f * f}, {0.4f * f, 0.66f * f}}, 0.03f * f,
              solid(cord));
  stroke_path(c, {{0.2f * f, 0.08f * f}, {0.5f * f, 0.3f * f}, {0.68f * f, 0.5f * f}}, 0.03f * f,
              solid(cord));
  fill_ellipse(c, 0.56f * f, 0.6f * f, 0.2f * f, 0.13f * f, solid(rgb(0x9a6236)));
  fill_circle(c, 0.62f * f, 0.78f * f, 0.12f * f, solid(rgb(0x8c8f96)));
  fill_circle(c, 0.58f * f, 0.74f * f, 0.045f * f, solid(rgb(0xc8ccd2)));
  fill_circle(c, 0.14f * f, 0.08f * f, 0.05f * f, solid(cord));
  return c;
}

Image collar_wolf(Glyphs& g, int s) {
  Image c(s, s);
  // Set a little above the middle to leave the bottom for the collar.
  put(g, c, "🐺", 0.5f, 0.47f, 0.9f);
  const float f = static_cast<float>(s);
  fill_round_rect(c, 0.26f * f, 0.84f * f, 0.48f * f, 0.1f * f, 0.04f * f, solid(rgb(0x7a3a1a)));
  // Five spikes, from 0.3 to 0.7. Each hangs from the collar's lower edge at 0.94 and points down
  // to the canvas edge.
  for (float x = 0.3f; x < 0.72f; x += 0.1f) {
    fill_polygon(c,
                 {{x * f, 0.94f * f}, {(x + 0.05f) * f, 0.94f * f}, {(x + 0.025f) * f, 1.0f * f}},
                 solid(rgb(0xdfe3e8)));
  }
  return c;
}

Image saddled_horse(Glyphs& g, int s) {
  Image c(s, s);
  put(g, c, "🐎", 0.5f, 0.5f, 0.96f);
  const float f = static_cast<float>(s);
  // The saddle is placed by fractions of the canvas, not by looking at the glyph, so it sits on
  // the horse's back only while the glyph keeps this size and pose.
  fill_ellipse(c, 0.56f * f, 0.42f * f, 0.13f * f, 0.07f * f, solid(rgb(0xa0321e)));
  fill_ellipse(c, 0.56f * f, 0.4f * f, 0.09f * f, 0.035f * f, solid(rgb(0xd0563a)));
  stroke(c, {0.56f * f, 0.46f * f}, {0.58f * f, 0.64f * f}, 0.02f * f, solid(rgb(0x3a2212)));
  return c;
}

Image red_cross(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  fill_circle(c, 0.5f * f, 0.5f * f, 0.48f * f, solid(kWhite));
  // Both bars are 0.64 long and 0.24 wide and centred on 0.5, which makes an even cross within the
  // white disc.
  fill_rect(c, 0.38f * f, 0.18f * f, 0.24f * f, 0.64f * f, solid(rgb(0xe0302a)));
  fill_rect(c, 0.18f * f, 0.38f * f, 0.64f * f, 0.24f * f, solid(rgb(0xe0302a)));
  return c;
}

// Grey comes first and the tint second. The other way round, greying would take out most of the
// faint blue that the tint adds.
Image uncharged(const Image& img) {
  return multiplied(greyed(img, 0.9f), {0.72f, 0.72f, 0.76f, 1});
}

const Colour kCharge = rgb(0x57e6ff, 0.9f);

Image jetpack(Glyphs& g, int s, bool loaded) {
  Image c(s, s);
  // The flames are drawn first, turned upside down, so that the nozzles and the pack cover their
  // roots.
  if (loaded) {
    put(g, c, "🔥", 0.36f, 0.86f, 0.3f, 180.0f);
    put(g, c, "🔥", 0.64f, 0.86f, 0.3f, 180.0f);
  }
  const float f = static_cast<float>(s);
  // The nozzles reach up to 0.5 and the pack goes over them, so only their lower ends stick out.
  for (float x : {0.34f, 0.66f}) {
    fill_round_rect(c, (x - 0.08f) * f, 0.5f * f, 0.16f * f, 0.24f * f, 0.05f * f,
                    vertical(0.5f * f, rgb(0xd8dde4), 0.74f * f, rgb(0x6a707a)));
  }
  put(g, c, "🎒", 0.5f, 0.4f, 0.66f);
  // The spent device has no flames and is dulled as a whole, nozzles included.
  return loaded ? c : uncharged(c);
}

// A gleaming ore: a tinted rock with a sparkle.
void ore(Glyphs& g, Image& c, Colour tint, float amount, float size) {
  // The rock sits below the middle to leave the upper right corner to the sparkle.
  put_image(c, rock(g, tint, amount), 0.5f, 0.56f, size);
  put(g, c, "✨", 0.76f, 0.24f, 0.34f);
}

void seed_of_fire(Glyphs& g, Image& c) {  // struck by lightning
  put(g, c, "🔥", 0.56f, 0.58f, 0.74f);
  put(g, c, "⚡", 0.24f, 0.26f, 0.42f, -12.0f);
}

void meteorite(Glyphs& g, Image& c) {
  // A nearly full tint towards dark grey sets this rock apart from the ores, which share the same
  // glyph.
  put_image(c, rock(g, rgb(0x33323c), 0.92f), 0.46f, 0.58f, 0.8f);
  put(g, c, "☄️", 0.74f, 0.26f, 0.42f);
}

void poison_frog(Glyphs& g, Image& c) {
  put_image(c, colourized(g.emoji("🐸"), rgb(0x2a6cff), 0.65f), 0.5f, 0.5f, 0.86f);
}

void ellerium_flask(Glyphs& g, Image& c) {
  put_glowing(c, colourized(g.emoji("🔮"), rgb(0x48f050), 0.8f), rgb(0x9dff6a, 0.8f), 8, 0.5f, 0.5f,
              0.76f);
}

void ellerium_drum(Glyphs& g, Image& c) {
  put_image(c, colourized(g.emoji("🛢️"), rgb(0x3c8a3a), 0.7f), 0.46f, 0.52f, 0.86f);
  put(g, c, "☢️", 0.74f, 0.74f, 0.42f);
}

void caged_wolf(Glyphs& g, Image& c) {
  put(g, c, "🐺", 0.5f, 0.54f, 0.66f);
  // The cage goes on after the wolf, so its bars pass in front. It is drawn at the canvas's own
  // size and so is not enlarged.
  put_image(c, cage(c.width()), 0.5f, 0.5f, 1.0f);
}

void fenced_horse(Glyphs& g, Image& c) {
  put(g, c, "🐎", 0.5f, 0.44f, 0.82f);
  put_image(c, fence(c.width()), 0.5f, 0.5f, 1.0f);
}

// The alien devices: grey when spent, glowing when charged.
void spent(Glyphs& g, Image& c, const char* glyph, float size) {
  // Spent and charged devices start from the same glyph, so a pair differs only in the greying
  // here and the glow in `charged`.
  put_image(c, uncharged(g.emoji(glyph)), 0.5f, 0.5f, size);
}

void charged(Glyphs& g, Image& c, const char* glyph, float size) {
  put_glowing(c, g.emoji(glyph), kCharge, 8, 0.5f, 0.5f, size);
}

void charged_shield(Glyphs& g, Image& c) {
  charged(g, c, "🛡️", 0.8f);
  // Shield and blaster carry the same bolt in the same corner, drawn after the glow so that it
  // stays sharp.
  put(g, c, "⚡", 0.76f, 0.76f, 0.36f);
}

void charged_blaster(Glyphs& g, Image& c) {
  charged(g, c, "🔫", 0.82f);
  put(g, c, "⚡", 0.76f, 0.76f, 0.36f);
}

void charged_jetpack(Glyphs& g, Image& c) {
  // `jetpack` leaves blank space around the device. Trimming it first makes 0.86 the size of the
  // device itself and not of its canvas.
  put_glowing(c, trimmed(jetpack(g, c.width(), true)), kCharge, 10, 0.5f, 0.5f, 0.86f);
}

void sling_bomb(Glyphs& g, Image& c) {
  put_glowing(c, g.emoji("💣"), rgb(0x8cff5a, 0.85f), 8, 0.5f, 0.5f, 0.82f);
}

void ellerium_cell(Glyphs& g, Image& c) {
  put_glowing(c, colourized(g.emoji("🔋"), rgb(0x40e060), 0.55f), rgb(0x9dff6a, 0.7f), 8, 0.5f, 0.5f,
              0.84f, 30.0f);
}

void bound_cell(Glyphs& g, Image& c) {  // a battery bound with sinew
  put(g, c, "🔋", 0.5f, 0.5f, 0.86f, 30.0f);
  const float f = static_cast<float>(c.width());
  // Each band runs at 45 degrees, and the next one starts 0.1 further right and down, so they wind
  // across the tilted battery.
  for (float t = 0.36f; t < 0.66f; t += 0.1f) {
    stroke(c, {(t - 0.14f) * f, (t - 0.06f) * f}, {(t + 0.08f) * f, (t + 0.16f) * f}, 0.035f * f,
           solid(rgb(0xc9a36a)));
  }
}

void healing_brew(Glyphs& g, Image& c) {
  put(g, c, "🍵", 0.46f, 0.56f, 0.8f);
  // The cross is drawn at full canvas size and then shrunk into the corner, which smooths its
  // edges.
  put_image(c, red_cross(c.width()), 0.78f, 0.22f, 0.34f);
}

void venom_vial(Glyphs& g, Image& c) {
  put_image(c, colourized(g.emoji("🧪"), rgb(0x3fbf3a), 0.75f), 0.44f, 0.52f, 0.86f, -20.0f);
  drop(c, 0.78f, 0.8f, 0.07f, rgb(0x43d13a));
}

void curare_vial(Glyphs& g, Image& c) {
  // Same glyph and tilt as `venom_vial`; the purple tint and the skull, in place of the green and
  // the drop, tell the two apart.
  put_image(c, colourized(g.emoji("🧪"), rgb(0x7a2aa0), 0.8f), 0.44f, 0.5f, 0.86f, -20.0f);
  put(g, c, "☠️", 0.76f, 0.76f, 0.38f);
}

void golden_bow(Glyphs& g, Image& c) {
  // The light tint keeps most of the bow's own colours; the gold comes mainly from the glow, which
  // sets it apart from the plain bow glyph.
  put_glowing(c, colourized(g.emoji("🏹"), rgb(0x7a3c18), 0.35f), rgb(0xffd75a, 0.85f), 5, 0.5f,
              0.5f, 0.74f);
}

// --- The table: one row per item kind, found by its key ---
//
// `Pack::kItemTiles` gives each kind its tile, and the catalogue takes the tile from there;
// the rows stand in tile order only for the reader. A row draws on a blank canvas of twice
// the tile's size; the outline and the reduction come after.

using Drawing = void (*)(Glyphs& g, Image& c);

// A tile shows its row's own drawing, else its emoji in the middle, `size` of the tile wide,
// else the weapon or tool that its key names (`tool_look`).
struct ItemPicture {
  // The only link between a row and its tile; the row's place in the table plays no part.
  ItemKey key;
  // Looked at before `glyph`, so a row with both would use the drawing. With neither, the key
  // alone decides the picture.
  Drawing draw = nullptr;
  const char* glyph = nullptr;
  // Read only together with `glyph`; the other kinds of row leave it 0.
  float size = 0.0f;
};

constexpr ItemPicture drawn(ItemKey key, Drawing draw) { return {key, draw}; }
// The null in second place skips `draw`, so that `item_tile` goes on to the glyph.
constexpr ItemPicture emoji(ItemKey key, const char* glyph, float size = 0.9f) {
  return {key, nullptr, glyph, size};
}
// Leaves both pointers null, which is what sends the row to `tool_look`.
constexpr ItemPicture tool(ItemKey key) { return {key}; }

// The array's length follows from its rows, so a new row needs no count changed, but the check
// below compares that length with the pack's. The lambdas capture nothing and so convert to plain
// function pointers, which lets the table exist at build time.
constexpr std::array kItemPictures = {
    drawn(ItemKey::fire, seed_of_fire),
    drawn(ItemKey::stick, [](Glyphs&, Image& c) { c = stick(c.width()); }),
    drawn(ItemKey::flint, [](Glyphs& g, Image& c) { ore(g, c, rgb(0x50607a), 0.7f, 0.84f); }),
    drawn(ItemKey::copper, [](Glyphs& g, Image& c) { ore(g, c, rgb(0xd07a38), 0.9f, 0.8f); }),
    drawn(ItemKey::iron, meteorite),
    emoji(ItemKey::raw_meat, "🥩"),
    emoji(ItemKey::sinew, "🧵", 0.84f),
    drawn(ItemKey::skin, [](Glyphs&, Image& c) { c = hide(c.width()); }),
    emoji(ItemKey::herbal, "🌿"),
    emoji(ItemKey::mushroom, "🍄"),
    emoji(ItemKey::snake, "🐍"),
    drawn(ItemKey::frog, poison_frog),
    emoji(ItemKey::spice, "🌶️", 0.86f),
    emoji(ItemKey::gem, "💎", 0.86f),
    drawn(ItemKey::plastal_chunk, [](Glyphs&, Image& c) { c = metal_plate(c.width(), false); }),
    drawn(ItemKey::plastal_slice, [](Glyphs&, Image& c) { c = metal_plate(c.width(), true); }),
    drawn(ItemKey::ellerium_vial, ellerium_flask),
    drawn(ItemKey::ellerium_barrel, ellerium_drum),
    drawn(ItemKey::small_wolf, caged_wolf),
    drawn(ItemKey::wild_horse, fenced_horse),
    emoji(ItemKey::cooked_meat, "🍖"),
    emoji(ItemKey::jerky_meat, "🥓"),
    emoji(ItemKey::dish, "🥘"),
    drawn(ItemKey::unloaded_shield, [](Glyphs& g, Image& c) { spent(g, c, "🛡️", 0.84f); }),
    drawn(ItemKey::unloaded_blaster, [](Glyphs& g, Image& c) { spent(g, c, "🔫", 0.86f); }),
    drawn(ItemKey::unloaded_jetpack, [](Glyphs& g, Image& c) { c = jetpack(g, c.width(), false); }),
    drawn(ItemKey::unloaded_rocket, [](Glyphs& g, Image& c) { spent(g, c, "🚀", 0.84f); }),
    drawn(ItemKey::loaded_shield, charged_shield),
    drawn(ItemKey::loaded_blaster, charged_blaster),
    drawn(ItemKey::loaded_jetpack, charged_jetpack),
    drawn(ItemKey::loaded_rocket, [](Glyphs& g, Image& c) { charged(g, c, "🚀", 0.82f); }),
    drawn(ItemKey::grenade, sling_bomb),
    drawn(ItemKey::charge, ellerium_cell),
    drawn(ItemKey::handmade_charge, bound_cell),
    emoji(ItemKey::handmade_rocketcharge, "🧨"),
    tool(ItemKey::flint_head),
    tool(ItemKey::flint_spear),
    tool(ItemKey::flint_arrow),
    tool(ItemKey::copper_head),
    tool(ItemKey::copper_spear),
    tool(ItemKey::copper_arrow),
    tool(ItemKey::iron_head),
    tool(ItemKey::iron_spear),
    tool(ItemKey::iron_arrow),
    tool(ItemKey::plastal_head),
    tool(ItemKey::plastal_spear),
    tool(ItemKey::plastal_arrow),
    tool(ItemKey::flint_digger),
    tool(ItemKey::copper_digger),
    tool(ItemKey::iron_digger),
    tool(ItemKey::plastal_digger),
    emoji(ItemKey::house, "🛖"),
    drawn(ItemKey::bunker, [](Glyphs&, Image& c) { c = dugout(c.width()); }),
    tool(ItemKey::flint_spear_deadly),
    tool(ItemKey::flint_arrow_deadly),
    tool(ItemKey::copper_spear_deadly),
    tool(ItemKey::copper_arrow_deadly),
    tool(ItemKey::iron_spear_deadly),
    tool(ItemKey::iron_arrow_deadly),
    tool(ItemKey::plastal_spear_deadly),
    tool(ItemKey::plastal_arrow_deadly),
    tool(ItemKey::flint_spear_poisoned),
    tool(ItemKey::flint_arrow_poisoned),
    tool(ItemKey::copper_spear_poisoned),
    tool(ItemKey::copper_arrow_poisoned),
    tool(ItemKey::iron_spear_poisoned),
    tool(ItemKey::iron_arrow_poisoned),
    tool(ItemKey::plastal_spear_poisoned),
    tool(ItemKey::plastal_arrow_poisoned),
    drawn(ItemKey::warrior_wolf, [](Glyphs& g, Image& c) { c = collar_wolf(g, c.width()); }),
    drawn(ItemKey::warrior_horse, [](Glyphs& g, Image& c) { c = saddled_horse(g, c.width()); }),
    emoji(ItemKey::boots, "🥾", 0.86f),
    drawn(ItemKey::medicine, healing_brew),
    emoji(ItemKey::crunch, "🩼", 0.92f),
    emoji(ItemKey::vampire_vial, "🩸", 0.8f),
    drawn(ItemKey::poison, venom_vial),
    drawn(ItemKey::deadly_poison, curare_vial),
    emoji(ItemKey::lasso, "🪢", 0.86f),
    drawn(ItemKey::harness, [](Glyphs&, Image& c) { c = stirrups(c.width()); }),
    emoji(ItemKey::bone, "🦴", 0.86f),
    emoji(ItemKey::needle, "🪡", 0.86f),
    emoji(ItemKey::bow, "🏹", 0.86f),
    drawn(ItemKey::sling, [](Glyphs&, Image& c) { c = sling(c.width()); }),
    drawn(ItemKey::longbow, golden_bow),
    tool(ItemKey::bone_spear),
    tool(ItemKey::bone_spear_poisoned),
    tool(ItemKey::bone_spear_deadly),
};

// Each tile draws the kind the pack puts there, so every kind needs exactly one row.
constexpr bool pictures_every_item_once() {
  // Together with one row for each key below, equal sizes rule out a row for a kind the pack does
  // not place, provided `kItemTiles` lists no key twice.
  if (kItemPictures.size() != Pack::kItemTiles.size()) return false;
  for (const ItemKey key : Pack::kItemTiles) {
    int rows = 0;
    for (const ItemPicture& row : kItemPictures) rows += row.key == key ? 1 : 0;
    if (rows != 1) return false;
  }
  return true;
}
static_assert(pictures_every_item_once(), "each item kind has exactly one picture");

// `item_tile` dereferences the result of `tool_look` without testing it. This check makes that
// valid, because a row with neither drawing nor glyph stops the build unless its key can be read
// as a tool.
constexpr bool every_tool_row_names_a_tool() {
  for (const ItemPicture& row : kItemPictures) {
    if (!row.draw && !row.glyph && !tool_look(row.key)) return false;
  }
  return true;
}
static_assert(every_tool_row_names_a_tool(), "a tool's key reads MATERIAL_TOOL[_COATING]");

const ItemPicture& picture_of(ItemKey key) {
  for (const ItemPicture& row : kItemPictures) {
    if (row.key == key) return row;
  }
  // The build-time check gives each key in `kItemTiles` a row, so a key taken from there does not
  // get this far.
  throw std::logic_error("no picture of item " + std::string(key_name(key)));
}

}  // namespace

// Goes from tile number to key to row, draws the row on a large canvas, adds the outline and only
// then reduces, so that drawing and outline are smoothed together.
Image item_tile(Glyphs& g, int tile) {
  // Negative numbers must be caught here, before the cast to `size_t` below would turn them into
  // huge indices.
  if (tile < 0 || tile >= static_cast<int>(Pack::kItemTiles.size())) {
    throw std::logic_error("no item picture " + std::to_string(tile));
  }
  const ItemPicture& row = picture_of(Pack::kItemTiles[static_cast<size_t>(tile)]);
  // 96 is twice the final 48, and `kOversample` multiplies it further; the drawings take their
  // scale from this width.
  const int s = 96 * kOversample;
  Image c(s, s);
  if (row.draw) {
    row.draw(g, c);
  } else if (row.glyph) {
    put(g, c, row.glyph, 0.5f, 0.5f, row.size);
  } else {
    // A tool picture replaces the canvas instead of being drawn on it.
    c = tool_tile(g, *tool_look(row.key));
  }
  const Image framed = outlined(c, 2 * kOversample);
  // The outlined picture is set on a fresh canvas of the original side, so the reduction starts
  // from `s` x `s` whatever size the outline has left.
  Image fit(s, s);
  put_image(fit, framed, 0.5f, 0.5f, 1.0f);
  return reduced(fit, 48);
}

}  // namespace art

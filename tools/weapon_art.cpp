/*
 * Draws tools and weapons from polygons and strokes in the three colours of a material. For a
 * tile, the coating is first mixed into the material, the tool is drawn upright on a canvas of its
 * own and turned by 45 degrees, and the result is put on the larger tile canvas. The marks of a
 * coating go on last, over the tool. The shapes take their measures as fractions of the canvas
 * width, for y as well as x, so they expect a square canvas.
 */
#include "tools/weapon_art.hpp"

#include "tools/canvas.hpp"

namespace art {

// The colours are base, light and dark: the left face, the right face and the outline of a blade.
// These constants must stay above `kMaterials`, which copies them.
const Material kFlint{rgb(0x5d6672), rgb(0x9aa6b4), rgb(0x262b33)};
const Material kCopper{rgb(0xc4682c), rgb(0xf3a867), rgb(0x5e2c0c)};
const Material kIron{rgb(0x474a55), rgb(0xa3a8b4), rgb(0x1c1d23)};
const Material kPlastal{rgb(0x6fd2ee), rgb(0xe4fcff), rgb(0x1f6c86)};
const Material kBone{rgb(0xe6d9ba), rgb(0xfffaee), rgb(0x8a7a5a)};

namespace {

// In the order of `kMaterialNames`.
const std::array<Material, 5> kMaterials = {kFlint, kCopper, kIron, kPlastal, kBone};

// Tints the light colour less than the base and the dark one least, so the faces and the outline
// stay distinct. Snake venom mixes in 0.45, 0.36 and 0.225 of its tint.
Material coated(Material m, Coating c) {
  if (c == Coating::kNone) return m;
  const Colour tint = c == Coating::kSnakeVenom ? rgb(0x3fbf3a) : rgb(0x6b2a8c);
  const float k = c == Coating::kSnakeVenom ? 0.45f : 0.55f;
  return {mix(m.base, tint, k), mix(m.light, tint, k * 0.8f), mix(m.dark, tint, k * 0.5f)};
}

// A knapped blade with a light and a dark face.
void blade(Image& c, float cx, float tip, float wide_y, float half_w, float base_y, float base_half,
           const Material& m) {
  const float s = static_cast<float>(c.width());
  auto p = [s](float x, float y) { return Point{x * s, y * s}; };
  // The two faces share the line from the tip to the middle of the base, which becomes the ridge
  // of the blade.
  fill_polygon(c, {p(cx, tip), p(cx - half_w, wide_y), p(cx - base_half, base_y), p(cx, base_y)},
               solid(m.base));
  fill_polygon(c, {p(cx, tip), p(cx + half_w, wide_y), p(cx + base_half, base_y), p(cx, base_y)},
               solid(m.light));
  // Stroked after the faces to cover their outer edges. The tip is repeated at the end to close
  // the path.
  stroke_path(c,
              {p(cx, tip), p(cx + half_w, wide_y), p(cx + base_half, base_y),
               p(cx - base_half, base_y), p(cx - half_w, wide_y), p(cx, tip)},
              0.022f * s, solid(m.dark));
}

void shaft(Image& c, float top, float bottom, float width) {
  const float s = static_cast<float>(c.width());
  stroke(c, {0.5f * s, top * s}, {0.5f * s, bottom * s}, width * s, solid(kWood));
  // A light stripe left of the middle makes the shaft look round. For a width of 0.075 on 200
  // pixels the shaft is 15 wide and the stripe 4.5, its middle 2.7 to the left, so it stays
  // inside.
  stroke(c, {(0.5f - width * 0.18f) * s, (top + 0.02f) * s},
         {(0.5f - width * 0.18f) * s, (bottom - 0.02f) * s}, width * 0.3f * s, solid(kWoodLight));
}

// Sinew wound round the joint of head and shaft.
void binding(Image& c, float y0, float y1, float half_w) {
  const float s = static_cast<float>(c.width());
  // Four turns at even steps: 0.36 to 0.45 gives 0.36, 0.39, 0.42 and 0.45. The small margin keeps
  // rounding from losing the last one. y1 must be greater than y0, as a step of 0 would not end
  // the loop.
  for (float y = y0; y <= y1 + 1e-3f; y += (y1 - y0) / 3) {
    stroke(c, {(0.5f - half_w) * s, y * s}, {(0.5f + half_w) * s, (y + 0.015f) * s}, 0.018f * s,
           solid(rgb(0xe8d6a8)));
  }
}

}  // namespace

Image upright_tool(Tool tool, const Material& m) {
  const int s = 200;
  Image c(s, s);
  switch (tool) {
    case Tool::kHead:
      blade(c, 0.5f, 0.06f, 0.5f, 0.2f, 0.84f, 0.07f, m);
      stroke(c, {0.5f * s, 0.84f * s}, {0.5f * s, 0.96f * s}, 0.05f * s, solid(m.dark));
      break;
    case Tool::kSpear:
      // The order matters: the blade covers the top of the shaft, from 0.32 to 0.38, and the
      // binding then covers the joint.
      shaft(c, 0.32f, 0.98f, 0.075f);
      blade(c, 0.5f, 0.01f, 0.22f, 0.14f, 0.38f, 0.05f, m);
      binding(c, 0.36f, 0.45f, 0.05f);
      break;
    case Tool::kArrow: {
      shaft(c, 0.2f, 0.98f, 0.055f);
      blade(c, 0.5f, 0.01f, 0.17f, 0.11f, 0.25f, 0.035f, m);
      binding(c, 0.24f, 0.3f, 0.04f);
      const float f = static_cast<float>(s);
      auto p = [f](float x, float y) { return Point{x * f, y * f}; };
      const Colour red = rgb(0xd2412f), white = rgb(0xf4f1e8);
      // The feathers reach in to 0.48 and 0.52, just over the edges of the shaft at 0.4725 and
      // 0.5275, so no gap shows.
      fill_polygon(c, {p(0.48f, 0.7f), p(0.34f, 0.78f), p(0.34f, 0.98f), p(0.48f, 0.92f)},
                   solid(red));
      fill_polygon(c, {p(0.52f, 0.7f), p(0.66f, 0.78f), p(0.66f, 0.98f), p(0.52f, 0.92f)},
                   solid(white));
      break;
    }
    case Tool::kDigger: {
      shaft(c, 0.02f, 0.66f, 0.075f);
      const float f = static_cast<float>(s);
      auto p = [f](float x, float y) { return Point{x * f, y * f}; };
      fill_polygon(c, {p(0.34f, 0.62f), p(0.5f, 0.62f), p(0.5f, 0.99f), p(0.38f, 0.86f)},
                   solid(m.base));
      fill_polygon(c, {p(0.5f, 0.62f), p(0.66f, 0.62f), p(0.62f, 0.86f), p(0.5f, 0.99f)},
                   solid(m.light));
      stroke_path(c,
                  {p(0.34f, 0.62f), p(0.66f, 0.62f), p(0.62f, 0.86f), p(0.5f, 0.99f),
                   p(0.38f, 0.86f), p(0.34f, 0.62f)},
                  0.022f * f, solid(m.dark));
      binding(c, 0.56f, 0.64f, 0.04f);
      break;
    }
  }
  return c;
}

void drop(Image& c, float fx, float fy, float fr, Colour colour) {
  const float s = static_cast<float>(c.width());
  const float x = fx * s, y = fy * s, r = fr * s;
  // The triangle meets the circle 0.4 r above its centre, where the circle is about 0.92 r wide to
  // each side, so the outline runs on without a step.
  fill_polygon(c, {{x, y - 2.4f * r}, {x - 0.92f * r, y - 0.4f * r}, {x + 0.92f * r, y - 0.4f * r}},
               solid(colour));
  fill_circle(c, x, y, r, solid(colour));
  fill_circle(c, x - 0.35f * r, y - 0.25f * r, 0.3f * r, solid(mix(colour, kWhite, 0.6f)));
}

Image tool_tile(Glyphs& g, const ToolLook& look) {
  const Tool tool = look.tool;
  const Coating coat = look.coating;
  Image c(96 * kOversample, 96 * kOversample);
  // `look.material` is used as an index unchecked and must be 0 to 4.
  const Image up = rotated(upright_tool(tool, coated(kMaterials[look.material], coat)), 45.0f);
  // A long tool lies along the diagonal, about 1.41 times the side, so it can be put larger than
  // the tile; the broader head stays at 0.92.
  put_image(c, up, 0.5f, 0.5f, tool == Tool::kHead ? 0.92f : 1.22f);
  if (coat == Coating::kSnakeVenom) {
    const Colour green = rgb(0x43d13a);
    drop(c, 0.62f, 0.5f, 0.055f, green);
    drop(c, 0.76f, 0.38f, 0.04f, green);
  } else if (coat == Coating::kCurare) {
    put(g, c, "☠️", 0.24f, 0.76f, 0.4f);
  }
  // Returned at the oversampled size; the reduction to 96 pixels is left to the caller.
  return c;
}

}  // namespace art

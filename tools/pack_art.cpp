#include "tools/pack_art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ecs/keys.hpp"
#include "tools/pack_sizes.hpp"

namespace art {
namespace {

// Every tile is drawn at twice its size and reduced at the end, which smooths the edges.
constexpr int kOversample = 2;

const Colour kWhite{1, 1, 1, 1};
const Colour kOutline{0.08f, 0.07f, 0.06f, 0.75f};

Image reduced(const Image& big, int size) { return resized(big, size, size); }

// Places an emoji at a position and size given as fractions of the square canvas.
void put(Glyphs& g, Image& c, const std::string& e, float fx, float fy, float fsize,
         float degrees = 0.0f, float opacity = 1.0f) {
  const float s = static_cast<float>(c.width());
  place_fit(c, g.emoji(e), fx * s, fy * s, fsize * s, degrees, opacity);
}

void put_image(Image& c, const Image& img, float fx, float fy, float fsize, float degrees = 0.0f,
               float opacity = 1.0f) {
  const float s = static_cast<float>(c.width());
  place_fit(c, img, fx * s, fy * s, fsize * s, degrees, opacity);
}

// A soft halo of `colour` around the opaque part of `img`.
Image glow(const Image& img, Colour colour, int radius) {
  // Room for the blur, which spreads three times its radius.
  const int pad = 4 * radius;
  Image spread(img.width() + 2 * pad, img.height() + 2 * pad);
  paste(spread, grown(img, radius, colour), pad - radius, pad - radius);
  Image out = blurred(spread, radius);
  paste(out, img, pad, pad);
  return out;
}

// `img` with a halo, the picture itself at `fsize` and the halo beyond it.
void put_glowing(Image& c, const Image& img, Colour colour, int radius, float fx, float fy,
                 float fsize, float degrees = 0.0f) {
  const Image halo = glow(img, colour, radius);
  const float k = static_cast<float>(std::max(halo.width(), halo.height())) /
                  static_cast<float>(std::max(img.width(), img.height()));
  put_image(c, halo, fx, fy, fsize * k, degrees);
}

// A thin dark edge so that a picture reads on light and on dark panels alike.
Image outlined(const Image& img, int radius, Colour colour = kOutline) {
  Image out = grown(img, radius, colour);
  paste(out, img, radius, radius);
  return out;
}

// --- Weapons and tools, drawn upright and turned to point to the top right. ---

struct Material {
  Colour base, light, dark;
};

const Material kFlint{rgb(0x5d6672), rgb(0x9aa6b4), rgb(0x262b33)};
const Material kCopper{rgb(0xc4682c), rgb(0xf3a867), rgb(0x5e2c0c)};
const Material kIron{rgb(0x474a55), rgb(0xa3a8b4), rgb(0x1c1d23)};
const Material kPlastal{rgb(0x6fd2ee), rgb(0xe4fcff), rgb(0x1f6c86)};
const Material kBone{rgb(0xe6d9ba), rgb(0xfffaee), rgb(0x8a7a5a)};

const Colour kWood = rgb(0x8e5b2c);
const Colour kWoodLight = rgb(0xc48a4e);
const Colour kWoodDark = rgb(0x4e2f12);

enum class Tool { kHead, kSpear, kArrow, kDigger };
enum class Coating { kNone, kSnakeVenom, kCurare };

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
  fill_polygon(c, {p(cx, tip), p(cx - half_w, wide_y), p(cx - base_half, base_y), p(cx, base_y)},
               solid(m.base));
  fill_polygon(c, {p(cx, tip), p(cx + half_w, wide_y), p(cx + base_half, base_y), p(cx, base_y)},
               solid(m.light));
  stroke_path(c,
              {p(cx, tip), p(cx + half_w, wide_y), p(cx + base_half, base_y),
               p(cx - base_half, base_y), p(cx - half_w, wide_y), p(cx, tip)},
              0.022f * s, solid(m.dark));
}

void shaft(Image& c, float top, float bottom, float width) {
  const float s = static_cast<float>(c.width());
  stroke(c, {0.5f * s, top * s}, {0.5f * s, bottom * s}, width * s, solid(kWood));
  stroke(c, {(0.5f - width * 0.18f) * s, (top + 0.02f) * s},
         {(0.5f - width * 0.18f) * s, (bottom - 0.02f) * s}, width * 0.3f * s, solid(kWoodLight));
}

// Sinew wound round the joint of head and shaft.
void binding(Image& c, float y0, float y1, float half_w) {
  const float s = static_cast<float>(c.width());
  for (float y = y0; y <= y1 + 1e-3f; y += (y1 - y0) / 3) {
    stroke(c, {(0.5f - half_w) * s, y * s}, {(0.5f + half_w) * s, (y + 0.015f) * s}, 0.018f * s,
           solid(rgb(0xe8d6a8)));
  }
}

Image upright_tool(Tool tool, const Material& m) {
  const int s = 200;
  Image c(s, s);
  switch (tool) {
    case Tool::kHead:
      blade(c, 0.5f, 0.06f, 0.5f, 0.2f, 0.84f, 0.07f, m);
      stroke(c, {0.5f * s, 0.84f * s}, {0.5f * s, 0.96f * s}, 0.05f * s, solid(m.dark));
      break;
    case Tool::kSpear:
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
  fill_polygon(c, {{x, y - 2.4f * r}, {x - 0.92f * r, y - 0.4f * r}, {x + 0.92f * r, y - 0.4f * r}},
               solid(colour));
  fill_circle(c, x, y, r, solid(colour));
  fill_circle(c, x - 0.35f * r, y - 0.25f * r, 0.3f * r, solid(mix(colour, kWhite, 0.6f)));
}

Image tool_tile(Glyphs& g, Tool tool, const Material& m, Coating coat) {
  Image c(96 * kOversample, 96 * kOversample);
  const Image up = rotated(upright_tool(tool, coated(m, coat)), 45.0f);
  put_image(c, up, 0.5f, 0.5f, tool == Tool::kHead ? 0.92f : 1.22f);
  if (coat == Coating::kSnakeVenom) {
    const Colour green = rgb(0x43d13a);
    drop(c, 0.62f, 0.5f, 0.055f, green);
    drop(c, 0.76f, 0.38f, 0.04f, green);
  } else if (coat == Coating::kCurare) {
    put(g, c, "☠️", 0.24f, 0.76f, 0.4f);
  }
  return c;
}

// A weapon's or tool's key names its picture: MATERIAL_TOOL, then `_poisoned` for snake
// venom or `_deadly` for curare (`flint_spear`, `bone_spear_deadly`). The names below are in
// the order of `kMaterials`, `Tool` and `Coating`.
constexpr std::array<std::string_view, 5> kMaterialNames = {"flint", "copper", "iron", "plastal",
                                                            "bone"};
const std::array<Material, 5> kMaterials = {kFlint, kCopper, kIron, kPlastal, kBone};
constexpr std::array<std::string_view, 4> kToolNames = {"head", "spear", "arrow", "digger"};
constexpr std::array<std::string_view, 3> kCoatingNames = {"", "poisoned", "deadly"};

struct ToolLook {
  size_t material;
  Tool tool;
  Coating coating;
};

template <size_t N>
constexpr std::optional<size_t> index_of(const std::array<std::string_view, N>& names,
                                         std::string_view word) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == word) return i;
  }
  return std::nullopt;
}

// Nothing for a key whose name is not of that shape.
constexpr std::optional<ToolLook> tool_look(ItemKey key) {
  std::array<std::string_view, 3> words{};  // the coating's word stays empty for none
  std::string_view rest = key_name(key);
  for (size_t count = 0;; ++count) {
    if (count == words.size()) return std::nullopt;
    const size_t end = rest.find('_');
    words[count] = rest.substr(0, end);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  const auto material = index_of(kMaterialNames, words[0]);
  const auto tool = index_of(kToolNames, words[1]);
  const auto coating = index_of(kCoatingNames, words[2]);
  if (!material || !tool || !coating) return std::nullopt;
  return ToolLook{*material, static_cast<Tool>(*tool), static_cast<Coating>(*coating)};
}

// --- Items. ---

Image rock(Glyphs& g, Colour tint, float amount) {
  return colourized(g.emoji("🪨"), tint, amount);
}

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
    const float t = static_cast<float>(i) / 96.0f * 2.0f * 3.14159265f;
    const float legs = std::pow(std::max(0.0f, -std::cos(4.0f * t)), 3.0f);
    const float head = std::pow(std::max(0.0f, -std::sin(t)), 24.0f);
    const float tail = std::pow(std::max(0.0f, std::sin(t)), 40.0f);
    const float r = 0.3f * (1.0f + 0.55f * legs + 0.4f * head + 0.5f * tail);
    outline.push_back({(0.5f + 0.85f * r * std::cos(t)) * f, (0.5f + r * std::sin(t)) * f});
  }
  fill_polygon(c, outline, vertical(0.05f * f, rgb(0xc8925a), 0.95f * f, rgb(0x8a5a30)));
  fill_ellipse(c, 0.5f * f, 0.5f * f, 0.17f * f, 0.22f * f, solid(rgb(0xe0b07a, 0.6f)));
  for (int i = 0; i < 7; ++i) {
    const float x = 0.36f + 0.045f * static_cast<float>(i);
    stroke(c, {x * f, 0.4f * f}, {(x - 0.02f) * f, 0.48f * f}, 0.012f * f, solid(rgb(0x7a4c26)));
    stroke(c, {x * f, 0.56f * f}, {(x + 0.02f) * f, 0.64f * f}, 0.012f * f, solid(rgb(0x7a4c26)));
  }
  outline.push_back(outline.front());
  stroke_path(c, outline, 0.02f * f, solid(rgb(0x5a3618)));
  return c;
}

Image metal_plate(int s, bool sharp) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  auto p = [f](float x, float y) { return Point{x * f, y * f}; };
  const Paint sheen = vertical(0.1f * f, rgb(0xf0fdff), 0.9f * f, rgb(0x4aa8c8));
  if (sharp) {
    fill_polygon(c, {p(0.1f, 0.86f), p(0.9f, 0.1f), p(0.6f, 0.62f), p(0.34f, 0.9f)}, sheen);
    stroke(c, p(0.12f, 0.85f), p(0.88f, 0.12f), 0.03f * f, solid(kWhite));
    stroke_path(c, {p(0.9f, 0.1f), p(0.6f, 0.62f), p(0.34f, 0.9f), p(0.1f, 0.86f)}, 0.02f * f,
                solid(kPlastal.dark));
  } else {
    const std::vector<Point> outline = {p(0.16f, 0.3f), p(0.58f, 0.14f), p(0.88f, 0.36f),
                                        p(0.8f, 0.8f),  p(0.38f, 0.88f), p(0.12f, 0.64f)};
    fill_polygon(c, outline, sheen);
    std::vector<Point> closed = outline;
    closed.push_back(outline[0]);
    stroke_path(c, closed, 0.025f * f, solid(kPlastal.dark));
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
  for (float x = 0.12f; x <= 0.9f; x += 0.15f) {
    stroke(c, {x * f, 0.1f * f}, {x * f, 0.9f * f}, 0.035f * f, solid(kWood));
  }
  stroke(c, {0.08f * f, 0.1f * f}, {0.92f * f, 0.1f * f}, 0.06f * f, solid(kWoodDark));
  stroke(c, {0.08f * f, 0.9f * f}, {0.92f * f, 0.9f * f}, 0.06f * f, solid(kWoodDark));
  return c;
}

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
  fill_region(
      c, 0, 0.3f * f, f, 0.9f * f,
      [f](float x, float y) {
        const float dx = (x - 0.5f * f) / (0.46f * f), dy = (y - 0.88f * f) / (0.56f * f);
        return dx * dx + dy * dy <= 1.0f && y <= 0.88f * f;
      },
      vertical(0.32f * f, rgb(0x9a7448), 0.88f * f, rgb(0x5e4326)));
  for (float x = 0.16f; x < 0.86f; x += 0.1f) {
    const float y = 0.88f - 0.56f * std::sqrt(std::max(
                                        0.0f, 1.0f - ((x - 0.5f) / 0.46f) * ((x - 0.5f) / 0.46f)));
    stroke(c, {x * f, y * f}, {(x - 0.02f) * f, (y - 0.07f) * f}, 0.025f * f, solid(rgb(0x58a83a)));
    stroke(c, {x * f, y * f}, {(x + 0.03f) * f, (y - 0.06f) * f}, 0.025f * f, solid(rgb(0x6cc04a)));
  }
  fill_round_rect(c, 0.38f * f, 0.56f * f, 0.24f * f, 0.34f * f, 0.1f * f, solid(rgb(0x1c130b)));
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

Image stirrups(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  const Colour strap = rgb(0x8a4f24), iron = rgb(0xb8bcc4);
  for (float x : {0.3f, 0.7f}) {
    stroke(c, {x * f, 0.06f * f}, {x * f, 0.56f * f}, 0.08f * f, solid(strap));
    stroke(c, {(x - 0.015f) * f, 0.08f * f}, {(x - 0.015f) * f, 0.54f * f}, 0.02f * f,
           solid(rgb(0xc07a44)));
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
  put(g, c, "🐺", 0.5f, 0.47f, 0.9f);
  const float f = static_cast<float>(s);
  fill_round_rect(c, 0.26f * f, 0.84f * f, 0.48f * f, 0.1f * f, 0.04f * f, solid(rgb(0x7a3a1a)));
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
  fill_ellipse(c, 0.56f * f, 0.42f * f, 0.13f * f, 0.07f * f, solid(rgb(0xa0321e)));
  fill_ellipse(c, 0.56f * f, 0.4f * f, 0.09f * f, 0.035f * f, solid(rgb(0xd0563a)));
  stroke(c, {0.56f * f, 0.46f * f}, {0.58f * f, 0.64f * f}, 0.02f * f, solid(rgb(0x3a2212)));
  return c;
}

Image red_cross(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  fill_circle(c, 0.5f * f, 0.5f * f, 0.48f * f, solid(kWhite));
  fill_rect(c, 0.38f * f, 0.18f * f, 0.24f * f, 0.64f * f, solid(rgb(0xe0302a)));
  fill_rect(c, 0.18f * f, 0.38f * f, 0.64f * f, 0.24f * f, solid(rgb(0xe0302a)));
  return c;
}

Image uncharged(const Image& img) {
  return multiplied(greyed(img, 0.9f), {0.72f, 0.72f, 0.76f, 1});
}

const Colour kCharge = rgb(0x57e6ff, 0.9f);

Image jetpack(Glyphs& g, int s, bool loaded) {
  Image c(s, s);
  if (loaded) {
    put(g, c, "🔥", 0.36f, 0.86f, 0.3f, 180.0f);
    put(g, c, "🔥", 0.64f, 0.86f, 0.3f, 180.0f);
  }
  const float f = static_cast<float>(s);
  for (float x : {0.34f, 0.66f}) {
    fill_round_rect(c, (x - 0.08f) * f, 0.5f * f, 0.16f * f, 0.24f * f, 0.05f * f,
                    vertical(0.5f * f, rgb(0xd8dde4), 0.74f * f, rgb(0x6a707a)));
  }
  put(g, c, "🎒", 0.5f, 0.4f, 0.66f);
  return loaded ? c : uncharged(c);
}

// A gleaming ore: a tinted rock with a sparkle.
void ore(Glyphs& g, Image& c, Colour tint, float amount, float size) {
  put_image(c, rock(g, tint, amount), 0.5f, 0.56f, size);
  put(g, c, "✨", 0.76f, 0.24f, 0.34f);
}

void seed_of_fire(Glyphs& g, Image& c) {  // struck by lightning
  put(g, c, "🔥", 0.56f, 0.58f, 0.74f);
  put(g, c, "⚡", 0.24f, 0.26f, 0.42f, -12.0f);
}

void meteorite(Glyphs& g, Image& c) {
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
  put_image(c, cage(c.width()), 0.5f, 0.5f, 1.0f);
}

void fenced_horse(Glyphs& g, Image& c) {
  put(g, c, "🐎", 0.5f, 0.44f, 0.82f);
  put_image(c, fence(c.width()), 0.5f, 0.5f, 1.0f);
}

// The alien devices: grey when spent, glowing when charged.
void spent(Glyphs& g, Image& c, const char* glyph, float size) {
  put_image(c, uncharged(g.emoji(glyph)), 0.5f, 0.5f, size);
}

void charged(Glyphs& g, Image& c, const char* glyph, float size) {
  put_glowing(c, g.emoji(glyph), kCharge, 8, 0.5f, 0.5f, size);
}

void charged_shield(Glyphs& g, Image& c) {
  charged(g, c, "🛡️", 0.8f);
  put(g, c, "⚡", 0.76f, 0.76f, 0.36f);
}

void charged_blaster(Glyphs& g, Image& c) {
  charged(g, c, "🔫", 0.82f);
  put(g, c, "⚡", 0.76f, 0.76f, 0.36f);
}

void charged_jetpack(Glyphs& g, Image& c) {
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
  for (float t = 0.36f; t < 0.66f; t += 0.1f) {
    stroke(c, {(t - 0.14f) * f, (t - 0.06f) * f}, {(t + 0.08f) * f, (t + 0.16f) * f}, 0.035f * f,
           solid(rgb(0xc9a36a)));
  }
}

void healing_brew(Glyphs& g, Image& c) {
  put(g, c, "🍵", 0.46f, 0.56f, 0.8f);
  put_image(c, red_cross(c.width()), 0.78f, 0.22f, 0.34f);
}

void venom_vial(Glyphs& g, Image& c) {
  put_image(c, colourized(g.emoji("🧪"), rgb(0x3fbf3a), 0.75f), 0.44f, 0.52f, 0.86f, -20.0f);
  drop(c, 0.78f, 0.8f, 0.07f, rgb(0x43d13a));
}

void curare_vial(Glyphs& g, Image& c) {
  put_image(c, colourized(g.emoji("🧪"), rgb(0x7a2aa0), 0.8f), 0.44f, 0.5f, 0.86f, -20.0f);
  put(g, c, "☠️", 0.76f, 0.76f, 0.38f);
}

void golden_bow(Glyphs& g, Image& c) {
  put_glowing(c, colourized(g.emoji("🏹"), rgb(0x7a3c18), 0.35f), rgb(0xffd75a, 0.85f), 5, 0.5f,
              0.5f, 0.74f);
}

// --- The item sheet: one row per tile, in tile order. ---
//
// The item catalogue and the saved games hold each item's tile number, so a row never moves.
// A row draws on a blank canvas of twice the tile's size; the outline and the reduction come
// after.

using Drawing = void (*)(Glyphs& g, Image& c);

// A tile shows its row's own drawing, else its emoji in the middle, `size` of the tile wide,
// else the weapon or tool that its key names (`tool_look`).
struct ItemPicture {
  ItemKey key;
  Drawing draw = nullptr;
  const char* glyph = nullptr;
  float size = 0.0f;
};

constexpr ItemPicture drawn(ItemKey key, Drawing draw) { return {key, draw}; }
constexpr ItemPicture emoji(ItemKey key, const char* glyph, float size = 0.9f) {
  return {key, nullptr, glyph, size};
}
constexpr ItemPicture tool(ItemKey key) { return {key}; }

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

static_assert(static_cast<int>(kItemPictures.size()) == kSheetSizes[kItemSheet].count);

constexpr bool pictures_every_item_once() {
  if (kItemPictures.size() != kItemKeys.size()) return false;
  for (const ItemKey key : kItemKeys) {
    int rows = 0;
    for (const ItemPicture& row : kItemPictures) rows += row.key == key ? 1 : 0;
    if (rows != 1) return false;
  }
  return true;
}
static_assert(pictures_every_item_once(), "each item has exactly one tile");

constexpr bool every_tool_row_names_a_tool() {
  for (const ItemPicture& row : kItemPictures) {
    if (!row.draw && !row.glyph && !tool_look(row.key)) return false;
  }
  return true;
}
static_assert(every_tool_row_names_a_tool(), "a tool's key reads MATERIAL_TOOL[_COATING]");

Image item(Glyphs& g, int tile) {
  if (tile < 0 || tile >= static_cast<int>(kItemPictures.size())) {
    throw std::logic_error("no item picture " + std::to_string(tile));
  }
  const ItemPicture& row = kItemPictures[static_cast<size_t>(tile)];
  const int s = 96 * kOversample;
  Image c(s, s);
  if (row.draw) {
    row.draw(g, c);
  } else if (row.glyph) {
    put(g, c, row.glyph, 0.5f, 0.5f, row.size);
  } else {
    const ToolLook look = *tool_look(row.key);
    c = tool_tile(g, look.tool, kMaterials[look.material], look.coating);
  }
  const Image framed = outlined(c, 2 * kOversample);
  Image fit(s, s);
  put_image(fit, framed, 0.5f, 0.5f, 1.0f);
  return reduced(fit, 48);
}

// --- Figures. ---

enum class Build { kAdult, kChild, kElder };

// A person of the tribe: the face of an emoji over a fur-clad body, so that a weapon drawn
// over the middle of the cell sits in the hands.
Image person(Glyphs& g, const char* face, Build build, Colour tunic, Colour trim) {
  const int s = 100 * kOversample;
  Image c(s, s);
  const float f = static_cast<float>(s);
  const Colour skin = rgb(0xe8b98e);
  const float k = build == Build::kChild ? 0.82f : 1.0f;
  const float top = build == Build::kChild ? 0.5f : 0.44f;
  auto p = [f](float x, float y) { return Point{x * f, y * f}; };
  // Legs and arms behind the tunic.
  stroke(c, p(0.43f, 0.8f), p(0.41f, 0.96f), 0.07f * f * k, solid(skin));
  stroke(c, p(0.57f, 0.8f), p(0.59f, 0.96f), 0.07f * f * k, solid(skin));
  stroke(c, p(0.5f - 0.17f * k, top + 0.06f), p(0.5f - 0.23f * k, top + 0.3f), 0.075f * f * k,
         solid(skin));
  stroke(c, p(0.5f + 0.17f * k, top + 0.06f), p(0.5f + 0.23f * k, top + 0.3f), 0.075f * f * k,
         solid(skin));
  const std::vector<Point> body = {
      p(0.5f - 0.17f * k, top),   p(0.5f + 0.17f * k, top),   p(0.5f + 0.2f * k, top + 0.2f),
      p(0.5f + 0.22f * k, 0.86f), p(0.5f + 0.08f * k, 0.83f), p(0.5f, 0.88f),
      p(0.5f - 0.08f * k, 0.83f), p(0.5f - 0.22f * k, 0.86f), p(0.5f - 0.2f * k, top + 0.2f)};
  fill_polygon(c, body, vertical(top * f, tunic, 0.88f * f, mix(tunic, rgb(0x000000), 0.25f)));
  // A fur trim across the chest and a few spots.
  stroke(c, p(0.5f - 0.17f * k, top + 0.03f), p(0.5f + 0.17f * k, top + 0.12f), 0.05f * f * k,
         solid(trim));
  for (int i = 0; i < 4; ++i) {
    fill_circle(c, (0.43f + 0.05f * static_cast<float>(i % 2) + 0.04f * i * k) * f,
                (top + 0.22f + 0.07f * static_cast<float>(i % 3)) * f, 0.016f * f,
                solid(mix(trim, tunic, 0.3f)));
  }
  if (build == Build::kElder) {
    stroke(c, p(0.78f, 0.36f), p(0.8f, 0.98f), 0.035f * f, solid(kWood));
  }
  const float head = build == Build::kChild ? 0.4f : 0.44f;
  put(g, c, face, 0.5f, top - head * 0.42f, head);
  return c;
}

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
  fill_polygon(
      c, {{0.4f * f, 0.5f * f}, {0.6f * f, 0.5f * f}, {0.8f * f, 0.96f * f}, {0.2f * f, 0.96f * f}},
      vertical(0.5f * f, rgb(0xb8ffd0, 0.55f), 0.96f * f, rgb(0xb8ffd0, 0.0f)));
  put(g, c, "🛸", 0.5f, 0.42f, 0.92f);
  return c;
}

Image figure(Glyphs& g, int tile) {
  const Colour fur = rgb(0xb07840), fur_trim = rgb(0xf2e2c4);
  Image c;
  switch (tile) {
    case 0:
      c = person(g, "🧔🏼", Build::kAdult, fur, fur_trim);
      break;
    case 1:
      c = flying_alien(g);
      break;
    case 2:
      c = creature(g, "👽", 0.8f);
      break;
    case 3:
      c = creature(g, "🦏", 0.92f);
      break;
    case 4:
      c = creature(g, "🦣", 0.92f);
      break;
    case 5:
      c = person(g, "👦🏼", Build::kChild, rgb(0xd8a040), rgb(0xfbeed0));
      break;
    case 6:
      c = person(g, "👴🏼", Build::kElder, rgb(0x8f9a70), rgb(0xeeeadc));
      break;
    case 7:
      c = person(g, "👧🏼", Build::kChild, rgb(0xd0705a), rgb(0xfbe4dc));
      break;
    case 8:
      c = person(g, "👩🏼", Build::kAdult, rgb(0xb0603a), rgb(0xf6e0c8));
      break;
    case 9:
      c = person(g, "👵🏼", Build::kElder, rgb(0x9a7ab0), rgb(0xf0e6f4));
      break;
    case 10:
      c = creature(g, "🦖", 0.94f);
      break;
    case 11:
      c = creature(g, "🐺", 0.78f);
      break;
    default:
      throw std::logic_error("no figure " + std::to_string(tile));
  }
  return reduced(outlined(c, kOversample, {0.1f, 0.08f, 0.06f, 0.6f}), 100);
}

// Crossed logs under a flame, with its light on the ground.
void campfire(Glyphs& g, Image& c, float fx, float fy, float fsize, bool light = true) {
  const float f = static_cast<float>(c.width());
  if (light) {
    fill_circle(c, fx * f, fy * f, 0.7f * fsize * f,
                radial(fx * f, fy * f, 0.7f * fsize * f, rgb(0xffb040, 0.6f), rgb(0xff6020, 0.0f)));
  }
  put(g, c, "🪵", fx - 0.12f * fsize, fy + 0.3f * fsize, 0.62f * fsize, 62.0f);
  put(g, c, "🪵", fx + 0.12f * fsize, fy + 0.3f * fsize, 0.62f * fsize, -62.0f);
  put(g, c, "🔥", fx, fy - 0.08f * fsize, 0.8f * fsize);
}

// --- Camp menu cards: a round scene for each group. ---

Image card_backdrop(int s, Colour inner, Colour outer) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  fill_circle(c, 0.5f * f, 0.5f * f, 0.48f * f,
              radial(0.5f * f, 0.42f * f, 0.5f * f, inner, outer));
  fill_ring(c, 0.5f * f, 0.5f * f, 0.49f * f, 0.46f * f, solid(rgb(0xe8d2a0)));
  return c;
}

Image card(Glyphs& g, int tile) {
  const int s = 256 * kOversample;
  Image c;
  switch (tile) {
    case 0: {  // the chief
      c = card_backdrop(s, rgb(0xc98a46), rgb(0x5a2e14));
      put_image(c, upright_tool(Tool::kSpear, kFlint), 0.7f, 0.5f, 0.74f, 8.0f);
      put_image(c, person(g, "🧔🏼", Build::kAdult, rgb(0xb07840), rgb(0xf2e2c4)), 0.48f, 0.56f,
                0.78f);
      put(g, c, "🪶", 0.58f, 0.16f, 0.2f, 24.0f);
      break;
    }
    case 1: {  // the shaman
      c = card_backdrop(s, rgb(0x7a5cc8), rgb(0x231645));
      put(g, c, "✨", 0.24f, 0.26f, 0.18f);
      put(g, c, "🌙", 0.78f, 0.24f, 0.16f);
      put_image(c, person(g, "👴🏼", Build::kElder, rgb(0x8f9a70), rgb(0xeeeadc)), 0.46f, 0.54f,
                0.76f);
      put(g, c, "🪘", 0.7f, 0.74f, 0.26f);
      break;
    }
    case 2: {  // the fire the children keep
      c = card_backdrop(s, rgb(0x3a4f86), rgb(0x0e1530));
      campfire(g, c, 0.56f, 0.56f, 0.56f);
      put_image(c, person(g, "👦🏼", Build::kChild, rgb(0xd8a040), rgb(0xfbeed0)), 0.24f, 0.6f,
                0.42f);
      break;
    }
    default:
      throw std::logic_error("no card " + std::to_string(tile));
  }
  return reduced(c, 256);
}

// --- Battle floor: the rock face of the raid map and the mouth of its cave. ---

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

Image floor_tile(int tile) {
  const int s = 32 * kOversample * 2;
  Image c;
  switch (tile) {
    case 0:
      c = cave_mouth(s, -1);
      break;
    case 1:
      c = cave_mouth(s, 0);
      break;
    case 2:
      c = cave_mouth(s, 1);
      break;
    case 3:
      c = rock_face(s, 3);
      break;
    default:
      throw std::logic_error("no floor tile " + std::to_string(tile));
  }
  return reduced(c, 32);
}

// --- Interface icons of the work rows. ---

Image arrow_icon(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  auto p = [f](float x, float y) { return Point{x * f, y * f}; };
  const std::vector<Point> arrow = {p(0.12f, 0.4f), p(0.56f, 0.4f), p(0.56f, 0.2f), p(0.9f, 0.5f),
                                    p(0.56f, 0.8f), p(0.56f, 0.6f), p(0.12f, 0.6f)};
  fill_polygon(c, arrow, vertical(0.2f * f, rgb(0xfff2b0), 0.8f * f, rgb(0xf0b030)));
  std::vector<Point> closed = arrow;
  closed.push_back(arrow[0]);
  stroke_path(c, closed, 0.04f * f, solid(rgb(0x5a3a10)));
  return c;
}

Image nothing_icon(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  fill_ring(c, 0.5f * f, 0.5f * f, 0.36f * f, 0.27f * f, solid(rgb(0xd8d8d8)));
  stroke(c, {0.26f * f, 0.78f * f}, {0.74f * f, 0.22f * f}, 0.09f * f, solid(rgb(0xd8d8d8)));
  return c;
}

Image icon(Glyphs& g, int tile) {
  const int s = 64 * kOversample;
  Image c(s, s);
  switch (tile) {
    case 0:
      c = arrow_icon(s);
      break;
    case 2:
      put(g, c, "🧒🏼", 0.5f, 0.5f, 0.84f);
      break;
    case 3:
      put(g, c, "🔍", 0.5f, 0.5f, 0.8f);
      break;
    case 4:
      put(g, c, "🔥", 0.5f, 0.5f, 0.84f);
      break;
    case 7: {
      put_image(c, greyed(g.emoji("🧒🏼"), 1.0f), 0.5f, 0.5f, 0.84f, 0.0f, 0.45f);
      const float f = static_cast<float>(s);
      stroke(c, {0.22f * f, 0.22f * f}, {0.78f * f, 0.78f * f}, 0.09f * f, solid(rgb(0xe0302a)));
      stroke(c, {0.78f * f, 0.22f * f}, {0.22f * f, 0.78f * f}, 0.09f * f, solid(rgb(0xe0302a)));
      break;
    }
    case 8:
      c = nothing_icon(s);
      break;
    default:
      break;  // the icons the game never draws (is_blank_icon) stay blank
  }
  return reduced(outlined(c, kOversample, {0.05f, 0.05f, 0.05f, 0.6f}), 64);
}

// --- Pictures. ---

Image crosshair(int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  fill_ring(c, 0.5f * f, 0.5f * f, 0.44f * f, 0.38f * f, solid(kWhite));
  const float t = 0.05f * f;
  fill_rect(c, 0.5f * f - t / 2, 0.02f * f, t, 0.24f * f, solid(kWhite));
  fill_rect(c, 0.5f * f - t / 2, 0.74f * f, t, 0.24f * f, solid(kWhite));
  fill_rect(c, 0.02f * f, 0.5f * f - t / 2, 0.24f * f, t, solid(kWhite));
  fill_rect(c, 0.74f * f, 0.5f * f - t / 2, 0.24f * f, t, solid(kWhite));
  return c;
}

Image exit_marker(Glyphs& g, int s) {
  Image c(s, s);
  const float f = static_cast<float>(s);
  fill_circle(c, 0.5f * f, 0.5f * f, 0.44f * f, solid(rgb(0xfff2a0, 0.35f)));
  fill_ring(c, 0.5f * f, 0.5f * f, 0.46f * f, 0.4f * f, solid(rgb(0xffd23a)));
  put(g, c, "🏃", 0.5f, 0.5f, 0.6f);
  return c;
}

Image promo(Glyphs& g) {
  const int w = 1024, h = 768;
  Image c(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Night sky going to dusk at the horizon.
  fill_rect(c, 0, 0, fw, 300, vertical(0, rgb(0x070b24), 300, rgb(0x2c2456)));
  fill_rect(c, 0, 300, fw, 260, vertical(300, rgb(0x2c2456), 560, rgb(0xc8663a)));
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
    paste(c, fire, 470 - 120, 630 - 130);
  }
  place_with_shadow(c, figure(g, 0), 330, 600, 190);
  place_with_shadow(c, figure(g, 8), 610, 605, 180);
  place_with_shadow(c, figure(g, 7), 385, 655, 115);
  place_with_shadow(c, figure(g, 11), 700, 650, 120);
  place_fit(c, g.emoji("👽"), 845, 560, 70);
  // The title.
  const Image title = g.text("ПЛЕМЯ", 132, rgb(0xffd66a), true, 5, rgb(0x2a1406));
  paste(c, blurred(silhouette(title, {0, 0, 0, 0.6f}), 6), 62 + 8, 40 + 10);
  paste(c, title, 62, 40);
  const Image subtitle = g.text("война с пришельцами", 40, rgb(0xf4e8d0), false, 3, rgb(0x1a0e06));
  paste(c, subtitle, 70, 40 + title.height() + 2);
  // The light band under the line the game writes in black.
  fill_rect(c, 0, fh - 50, fw, 50, solid(rgb(0xf1e7d2, 0.94f)));
  fill_rect(c, 0, fh - 52, fw, 2, solid(rgb(0xb88a4a)));
  return c;
}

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
  put(g, c, "🧺", 0.5f, 0.64f, 0.7f);
  put(g, c, "✨", 0.82f, 0.2f, 0.3f);
  return reduced(outlined(c, 2, {0.1f, 0.08f, 0.06f, 0.6f}), 100);
}

Image obstacle(Glyphs& g) {
  Image c(200, 200);
  fill_ellipse(c, 100, 180, 70, 14, solid(Colour{0, 0, 0, 0.35f}));
  put(g, c, "🌳", 0.5f, 0.48f, 0.92f);
  return reduced(c, 100);
}

}  // namespace

Image picture(Glyphs& glyphs, int number) {
  switch (number) {
    case 0:
      return food_icon(glyphs);
    case 1:
      return promo(glyphs);
    case 2:
      return loot(glyphs);
    case 3:
      return reduced(exit_marker(glyphs, 200), 100);
    case 4:
      return reduced(crosshair(800), 400);
    case 5:
      return obstacle(glyphs);
    default:
      throw std::logic_error("no picture " + std::to_string(number));
  }
}

Sheet sheet(Glyphs& glyphs, int number) {
  using TileDrawing = Image (*)(Glyphs&, int tile);
  static constexpr std::array<TileDrawing, kSheetCount> kTiles = {
      [](Glyphs&, int tile) { return floor_tile(tile); }, icon, item, card, figure};
  if (number < 0 || number >= kSheetCount) {
    throw std::logic_error("no tile sheet " + std::to_string(number));
  }
  const SheetSize& size = kSheetSizes[static_cast<size_t>(number)];
  Sheet s{size.tile, size.columns, {}};
  for (int t = 0; t < size.count; ++t) {
    s.tiles.push_back(kTiles[static_cast<size_t>(number)](glyphs, t));
  }
  return s;
}

Image sheet_image(const Sheet& sheet) {
  const int count = static_cast<int>(sheet.tiles.size());
  const int rows = (count + sheet.columns - 1) / sheet.columns;
  Image out(sheet.columns * sheet.tile_size, rows * sheet.tile_size);
  for (int i = 0; i < count; ++i) {
    paste(out, sheet.tiles[static_cast<size_t>(i)], (i % sheet.columns) * sheet.tile_size,
          (i / sheet.columns) * sheet.tile_size);
  }
  return out;
}

}  // namespace art

/*
 * Draws and reshapes pictures in memory as float pixels whose colour is already multiplied by
 * opacity, so filtering and blending can add channels directly. Size changes go through `resized`,
 * which filters one axis and then the other; `place` scales with it first and then maps each
 * destination pixel back through the rotation. The shapes all end in `fill_region`, which takes an
 * inside test and a paint and turns sample hits into coverage. Both routes write through
 * `Image::blend`, which drops positions outside the picture, so callers may draw across its edges.
 * The recolouring functions leave their source alone and return a new picture.
 */
#include "tools/image.hpp"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Divides the opacity back out: {0.25, 0, 0, 0.5} becomes red 0.5 at opacity 0.5. A pixel with no
// opacity has no colour to recover and would divide by zero, so it gives transparent black. The
// clamps absorb rounding that lands just outside 0 to 1.
Colour straight(Pixel p) {
  if (p.a <= 0.0f) return {0, 0, 0, 0};
  return {clamp01(p.r / p.a), clamp01(p.g / p.a), clamp01(p.b / p.a), clamp01(p.a)};
}

// Resamples one axis: `out` gets `out_len` values from `in_len` values of `in`.
struct Weights {
  // Source position of `w[0]`. It may be negative, and the list may run past the last pixel;
  // `weighted` deals with both.
  int first;
  std::vector<float> w;
};

// The weighted sum of the source pixels one output pixel covers along one axis; `pixel(i)`
// reads source position i, clamped to 0 .. len - 1.
template <class Read>
Pixel weighted(const Weights& wt, int len, Read pixel) {
  Pixel sum;
  for (size_t k = 0; k < wt.w.size(); ++k) {
    // Clamping repeats the border pixel for positions outside, so the weights still add up to 1
    // and the picture's rim does not fade.
    const Pixel p = pixel(std::clamp(wt.first + static_cast<int>(k), 0, len - 1));
    sum.r += p.r * wt.w[k];
    sum.g += p.g * wt.w[k];
    sum.b += p.b * wt.w[k];
    sum.a += p.a * wt.w[k];
  }
  return sum;
}

// Builds a tent of weights for each output pixel. Reducing 4 pixels to 2 gives scale 0.5 and
// radius 2; output pixel 0 has its centre at 0.5 / 0.5 - 0.5 = 0.5, so sources -1, 0, 1 and 2 get
// 0.25, 0.75, 0.75 and 0.25, which become 0.125, 0.375, 0.375 and 0.125 after the division by
// their sum. Both lengths must be above zero.
std::vector<Weights> weights_for(int in_len, int out_len) {
  std::vector<Weights> all(static_cast<size_t>(out_len));
  const float scale = static_cast<float>(out_len) / static_cast<float>(in_len);
  // When reducing, the tent widens with the ratio so that no source pixel is skipped; when
  // enlarging, radius 1 blends the two nearest pixels.
  const float radius = scale < 1.0f ? 1.0f / scale : 1.0f;
  for (int i = 0; i < out_len; ++i) {
    // The two halves line up pixel centres rather than corners; without them the result would
    // shift against the source.
    const float centre = (static_cast<float>(i) + 0.5f) / scale - 0.5f;
    const int lo = static_cast<int>(std::floor(centre - radius));
    const int hi = static_cast<int>(std::ceil(centre + radius));
    Weights& wt = all[static_cast<size_t>(i)];
    wt.first = lo;
    float sum = 0;
    for (int j = lo; j <= hi; ++j) {
      const float w = std::max(0.0f, 1.0f - std::fabs(static_cast<float>(j) - centre) / radius);
      wt.w.push_back(w);
      sum += w;
    }
    // Dividing by the sum keeps an even colour even, whatever the tent's position between pixels.
    if (sum > 0) {
      for (float& w : wt.w) w /= sum;
    }
  }
  return all;
}

}  // namespace

// Reads 0xRRGGBB: 0xf0b030 gives 240, 176 and 48, each over 255. Bits above the lowest 24 are
// ignored; opacity comes from `alpha` alone.
Colour rgb(uint32_t hex, float alpha) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
          static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f,
          alpha};
}

// `t` is not clamped here; the gradient paints clamp it before they call.
Colour mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Pixel premultiplied(Colour c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

// The cast comes before the product, so the pixel count is worked out in `size_t` and not in
// `int`. Every pixel starts fully transparent.
Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

// The bounds check is what separates this from `at`, which indexes the vector directly and needs a
// position inside.
Pixel Image::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return at(x, y);
}

// Pixel centres lie at .5, hence the shift: x = 1.25 becomes 0.75, which takes a quarter of pixel
// 0 and three quarters of pixel 1. Neighbours outside the picture read as transparent, so the
// border fades over one pixel, which gives rotated pictures a soft edge.
Pixel Image::sample(float x, float y) const {
  const float fx = x - 0.5f;
  const float fy = y - 0.5f;
  // `floor` and not a plain cast: a cast would turn -0.3 into 0 and make the fraction `tx`
  // negative.
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  const Pixel a = get(x0, y0), b = get(x0 + 1, y0), c = get(x0, y0 + 1), d = get(x0 + 1, y0 + 1);
  auto lerp = [](float p, float q, float t) { return p + (q - p) * t; };
  Pixel out;
  out.r = lerp(lerp(a.r, b.r, tx), lerp(c.r, d.r, tx), ty);
  out.g = lerp(lerp(a.g, b.g, tx), lerp(c.g, d.g, tx), ty);
  out.b = lerp(lerp(a.b, b.b, tx), lerp(c.b, d.b, tx), ty);
  out.a = lerp(lerp(a.a, b.a, tx), lerp(c.a, d.a, tx), ty);
  return out;
}

void Image::blend(int x, int y, Pixel p, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
  Pixel& d = at(x, y);
  // What shows through from below. Opaque red at coverage 0.25 over opaque black leaves k = 0.75,
  // so red ends at 0.25 and opacity at 0.25 + 0.75 = 1.
  const float k = 1.0f - p.a * coverage;
  d.r = p.r * coverage + d.r * k;
  d.g = p.g * coverage + d.g * k;
  d.b = p.b * coverage + d.b * k;
  d.a = p.a * coverage + d.a * k;
}

// Filters the rows into `across`, which has the new width and the old height, then filters its
// columns. Two passes cost the sum of the two tent widths for each pixel, where a single pass
// would cost their product. Sizes below 1 are raised to 1.
Image resized(const Image& src, int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // An empty source gives a transparent picture; `weights_for` would otherwise divide by a length
  // of zero.
  if (src.empty()) return Image(width, height);
  const auto wx = weights_for(src.width(), width);
  const auto wy = weights_for(src.height(), height);
  Image across(width, src.height());
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < width; ++x) {
      across.at(x, y) =
          weighted(wx[static_cast<size_t>(x)], src.width(), [&](int sx) { return src.at(sx, y); });
    }
  }
  Image out(width, height);
  for (int y = 0; y < height; ++y) {
    const Weights& wt = wy[static_cast<size_t>(y)];
    for (int x = 0; x < width; ++x) {
      out.at(x, y) = weighted(wt, src.height(), [&](int sy) { return across.at(x, sy); });
    }
  }
  return out;
}

Image trimmed(const Image& src) {
  // The box starts inside out, so the first visible pixel sets all four sides, and `x1` stays -1
  // if there is none.
  int x0 = src.width(), y0 = src.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < src.width(); ++x) {
      // Fainter pixels do not widen the box, but those inside it are copied unchanged.
      if (src.at(x, y).a > 0.02f) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
  }
  // Nothing visible still gives a picture of one transparent pixel, so the result is never empty.
  if (x1 < 0) return Image(1, 1);
  Image out(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) out.at(x - x0, y - y0) = src.at(x, y);
  }
  return out;
}

// A 100 x 50 source with size 40 becomes 40 x 20, with 10 transparent rows above and below.
Image fitted(const Image& src, int size) {
  Image out(size, size);
  place_fit(out, src, size / 2.0f, size / 2.0f, static_cast<float>(size));
  return out;
}

Image rotated(const Image& src, float degrees) {
  const float a = degrees * kPi / 180.0f;
  const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  // The sides of the upright box around the turned picture; rounding up keeps its corners from
  // being cut.
  const int w = static_cast<int>(std::ceil(src.width() * c + src.height() * s));
  const int h = static_cast<int>(std::ceil(src.width() * s + src.height() * c));
  Image out(w, h);
  place(out, src, w / 2.0f, h / 2.0f, static_cast<float>(src.width()),
        static_cast<float>(src.height()), degrees);
  return out;
}

Image multiplied(const Image& src, Colour c) {
  Image out = src;
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      Pixel& p = out.at(x, y);
      // Colour is scaled by `c.a` as well as opacity, since stored colour must never exceed its
      // opacity.
      p = {p.r * c.r * c.a, p.g * c.g * c.a, p.b * c.b * c.a, p.a * c.a};
    }
  }
  return out;
}

// Replaces the hue but keeps the shading. Lightness 0.25 gives the hue at half strength, 0.5 the
// hue itself, 0.75 halfway to white. `amount` blends from the source (0) to the full tint (1), and
// the opacity stays.
Image colourized(const Image& src, Colour c, float amount) {
  Image out = src;
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      Pixel& p = out.at(x, y);
      if (p.a <= 0) continue;
      // Lightness has to be measured on straight colour: a white pixel at opacity 0.3 would
      // otherwise count as dark.
      const Colour s = straight(p);
      const float lum = 0.3f * s.r + 0.59f * s.g + 0.11f * s.b;
      // Dark to the hue to white as the lightness grows.
      const Colour t = lum < 0.5f ? Colour{c.r * lum * 2, c.g * lum * 2, c.b * lum * 2, 1}
                                  : mix(c, Colour{1, 1, 1, 1}, lum * 2 - 1);
      const Colour m = mix(s, t, amount);
      p = premultiplied({m.r, m.g, m.b, s.a});
    }
  }
  return out;
}

// Works on the stored values without undoing the opacity, since lightness is a plain weighted sum
// and scales with opacity just as the channels do. `amount` 1 leaves pure grey.
Image greyed(const Image& src, float amount) {
  Image out = src;
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      Pixel& p = out.at(x, y);
      const float lum = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
      p.r += (lum - p.r) * amount;
      p.g += (lum - p.g) * amount;
      p.b += (lum - p.b) * amount;
    }
  }
  return out;
}

Image flipped(const Image& src) {
  Image out(src.width(), src.height());
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < src.width(); ++x) out.at(src.width() - 1 - x, y) = src.at(x, y);
  }
  return out;
}

Image silhouette(const Image& src, Colour c) {
  Image out(src.width(), src.height());
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < src.width(); ++x) {
      out.at(x, y) = premultiplied({c.r, c.g, c.b, c.a * src.at(x, y).a});
    }
  }
  return out;
}

// Three box averages in a row come close to a Gaussian, and colour spreads up to three times
// `radius`. Positions outside count as transparent while the divisor stays 2 * radius + 1, so the
// picture fades at its borders; a shape needs a clear margin to blur outwards.
Image blurred(const Image& src, int radius) {
  if (radius <= 0) return src;
  Image a = src;
  Image b(src.width(), src.height());
  const float n = static_cast<float>(2 * radius + 1);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        Pixel sum;
        for (int k = -radius; k <= radius; ++k) {
          const Pixel p = a.get(x + k, y);
          sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
        }
        b.at(x, y) = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
      }
    }
    // The columns are read from `b` once all its rows are done, and written to `a`. Averaging
    // within one picture would mix in pixels already averaged.
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        Pixel sum;
        for (int k = -radius; k <= radius; ++k) {
          const Pixel p = b.get(x, y + k);
          sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
        }
        a.at(x, y) = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
      }
    }
  }
  return a;
}

// The canvas grows by `radius` on each side, so output (x, y) stands over source (x - radius, y -
// radius). Each pixel takes the strongest opacity found within the disc around it.
Image grown(const Image& src, int radius, Colour c) {
  Image out(src.width() + 2 * radius, src.height() + 2 * radius);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      float best = 0;
      for (int dy = -radius; dy <= radius && best < 1.0f; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
          if (d > radius + 0.5f) continue;
          // Softens the disc's rim: with radius 2, distances up to 1.5 count in full, 2 counts
          // half and 2.5 nothing.
          const float edge = clamp01(radius + 0.5f - d);
          best = std::max(best, src.get(x - radius + dx, y - radius + dy).a * edge);
        }
      }
      out.at(x, y) = premultiplied({c.r, c.g, c.b, c.a * best});
    }
  }
  return out;
}

void place(Image& dst, const Image& src, float cx, float cy, float w, float h, float degrees,
           float opacity) {
  // From 0.5 up, `lround` gives at least 1 pixel; anything smaller is not drawn.
  if (w < 0.5f || h < 0.5f || src.empty()) return;
  // Scaling comes first because `sample` reads only four pixels; a strong reduction through it
  // alone would skip detail and flicker.
  const Image scaled =
      resized(src, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
  const float sw = static_cast<float>(scaled.width());
  const float sh = static_cast<float>(scaled.height());
  const float a = degrees * kPi / 180.0f;
  const float ca = std::cos(a), sa = std::sin(a);
  // Half the diagonal reaches the corners at any angle, and the extra pixel leaves room for the
  // soft edge.
  const float half = 0.5f * std::sqrt(sw * sw + sh * sh) + 1.0f;
  const int x0 = static_cast<int>(std::floor(cx - half)),
            x1 = static_cast<int>(std::ceil(cx + half));
  const int y0 = static_cast<int>(std::floor(cy - half)),
            y1 = static_cast<int>(std::ceil(cy + half));
  for (int y = std::max(0, y0); y < std::min(dst.height(), y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(dst.width(), x1); ++x) {
      const float px = static_cast<float>(x) + 0.5f - cx;
      const float py = static_cast<float>(y) + 0.5f - cy;
      // Back into the picture's own frame.
      const float u = px * ca + py * sa + sw / 2;
      // The inverse rotation: each destination pixel looks up its place in the source, so the
      // turned picture has no holes.
      const float v = -px * sa + py * ca + sh / 2;
      if (u < -1 || v < -1 || u > sw + 1 || v > sh + 1) continue;
      dst.blend(x, y, scaled.sample(u, v), opacity);
    }
  }
}

void place_fit(Image& dst, const Image& src, float cx, float cy, float size, float degrees,
               float opacity) {
  // The longer side sets the scale: 200 x 100 at size 50 gives k = 0.25 and a picture of 50 x 25.
  const float k = size / static_cast<float>(std::max(src.width(), src.height()));
  place(dst, src, cx, cy, src.width() * k, src.height() * k, degrees, opacity);
}

void paste(Image& dst, const Image& src, int x, int y, float opacity) {
  for (int sy = 0; sy < src.height(); ++sy) {
    for (int sx = 0; sx < src.width(); ++sx) dst.blend(x + sx, y + sy, src.at(sx, sy), opacity);
  }
}

void place_with_shadow(Image& dst, const Image& src, float cx, float cy, float size, float degrees,
                       Colour shadow) {
  // Margin, blur and offset all follow from `pad`: size 64 gives pad 4, a canvas of 80 and a blur
  // radius of 3.
  const int pad = std::max(2, static_cast<int>(size / 16));
  Image sh(static_cast<int>(size) + 4 * pad, static_cast<int>(size) + 4 * pad);
  place_fit(sh, silhouette(src, shadow), sh.width() / 2.0f, sh.height() / 2.0f, size, degrees);
  sh = blurred(sh, pad / 2 + 1);
  // The shadow lies slightly right and down, and is pasted before the picture so that it stays
  // behind.
  paste(dst, sh, static_cast<int>(std::lround(cx - sh.width() / 2.0f + pad * 0.4f)),
        static_cast<int>(std::lround(cy - sh.height() / 2.0f + pad * 0.6f)));
  place_fit(dst, src, cx, cy, size, degrees);
}

Paint solid(Colour c) {
  return [c](float, float) { return c; };
}

// Positions beyond the two ends keep the end colours. `y0` and `y1` must differ, since their
// distance is the divisor; `radial` needs a nonzero `r` likewise.
Paint vertical(float y0, Colour c0, float y1, Colour c1) {
  return [=](float, float y) { return mix(c0, c1, clamp01((y - y0) / (y1 - y0))); };
}

Paint radial(float cx, float cy, float r, Colour inner, Colour outer) {
  return
      [=](float x, float y) { return mix(inner, outer, clamp01(std::hypot(x - cx, y - cy) / r)); };
}

// The box only limits which pixels are tested, and `inside` decides the shape, so a box that is
// too tight cuts it. The samples sit at 1/8, 3/8, 5/8 and 7/8 of a pixel on each axis; 8 hits of
// 16 give coverage 0.5. `paint` is asked once per pixel, at its centre.
void fill_region(Image& dst, float x0, float y0, float x1, float y1,
                 const std::function<bool(float, float)>& inside, const Paint& paint) {
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  const int ix1 = std::min(dst.width(), static_cast<int>(std::ceil(x1)) + 1);
  const int iy1 = std::min(dst.height(), static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          if (inside(static_cast<float>(x) + (sx + 0.5f) / 4,
                     static_cast<float>(y) + (sy + 0.5f) / 4))
            ++hits;
        }
      }
      if (hits == 0) continue;
      const Colour c = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      dst.blend(x, y, premultiplied(c), static_cast<float>(hits) / 16.0f);
    }
  }
}

// Counts edge crossings to one side of the sample; an odd number means inside. The last point
// joins the first by itself, and areas the outline covers twice become holes.
void fill_polygon(Image& dst, const std::vector<Point>& points, const Paint& paint) {
  if (points.size() < 3) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  auto inside = [&points](float x, float y) {
    bool in = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point& a = points[i];
      const Point& b = points[j];
      // An edge counts only if its ends lie on different sides of `y`. A shared corner is then
      // counted properly, and level edges drop out before the division by their zero height.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  };
  fill_region(dst, x0, y0, x1, y1, inside, paint);
}

void fill_ellipse(Image& dst, float cx, float cy, float rx, float ry, const Paint& paint) {
  fill_region(
      dst, cx - rx, cy - ry, cx + rx, cy + ry,
      [=](float x, float y) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
      },
      paint);
}

void fill_circle(Image& dst, float cx, float cy, float r, const Paint& paint) {
  fill_ellipse(dst, cx, cy, r, r, paint);
}

void fill_ring(Image& dst, float cx, float cy, float r_outer, float r_inner, const Paint& paint) {
  fill_region(
      dst, cx - r_outer, cy - r_outer, cx + r_outer, cy + r_outer,
      [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        return d <= r_outer && d >= r_inner;
      },
      paint);
}

void fill_rect(Image& dst, float x, float y, float w, float h, const Paint& paint) {
  fill_region(
      dst, x, y, x + w, y + h,
      [=](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; }, paint);
}

void fill_round_rect(Image& dst, float x, float y, float w, float h, float radius,
                     const Paint& paint) {
  fill_region(
      dst, x, y, x + w, y + h,
      [=](float px, float py) {
        // Distance beyond an inner rectangle shrunk by `radius`. Width 10 and radius 2 give an
        // inner half width of 3, so a point 4.5 from the middle has qx = 1.5. Along the straight
        // sides one of the two is 0; at the corners both count and make the arc. `radius` should
        // not exceed half the shorter side.
        const float qx = std::max(std::fabs(px - (x + w / 2)) - (w / 2 - radius), 0.0f);
        const float qy = std::max(std::fabs(py - (y + h / 2)) - (h / 2 - radius), 0.0f);
        return qx * qx + qy * qy <= radius * radius;
      },
      paint);
}

namespace {

// Projects the point onto the line and clamps `t` to the segment, so beyond an end the distance is
// to the end point; this makes the round ends. Two equal points give `t` 0 and so a dot.
float segment_distance(float px, float py, Point a, Point b) {
  const float vx = b.x - a.x, vy = b.y - a.y;
  const float len2 = vx * vx + vy * vy;
  float t = len2 > 0 ? ((px - a.x) * vx + (py - a.y) * vy) / len2 : 0.0f;
  t = clamp01(t);
  return std::hypot(px - (a.x + vx * t), py - (a.y + vy * t));
}

}  // namespace

void stroke(Image& dst, Point a, Point b, float width, const Paint& paint) {
  stroke_path(dst, {a, b}, width, paint);
}

// All segments are tested in one fill, so a translucent paint is not laid twice at the joints, as
// separate `stroke` calls would do. The path stays open unless the caller repeats the first point.
void stroke_path(Image& dst, const std::vector<Point>& points, float width, const Paint& paint) {
  if (points.size() < 2) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const float r = width / 2;
  fill_region(
      dst, x0 - r, y0 - r, x1 + r, y1 + r,
      [&](float x, float y) {
        for (size_t i = 1; i < points.size(); ++i) {
          if (segment_distance(x, y, points[i - 1], points[i]) <= r) return true;
        }
        return false;
      },
      paint);
}

// Unsigned arithmetic wraps by definition, so negative coordinates work too. Only 24 bits are
// kept, which a float holds exactly, so the result cannot round up to 1.
float hash01(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

}  // namespace art

/*
 * Composes pictures on square canvases whose coordinates are fractions of the width, so one
 * drawing works at any canvas size. The `put` functions turn fractions into pixels and leave the
 * fitting to `place_fit`. Later calls paint over earlier ones, so callers draw from back to front.
 */
#include "tools/canvas.hpp"

#include <algorithm>

namespace art {

const Colour kWood = rgb(0x8e5b2c);
const Colour kWoodLight = rgb(0xc48a4e);
const Colour kWoodDark = rgb(0x4e2f12);

namespace {

// A soft halo of `colour` around the opaque part of `img`.
Image glow(const Image& img, Colour colour, int radius) {
  // Room for the blur, which spreads three times its radius.
  const int pad = 4 * radius;
  // The grown shape adds one radius and the blur three, hence four. With radius 4 the pad is 16:
  // the grown shape goes in at 12, and the sharp picture at 16, exactly over its own silhouette.
  Image spread(img.width() + 2 * pad, img.height() + 2 * pad);
  paste(spread, grown(img, radius, colour), pad - radius, pad - radius);
  Image out = blurred(spread, radius);
  paste(out, img, pad, pad);
  return out;
}

}  // namespace

Image reduced(const Image& big, int size) { return resized(big, size, size); }

void put(Glyphs& g, Image& c, const std::string& e, float fx, float fy, float fsize, float degrees,
         float opacity) {
  const float s = static_cast<float>(c.width());
  place_fit(c, g.emoji(e), fx * s, fy * s, fsize * s, degrees, opacity);
}

void put_image(Image& c, const Image& img, float fx, float fy, float fsize, float degrees,
               float opacity) {
  const float s = static_cast<float>(c.width());
  place_fit(c, img, fx * s, fy * s, fsize * s, degrees, opacity);
}

void put_glowing(Image& c, const Image& img, Colour colour, int radius, float fx, float fy,
                 float fsize, float degrees) {
  const Image halo = glow(img, colour, radius);
  // Undoes the shrinking that the halo's margin would cause. A 100x60 picture with radius 5 gets a
  // 140x100 halo, so k is 1.4 and the picture itself still spans `fsize`.
  const float k = static_cast<float>(std::max(halo.width(), halo.height())) /
                  static_cast<float>(std::max(img.width(), img.height()));
  put_image(c, halo, fx, fy, fsize * k, degrees);
}

Image outlined(const Image& img, int radius, Colour colour) {
  Image out = grown(img, radius, colour);
  paste(out, img, radius, radius);
  return out;
}

void campfire(Glyphs& g, Image& c, float fx, float fy, float fsize, bool light) {
  const float f = static_cast<float>(c.width());
  if (light) {
    // The gradient reaches zero opacity at the circle's own radius, so the light has no visible
    // rim.
    fill_circle(c, fx * f, fy * f, 0.7f * fsize * f,
                radial(fx * f, fy * f, 0.7f * fsize * f, rgb(0xffb040, 0.6f), rgb(0xff6020, 0.0f)));
  }
  put(g, c, "🪵", fx - 0.12f * fsize, fy + 0.3f * fsize, 0.62f * fsize, 62.0f);
  put(g, c, "🪵", fx + 0.12f * fsize, fy + 0.3f * fsize, 0.62f * fsize, -62.0f);
  put(g, c, "🔥", fx, fy - 0.08f * fsize, 0.8f * fsize);
}

}  // namespace art

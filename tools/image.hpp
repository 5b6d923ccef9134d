#pragma once
// A small raster toolkit for the art generator: premultiplied RGBA pictures, resampling,
// placing one picture on another (scaled, rotated, recoloured), antialiased shapes, blurs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

// A colour with straight (not premultiplied) channels from 0 to 1.
struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
};

Colour rgb(uint32_t hex, float alpha = 1.0f);
Colour mix(Colour a, Colour b, float t);

// A pixel: premultiplied channels from 0 to 1.
struct Pixel {
  float r = 0, g = 0, b = 0, a = 0;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  Pixel& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Pixel& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // Transparent outside the picture.
  Pixel get(int x, int y) const;
  // Bilinear sample at a position in pixels (pixel centres at .5).
  Pixel sample(float x, float y) const;
  // Composites `p` over the pixel at (x, y), weighted by `coverage`; ignores positions outside.
  void blend(int x, int y, Pixel p, float coverage = 1.0f);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

Pixel premultiplied(Colour c);

// Resampled to the given size (tent filter: bilinear when enlarging, averaging when reducing).
Image resized(const Image& src, int width, int height);
// The smallest part that holds every pixel with some opacity.
Image trimmed(const Image& src);
// `src` inside a box of `size` x `size`, centred, keeping its proportions.
Image fitted(const Image& src, int size);
// Rotated about its centre by `degrees` (clockwise on screen), on a canvas large enough.
Image rotated(const Image& src, float degrees);

// Recolouring; each returns a new picture.
Image multiplied(const Image& src, Colour c);  // channel by channel; c.a scales opacity
Image colourized(const Image& src, Colour c, float amount);  // light to dark in one hue
Image greyed(const Image& src, float amount);
Image flipped(const Image& src);                      // left to right
Image silhouette(const Image& src, Colour c);         // every pixel in `c`, its opacity kept
Image blurred(const Image& src, int radius);          // three box passes
Image grown(const Image& src, int radius, Colour c);  // the opaque part widened, in `c`

// Places `src` with its centre at (cx, cy), scaled to `w` x `h`, rotated by `degrees`,
// at `opacity`.
void place(Image& dst, const Image& src, float cx, float cy, float w, float h, float degrees = 0.0f,
           float opacity = 1.0f);
// Places `src` fitted into a square of `size` centred at (cx, cy), keeping its proportions.
void place_fit(Image& dst, const Image& src, float cx, float cy, float size, float degrees = 0.0f,
               float opacity = 1.0f);
// `src` over `dst` at its own size, top-left corner at (x, y).
void paste(Image& dst, const Image& src, int x, int y, float opacity = 1.0f);
// A soft shadow of `src` behind it, then `src`; both centred as for `place_fit`.
void place_with_shadow(Image& dst, const Image& src, float cx, float cy, float size,
                       float degrees = 0.0f, Colour shadow = {0, 0, 0, 0.45f});

// Shapes, antialiased by 4 x 4 samples per pixel. `paint` gives the colour at a position.
struct Point {
  float x, y;
};
using Paint = std::function<Colour(float x, float y)>;
Paint solid(Colour c);
Paint vertical(float y0, Colour c0, float y1, Colour c1);
Paint radial(float cx, float cy, float r, Colour inner, Colour outer);

void fill_region(Image& dst, float x0, float y0, float x1, float y1,
                 const std::function<bool(float, float)>& inside, const Paint& paint);
void fill_polygon(Image& dst, const std::vector<Point>& points, const Paint& paint);
void fill_ellipse(Image& dst, float cx, float cy, float rx, float ry, const Paint& paint);
void fill_circle(Image& dst, float cx, float cy, float r, const Paint& paint);
void fill_ring(Image& dst, float cx, float cy, float r_outer, float r_inner, const Paint& paint);
void fill_rect(Image& dst, float x, float y, float w, float h, const Paint& paint);
void fill_round_rect(Image& dst, float x, float y, float w, float h, float radius,
                     const Paint& paint);
// A line of width `width` with round ends.
void stroke(Image& dst, Point a, Point b, float width, const Paint& paint);
// A polyline through the points, round joints.
void stroke_path(Image& dst, const std::vector<Point>& points, float width, const Paint& paint);

// A deterministic value in [0, 1) for integer coordinates and a seed.
float hash01(int x, int y, int seed);

}  // namespace art

/*
 * Computes where GUI panels lie and where the mouse is within them, without keeping any state.
 * place_panel() cleans its numbers, then runs place_axis() once per axis, so both axes follow the
 * same anchor rules. Sums are made in double and narrowed to float at the end. gui_coord() reads a
 * placed rectangle back and gets the mouse values from relative_position().
 */
#include "engine/panel_layout.hpp"

#include <cmath>

#include "engine/codes.hpp"
#include "engine/float_cast.hpp"

namespace Engine {
namespace {

double finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0; }

// One axis: the parent's start and size, the previous panel's start and size (if any).
double place_axis(double start, double size, const float* previous_start,
                  const float* previous_size, double offset, double extent, int32_t anchor) {
  switch (anchor) {
    case code(Anchor::Centre):
      // With start 100, size 400, extent 100 and offset 10 this gives 100 + 150 + 10 = 260; the
      // end anchor below gives 100 + 400 - 100 - 10 = 390.
      return start + (size - extent) / 2.0 + offset;
    case code(Anchor::End):
      return start + size - extent - offset;
    case code(Anchor::After):
      // The two previous pointers are both set or both null, so testing one is enough.
      if (previous_start != nullptr) return double{*previous_start} + *previous_size + offset;
      return start + offset;
    default:
      return start + offset;
  }
}

float to_finite_float(double v) {
  // Finite inputs can still add up to more than a float holds; such a result becomes 0.
  const float f = to_float(v);
  return std::isfinite(f) ? f : 0.0f;
}

}  // namespace

PanelRect place_panel(const PanelRect& parent, const PanelRect* previous, float x, float y, float w,
                      float h, int32_t h_anchor, int32_t v_anchor) {
  const double width = std::fmax(finite_or_zero(w), 0.0);
  const double height = std::fmax(finite_or_zero(h), 0.0);
  PanelRect r;
  r.w = to_finite_float(width);
  r.h = to_finite_float(height);
  // Takes the stored r.w as extent, so the position fits the width the caller gets.
  r.x = to_finite_float(place_axis(parent.x, parent.w, previous ? &previous->x : nullptr,
                                   previous ? &previous->w : nullptr, finite_or_zero(x), r.w,
                                   h_anchor));
  r.y = to_finite_float(place_axis(parent.y, parent.h, previous ? &previous->y : nullptr,
                                   previous ? &previous->h : nullptr, finite_or_zero(y), r.h,
                                   v_anchor));
  return r;
}

float relative_position(float mouse, float start, float size) {
  // Written as a negation so that a NaN size also lands here and never reaches the division.
  if (!(size > 0.0f)) return mouse == start ? 0.0f : -1.0f;
  // The end edge as the caller sees it (a float sum) is exactly 1.
  if (mouse == to_float(double{start} + size)) return 1.0f;
  // Not clamped: with start 100 and size 200, mouse 250 gives 0.75 and mouse 50 gives -0.25.
  return to_float((double{mouse} - start) / size);
}

float gui_coord(const PanelRect& rect, float mouse_x, float mouse_y, int32_t k) {
  switch (k) {
    case code(GuiCoord::X):
      return rect.x;
    case code(GuiCoord::Y):
      return rect.y;
    case code(GuiCoord::W):
      return rect.w;
    case code(GuiCoord::H):
      return rect.h;
    case code(GuiCoord::MouseX):
      return relative_position(mouse_x, rect.x, rect.w);
    case code(GuiCoord::MouseY):
      return relative_position(mouse_y, rect.y, rect.h);
    default:
      return 0.0f;
  }
}

}  // namespace Engine

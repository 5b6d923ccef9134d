/*
 * Draws nested GUI panels and reads the mouse in them through one shared GuiState. An OpenPanel
 * makes itself the current panel for its scope, and the fill, text and mouse helpers act on
 * whichever panel is current. Panels must therefore close in reverse order of opening, which block
 * scopes ensure.
 */
#include "app/gui_panels.hpp"

#include <string>

#include "app/gui_state.hpp"
#include "ecs/checked.hpp"
#include "engine/engine.hpp"
#include "engine/float_cast.hpp"

namespace {

constexpr uint32_t kBlack = 0x000000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

float f(double v) { return Engine::to_float(v); }

}  // namespace

void reset_panels() { gui_state().reset(); }

void read_panel_rect() {
  for (int32_t k = 0; k < 6; ++k) gui_state().rect[static_cast<std::size_t>(k)] = GetGUICoord(k);
}

std::array<double, 6> copy_panel_rect() { return gui_state().rect; }

// The old parent and rectangle are saved before the body replaces them. After a reset the first
// panel is 1 in parent 0, one opened inside it is 2 in parent 1, and one opened after both close
// is 3 in parent 0, since ids are not given back.
OpenPanel::OpenPanel(double x, double y, double w, double h, int32_t h_anchor, int32_t v_anchor)
    : id_(ECS::add32(gui_state().last_panel_id, 1)),
      parent_(gui_state().parent_panel_id),
      rect_(copy_panel_rect()) {
  GuiState& s = gui_state();
  s.last_panel_id = id_;
  Panel(id_, parent_, f(x), f(y), f(w), f(h), h_anchor, v_anchor);
  read_panel_rect();
  s.parent_panel_id = id_;
}

OpenPanel::~OpenPanel() {
  gui_state().parent_panel_id = parent_;
  gui_state().rect = rect_;
}

void fill_rect(double x, double y, double w, double h, bool filled, uint32_t colour) {
  Rect(f(x), f(y), f(w), f(h), filled, colour, colour, colour, colour, 0);
}

void fill_panel(bool filled, uint32_t colour) {
  const auto& r = gui_state().rect;
  fill_rect(r[0], r[1], r[2], r[3], filled, colour);
}

void panel_text(int32_t font_id, std::string_view text, int32_t h_align, int32_t v_align) {
  const auto& r = gui_state().rect;
  // A string_view need not end in a zero byte, so the text is copied; the copy lives until the
  // call returns.
  DrawTextBoxed(font_id, std::string(text).c_str(), f(r[0]), f(r[1]), f(r[2]), f(r[3]), h_align,
                v_align);
}

int32_t panel_mouse_state() {
  const auto& r = gui_state().rect;
  // Written as "not inside" so that NaN counts as outside too.
  const auto outside = [](double v) { return !(v >= 0.0 && v <= 1.0); };
  if (outside(r[4]) || outside(r[5])) return 0;
  switch (MouseState(0)) {
    case 2:
      return 3;
    case 1:
      return 2;
    default:
      return 1;
  }
}

std::pair<double, double> mouse_position() { return {MouseGet(0), MouseGet(1)}; }

// Returns the new value only when a click changed it; the caller stores it, and the number drawn
// in this frame is still the old one. With max 5, a click on plus at 5 returns nothing, as does
// one on minus at 0.
std::optional<int32_t> number_spinner(int32_t value, int32_t max, int32_t font_id, double x,
                                      double y, double w, double h) {
  int32_t next = value;
  {
    OpenPanel box(x, y, w, h, 0, 0);
    fill_panel(true, kBlack);
    {
      OpenPanel minus(0, 0, h, h, 1, 0);
      fill_panel(false, kWhite);
      panel_text(font_id, "-", 2, 2);
      if (panel_mouse_state() == 3 && value > 0) next = value - 1;
    }
    panel_text(font_id, std::to_string(value), 2, 2);
    {
      OpenPanel plus(0, 0, h, h, 3, 0);
      fill_panel(false, kWhite);
      panel_text(font_id, "+", 2, 2);
      if (panel_mouse_state() == 3 && next < max) next = next + 1;
    }
  }
  if (next == value) return std::nullopt;
  return next;
}

void label_row(std::string_view text, int32_t font_id) {
  OpenPanel row(5, 5, 400, 24, 1, 4);
  panel_text(font_id, text, 0, 0);
}

void ellipsis_label(int32_t font_id, double h) {
  OpenPanel more(0, 0, 20, h, 4, 0);
  panel_text(font_id, "...", 0, 2);
}

void text_cell(std::string_view text, int32_t font_id, double x, double w, double h,
               int32_t h_align) {
  OpenPanel cell(x, 0, w, h, 0, 4);
  panel_text(font_id, text, h_align, 0);
}

void text_line(std::string_view text, int32_t font_id, double y, double w) {
  OpenPanel line(5, y, w, 25, 0, 4);
  panel_text(font_id, text, 0, 0);
}

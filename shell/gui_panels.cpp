/*
 * Draws nested panels and small widgets on top of the engine's GUI calls, with all shared data in
 * gui_state(). Opening a panel makes it the parent and loads its rectangle; the drawing and mouse
 * helpers then work on that rectangle without being told which panel is meant. Closing it brings
 * the outer panel's values back. Helpers that use the current panel therefore have to run while
 * the intended OpenPanel is alive and no inner one is still open.
 */
#include "shell/gui_panels.hpp"

#include <string>

#include "ecs/checked.hpp"
#include "ecs/components/items.hpp"
#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "engine/float_cast.hpp"
#include "shell/fonts.hpp"
#include "shell/pack.hpp"

namespace {

using Colour::kBlack;
using Colour::kWhite;
using Engine::code;
using Engine::GuiCoord;

using Engine::f;

}  // namespace

void reset_panels() { gui_state().reset(); }

void read_panel_rect() {
  GuiRect& r = gui_state().rect;
  r.x = GetGUICoord(code(GuiCoord::X));
  r.y = GetGUICoord(code(GuiCoord::Y));
  r.w = GetGUICoord(code(GuiCoord::W));
  r.h = GetGUICoord(code(GuiCoord::H));
  r.mouse_x = GetGUICoord(code(GuiCoord::MouseX));
  r.mouse_y = GetGUICoord(code(GuiCoord::MouseY));
}

const GuiRect& panel_rect() { return gui_state().rect; }

// The initialisers save the outer parent and rectangle before the body overwrites them. The
// rectangle is read back from the engine after Panel, because x and y are relative to an anchor
// while drawing needs the resulting box.
OpenPanel::OpenPanel(double x, double y, double w, double h, Anchor h_anchor, Anchor v_anchor)
    : id_(ECS::add32(gui_state().last_panel_id, 1)),
      parent_(gui_state().parent_panel_id),
      rect_(gui_state().rect) {
  GuiState& s = gui_state();
  s.last_panel_id = id_;
  Panel(id_, parent_, f(x), f(y), f(w), f(h), code(h_anchor), code(v_anchor));
  read_panel_rect();
  s.parent_panel_id = id_;
}

// Nested panels must close in reverse order of opening, which block scope ensures; each one
// restores exactly what it found.
OpenPanel::~OpenPanel() {
  gui_state().parent_panel_id = parent_;
  gui_state().rect = rect_;
}

void fill_rect(double x, double y, double w, double h, bool filled, uint32_t colour) {
  Rect(f(x), f(y), f(w), f(h), filled, colour, colour, colour, colour, 0);
}

void fill_panel(bool filled, uint32_t colour) {
  const GuiRect& r = panel_rect();
  fill_rect(r.x, r.y, r.w, r.h, filled, colour);
}

void panel_text(int32_t font_id, std::string_view text, Align h_align, Align v_align) {
  const GuiRect& r = panel_rect();
  DrawTextBoxed(font_id, std::string(text).c_str(), f(r.x), f(r.y), f(r.w), f(r.h), code(h_align),
                code(v_align));
}

void panel_tile(int32_t sheet, int32_t tile, uint32_t colour) {
  const GuiRect& r = panel_rect();
  const double size = Pack::tile_size(sheet);
  // The position is the panel's centre and the scale is panel size over tile size: a 96 pixel wide
  // panel showing a 48 pixel tile gets a scale of 2.
  DrawTiled(sheet, tile, f(r.x + r.w / 2), f(r.y + r.h / 2), f(r.w / size), f(r.h / size), 0.0f,
            colour);
}

void stack_icon(ECS::Entity item, int32_t count) {
  panel_tile(Pack::kItemSheet, item.get<LootItem>().icon);
  if (count >= 2) {
    const GuiRect& r = panel_rect();
    DrawText(font(kBlackFont).id, std::to_string(count).c_str(), f(r.x), f(r.y - 6));
  }
}

MouseOver panel_mouse_state() {
  const GuiRect& r = panel_rect();
  // Written as a negated range test so that NaN, which fails both comparisons, counts as outside.
  const auto outside = [](double v) { return !(v >= 0.0 && v <= 1.0); };
  if (outside(r.mouse_x) || outside(r.mouse_y)) return MouseOver::Outside;
  switch (MouseState(Engine::kMouseLeft)) {
    case Engine::kPressed:
      // A spent press falls back to Held, so panel_clicked is false for every panel asked later in
      // the frame.
      return gui_state().press_spent ? MouseOver::Held : MouseOver::Clicked;
    case Engine::kHeld:
      return MouseOver::Held;
    default:
      return MouseOver::Hover;
  }
}

void spend_press() { gui_state().press_spent = true; }

std::pair<double, double> mouse_position() {
  return {MouseGet(Engine::kMouseX), MouseGet(Engine::kMouseY)};
}

std::optional<int32_t> number_spinner(int32_t value, int32_t max, int32_t font_id, double x,
                                      double y, double w, double h) {
  // Kept apart from `value`, so the box still shows the old number in the frame of the click. With
  // value 3 and max 5, "-" returns 2 and "+" returns 4; at value 5 "+" changes nothing and the
  // result is empty.
  int32_t next = value;
  {
    OpenPanel box(x, y, w, h, Anchor::Offset, Anchor::Offset);
    fill_panel(true, kBlack);
    {
      OpenPanel minus(0, 0, h, h, Anchor::Start, Anchor::Offset);
      fill_panel(false, kWhite);
      panel_text(font_id, "-", Align::Centre, Align::Centre);
      if (panel_clicked() && value > 0) next = value - 1;
    }
    // The inner block has closed the "-" panel, so this text is centred in the whole box again.
    panel_text(font_id, std::to_string(value), Align::Centre, Align::Centre);
    {
      OpenPanel plus(0, 0, h, h, Anchor::End, Anchor::Offset);
      fill_panel(false, kWhite);
      panel_text(font_id, "+", Align::Centre, Align::Centre);
      if (panel_clicked() && next < max) next = next + 1;
    }
  }
  if (next == value) return std::nullopt;
  return next;
}

void label_row(std::string_view text, int32_t font_id) {
  // The panel needs a name: an unnamed temporary would close at the semicolon, and the text would
  // land in the outer panel.
  OpenPanel row(5, 5, 400, 24, Anchor::Start, Anchor::After);
  panel_text(font_id, text, Align::Start, Align::Start);
}

void ellipsis_label(int32_t font_id, double h) {
  OpenPanel more(0, 0, 20, h, Anchor::After, Anchor::Offset);
  panel_text(font_id, "...", Align::Start, Align::Centre);
}

void text_cell(std::string_view text, int32_t font_id, double x, double w, double h,
               Align h_align) {
  OpenPanel cell(x, 0, w, h, Anchor::Offset, Anchor::After);
  panel_text(font_id, text, h_align, Align::Start);
}

void text_line(std::string_view text, int32_t font_id, double y, double w) {
  OpenPanel line(5, y, w, 25, Anchor::Offset, Anchor::After);
  panel_text(font_id, text, Align::Start, Align::Start);
}

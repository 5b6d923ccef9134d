#pragma once
// The GUI panel layer: opening and closing panels with the run's panel state, and the small
// widgets the screens share. Everything is immediate mode: a screen declares its panels again
// in every frame, in the same order, so they get the same ids in every frame.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "ecs/entity.hpp"
#include "engine/codes.hpp"
#include "shell/colour.hpp"
#include "shell/gui_state.hpp"

using Engine::Align;
using Engine::Anchor;

// Where the mouse is with respect to the current panel, and what its left button does.
enum class MouseOver : int32_t {
  Outside = 0,  // beyond an edge (the edges themselves count as inside)
  Hover = 1,
  Held = 2,
  Clicked = 3,  // the button went down in this frame
};

// Every panel id, the parent and the current rectangle back to zero.
void reset_panels();
// The engine's last panel into the current rectangle.
void read_panel_rect();
// The current rectangle.
const GuiRect& panel_rect();

// An open panel: made by the constructor inside the current parent, which it becomes itself;
// the destructor puts the parent and the rectangle back, so a screen cannot forget to close
// it. The panel counter is never put back, so the ids grow through the frame.
class OpenPanel {
 public:
  OpenPanel(double x, double y, double w, double h, Anchor h_anchor, Anchor v_anchor);
  ~OpenPanel();
  OpenPanel(const OpenPanel&) = delete;
  OpenPanel& operator=(const OpenPanel&) = delete;

  int32_t id() const { return id_; }

 private:
  int32_t id_;
  int32_t parent_;
  GuiRect rect_;
};

// A rectangle in one colour: filled, or only its outline.
void fill_rect(double x, double y, double w, double h, bool filled, uint32_t colour);
// The current panel's box filled or outlined.
void fill_panel(bool filled, uint32_t colour);
// A text aligned in the current panel's box.
void panel_text(int32_t font_id, std::string_view text, Align h_align, Align v_align);
// A tile of the pack's sheet `sheet` centred in the current panel and scaled to fill it.
void panel_tile(int32_t sheet, int32_t tile, uint32_t colour = Colour::kWhite);
// A stack of items in the current panel: the item's picture filling it and, for two or more,
// the count in the black font just above the panel's top left corner.
void stack_icon(ECS::Entity item, int32_t count);

MouseOver panel_mouse_state();
// The press of this frame has done its work: until the next frame no panel reports it as a
// click, and a panel under it sees the button held, as it will in the frames after.
void spend_press();
// Whether the current panel was clicked in this frame.
inline bool panel_clicked() { return panel_mouse_state() == MouseOver::Clicked; }
// The mouse in window pixels.
std::pair<double, double> mouse_position();

// A value between 0 and `max` with "-" and "+" buttons at the ends of a w x h box at (x, y).
// The new value after a click, or nothing when it did not change; the box shows `value`.
std::optional<int32_t> number_spinner(int32_t value, int32_t max, int32_t font_id, double x,
                                      double y, double w, double h);
// A 400 x 24 row below the panel before it, with the text at its start.
void label_row(std::string_view text, int32_t font_id);
// "..." in a 20 x h panel right of the panel before it: the list goes on.
void ellipsis_label(int32_t font_id, double h);
// A w x h cell at x below the panel before it, with the text aligned by `h_align`.
void text_cell(std::string_view text, int32_t font_id, double x, double w, double h, Align h_align);
// A w x 25 line at (5, y) below the panel before it.
void text_line(std::string_view text, int32_t font_id, double y, double w);

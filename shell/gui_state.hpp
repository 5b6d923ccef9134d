#pragma once
// The GUI panel state that the panels of every window share for the whole run. The engine
// frame sets it back to zero once per frame, before any window draws.

#include <cstdint>

// The panel opened (or restored) last: its box in window pixels, and the mouse relative to
// it, scaled so that the panel spans 0 to 1 on each axis.
struct GuiRect {
  double x = 0, y = 0, w = 0, h = 0;
  double mouse_x = 0, mouse_y = 0;
  bool operator==(const GuiRect&) const = default;
};

struct GuiState {
  int32_t last_panel_id = 0;    // each new panel takes the next id
  int32_t parent_panel_id = 0;  // the panel that new panels nest in; 0 is the window
  GuiRect rect;
  // The left button's press of this frame was taken before the panels drew (the battle
  // that ended in this frame took it): no panel may take it again.
  bool press_spent = false;

  void reset() { *this = GuiState{}; }
};

// The run's one panel state.
GuiState& gui_state();

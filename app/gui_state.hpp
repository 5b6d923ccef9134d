#pragma once
// The GUI panel state that the panels of every window share for the whole run. The engine
// frame sets it back to zero once per frame, before any window draws.

#include <array>
#include <cstdint>

struct GuiState {
  int32_t last_panel_id = 0;     // each new panel takes the next id
  int32_t parent_panel_id = 0;   // the panel that new panels nest in
  std::array<double, 6> rect{};  // the current panel: x, y, w, h and the mouse in it

  void reset() { *this = GuiState{}; }
};

// The run's one panel state.
GuiState& gui_state();

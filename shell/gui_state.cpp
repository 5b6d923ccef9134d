/*
 * Holds the single panel state, built on the first call and shared by reference.
 */
#include "shell/gui_state.hpp"

GuiState& gui_state() {
  static GuiState state;
  return state;
}

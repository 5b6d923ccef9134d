/*
 * Resets the shell by calling into each service in turn, keeping no state itself.
 */
#include "shell/run_state.hpp"

#include "shell/constants.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"
#include "shell/random.hpp"

void reset_shell_services() {
  reset_panels();
  font_table().clear();
  forget_constants();
  Random::set_raw_source({});
  Random::reset_seed();
}

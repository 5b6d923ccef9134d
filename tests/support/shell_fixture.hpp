#pragma once
// The program's tests: the headless engine over the real resource pack, the run-wide state as
// at program start, and a working directory of their own (the run reads and writes ./save).

#include "app/basic_systems.hpp"
#include "app/program.hpp"
#include "engine/backend.hpp"
#include "engine/headless.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"
#include "tests/support/shell_services.hpp"
#include "tests/support/temp_cwd.hpp"

namespace test {

inline void start_headless_shell() {
  start_shell_services();
  // The program's own state too: the engine's start, the frame hook and the promo clock.
  reset_run_services();
}

}  // namespace test

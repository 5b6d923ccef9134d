#pragma once
// The program's run: the world and the root tree, the engine start, the promo screen, the
// saved game or a new one, the main loop until a quit, the quit save and the teardown.

#include <functional>
#include <string>

#include "shell/clock.hpp"  // monotonic_ms, the promo's default clock

// Tests: the clock the promo line blinks by; empty: the monotonic clock.
void set_promo_clock(std::function<double()> clock);
// The promo line is shown for 500 ms and hidden for 500 ms, in step with the clock.
bool promo_line_shown(double ms);

// Shows picture 1 and the blinking line until a key, a close request or a click. The fonts
// must exist.
void promo_screen();

// Every run-wide service back to the state of a fresh process: the engine not started, no
// frame hook, the promo's own clock, and the shell's panels, fonts, constants and generator.
// The engine's backend itself is chosen and reset by its own layer.
void reset_run_services();

// The whole run, then `after_run` (the command line's checks of a run that quit; empty: none).
// Before the engine starts, what would make the run fail later or hang is refused with its
// reason: a pack folder the player named (`pack_folder`; empty: none) without a manifest, a
// window without a screen to show it on, and a `./save` that leads to anything but a regular
// file. A failure is written to the engine log in one line of its full text, and shown in a
// message box with the window: 0 after a quit, 1 after a failure (no save is written then and
// the tree is not torn down). A failure before the game saved since it loaded `./save` (but
// for a screenshot not written) also sets that file aside as `save.bad` (Save::set_aside),
// and the text ends with the line that says so.
int run_program(const std::string& pack_folder = {}, const std::function<void()>& after_run = {});

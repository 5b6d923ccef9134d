/*
 * Builds the shell's failure texts and, for most of them, wraps the text in the exception type
 * that a handler can tell apart. Nothing is thrown or logged here: each function returns its
 * result by value, and raising or printing it is left to the caller. The functions share no state,
 * and the views passed in are copied into the result, so it may outlive them.
 */
#include "app/shell_errors.hpp"

#include <string>

#include "engine/errors.hpp"

namespace shell_text {

EngineStartError engine_not_started(std::string_view reason) {
  if (!reason.empty()) return EngineStartError(std::string(reason));
  return EngineStartError("The engine could not start: no window or no resource pack");
}

EngineStartError no_resource_pack(std::string_view folder) {
  // The view is turned into a std::string first because + does not join a literal and a
  // string_view.
  return EngineStartError("no resource pack in " + std::string(folder) +
                          ": it holds no file named manifest");
}

EngineStartError no_screen() {
  return EngineStartError(
      "no screen to show the window on: start the game in a desktop session, or choose a video "
      "driver with SDL_VIDEODRIVER (dummy draws off-screen, for scripted runs)");
}

// For example, "bad map" and "UsageError" give "bad map (UsageError)".
std::string failure_head(std::string_view message, std::string_view kind) {
  return std::string(message) + " (" + std::string(kind) + ")";
}

// The line carries no line break, so the caller separates the calls.
std::string trace_line(std::string_view call) { return "  from " + std::string(call); }

std::string usage() {
  // The adjacent literals join into one string that already ends with a line break.
  return "usage: tribe [--headless] [--input FILE] [--frames N] [--seed STATE:SEQ]\n"
         "             [--screenshot FRAME:FILE.png]... [--resources DIR]\n"
         "  --headless         no window: the engine records the frames and logs to stderr\n"
         "  --input FILE       plays the input script FILE\n"
         "  --frames N         the window is asked to close in frame N (N >= 1); headless\n"
         "                     without it: after the last event of the input script, or at\n"
         "                     once without a script\n"
         "  --seed STATE:SEQ   seeds the random generator (two unsigned 64-bit numbers)\n"
         "  --screenshot F:P   writes the picture of frame F (0 is the first) to the PNG P;\n"
         "                     a run that ends before frame F fails\n"
         "  --resources DIR    the resource pack folder\n";
}

UsageError unknown_option(std::string_view option) {
  return UsageError("unknown option: " + std::string(option));
}

UsageError missing_value(std::string_view option) {
  return UsageError("missing value after " + std::string(option));
}

// For example, "--frames" and "0" give "bad value for --frames: 0".
UsageError bad_value(std::string_view option, std::string_view value) {
  return UsageError("bad value for " + std::string(option) + ": " + std::string(value));
}

UsageError given_twice(std::string_view option) {
  return UsageError("option given twice: " + std::string(option));
}

UsageError screenshots_need_window() {
  return UsageError("--screenshot needs the window: it cannot be used with --headless");
}

// The reason is kept word for word, while screenshot_not_reached has the engine's text builder
// combine the path with a reason made here.
ScreenshotError screenshot_not_written(std::string_view reason) {
  return ScreenshotError(std::string(reason));
}

ScreenshotError screenshot_not_reached(std::string_view path, int64_t frame, int64_t shown) {
  // With 5 frames shown and frame 7 asked for, the reason reads "the run ended after 5 frames,
  // before frame 7".
  return ScreenshotError(Engine::errors::screenshot_failed(
      path, "the run ended after " + std::to_string(shown) + " frames, before frame " +
                std::to_string(frame)));
}

// Returns plain text, not an exception, so it can be added to a failure already being reported.
std::string save_not_set_aside(std::string_view reason) {
  return "the save was not set aside: " + std::string(reason);
}

}  // namespace shell_text

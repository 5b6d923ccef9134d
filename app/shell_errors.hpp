#pragma once
// The game shell's own failures and texts. Every text is built here, once.

#include <cstdint>
#include <string>
#include <string_view>

#include "ecs/errors.hpp"

// The engine could not be started: no window, or no resource pack it can draw with.
class EngineStartError : public ECS::Error {
 public:
  using ECS::Error::Error;
};

// A screenshot the command line asked for could not be written.
class ScreenshotError : public ECS::Error {
 public:
  using ECS::Error::Error;
};

// A command line the program cannot run with.
class UsageError : public ECS::Error {
 public:
  using ECS::Error::Error;
};

namespace shell_text {

// `reason`: the engine's; a reason of its own when that is empty.
EngineStartError engine_not_started(std::string_view reason);
EngineStartError no_resource_pack(std::string_view folder);
EngineStartError no_screen();

// The line of the promo screen.
inline constexpr std::string_view kPressAnyKey = "Нажмите любую клавишу для продолжения";

// A logged failure: "message (Kind)", then a line per call "  from ...", then the cause after
// "Caused by: " in the same form.
std::string failure_head(std::string_view message, std::string_view kind);
std::string trace_line(std::string_view call);
inline constexpr std::string_view kCausedBy = "Caused by: ";
// What a thrown value that is no std::exception says.
inline constexpr std::string_view kNoMessage = "a failure without a message";

std::string usage();
UsageError unknown_option(std::string_view option);
UsageError missing_value(std::string_view option);
UsageError bad_value(std::string_view option, std::string_view value);
UsageError given_twice(std::string_view option);
UsageError screenshots_need_window();
// `reason`: the engine's, naming the file.
ScreenshotError screenshot_not_written(std::string_view reason);
// The run quit after showing `shown` frames (0 to shown - 1), before frame `frame`.
ScreenshotError screenshot_not_reached(std::string_view path, int64_t frame, int64_t shown);

// The line of a failure's text when the save it met could not be set aside.
std::string save_not_set_aside(std::string_view reason);

}  // namespace shell_text

#pragma once
// Choosing and steering the engine's backend, before EngineInit: the window (SDL2, the
// default) or the headless recorder (tests and scripted runs), and the run options that
// both backends share.

#include <cstdint>
#include <string>

#include "engine/input_script.hpp"
#include "engine/resource_pack.hpp"

namespace Engine {

enum class Backend { Window, Headless };

// Takes effect before EngineInit; ignored (and logged) after it. The headless backend works
// at once, also without EngineInit, with the built-in resources of `builtin_pack`.
void use_backend(Backend backend);
Backend current_backend();

// Input played from the next EngineProcess call on, mixed with the window's own input.
void set_input_script(InputScript script);
// The close request arrives in frame `frame` (after the frame-th EngineProcess call);
// 0 or less: never.
void close_in_frame(int64_t frame);
// Window backend: the picture drawn in frame `frame` (after the frame-th EngineProcess call)
// is written as PNG to `path` when the next call shows it.
void screenshot_frame(int64_t frame, std::string path);
// Why a screenshot asked for could not be written, naming its file; empty while none failed.
// The engine goes on: whether that ends the run is the caller's choice.
const std::string& screenshot_failure();
// What the game draws from the pack: EngineInit fails, before any window opens, when a pack read
// from a folder lacks it or has it in another size, and with the window backend also when one
// of its pictures or sheets does not decode or one of its fonts does not open in a size named.
// The headless backend decodes nothing, so it checks the manifest and the pictures' headers
// only; its built-in resources are not checked.
void require_pack(PackNeeds needs);
// Why the last EngineInit failed, one line naming what is wrong; empty when it did not.
const std::string& start_failure();
// The pack folder used whatever EngineInit is given; empty: none.
void set_resource_folder(std::string folder);
// Headless: also writes each log line to standard error (the window backend always does).
void set_log_echo(bool echo);

// Back to the state at program start, keeping the backend choice: closes the window, forgets
// the pack, fonts, settings, input, script, records and log.
void reset();

}  // namespace Engine

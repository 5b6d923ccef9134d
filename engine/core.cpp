/*
 * Keeps the engine's state in one Core, created by the first core() call, which the free functions
 * here read and change. Choosing a backend also replaces the pack and drops the fonts, so it is
 * refused once the engine has started; reset puts a fresh Core in place and then makes the same
 * choice again.
 */
#include "engine/core.hpp"

#include <cstdio>

#include "engine/errors.hpp"

namespace Engine {

void Core::write_log(std::string line) {
  if (echo || choice == Backend::Window) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  log.push_back(std::move(line));
}

// The pointer leads into the fonts vector, so adding a font can invalidate it. With two fonts, ids
// 1 and 2 give fonts[0] and fonts[1], while 0 and 3 give null.
const FontSpec* Core::font(int32_t id) const {
  if (id < 1 || static_cast<std::size_t>(id) > fonts.size()) return nullptr;
  return &fonts[static_cast<std::size_t>(id) - 1];
}

Core& core() {
  static Core instance;
  return instance;
}

void use_backend(Backend backend) {
  Core& c = core();
  if (c.started) {
    c.write_log(log_text::backend_after_start());
    return;
  }
  c.choice = backend;
  c.fonts.clear();
  if (backend == Backend::Headless) {
    c.backend = make_headless_backend();
    c.pack = builtin_pack();
  } else {
    c.backend.reset();
    c.pack = {};
  }
}

Backend current_backend() { return core().choice; }

void set_input_script(InputScript script) {
  Core& c = core();
  c.script = std::move(script);
  // The skip stops at the first later event, so it relies on frame order: with processed at 5, a
  // leading event of frame 5 goes and one of frame 6 stays.
  c.script_next = 0;
  // Events of frames already past are dropped.
  while (c.script_next < c.script.size() && c.script[c.script_next].frame <= c.processed) {
    ++c.script_next;
  }
}

void close_in_frame(int64_t frame) { core().close_frame = frame; }

void screenshot_frame(int64_t frame, std::string path) {
  core().screenshot_frame = frame;
  core().screenshot_path = std::move(path);
}

void require_pack(PackNeeds needs) { core().needs = std::move(needs); }

const std::string& start_failure() { return core().start_failure; }

const std::string& screenshot_failure() { return core().screenshot_failure; }

void set_resource_folder(std::string folder) { core().resource_folder = std::move(folder); }

void set_log_echo(bool echo) { core().echo = echo; }

void reset() {
  Core& c = core();
  const Backend choice = c.choice;
  c.backend.reset();  // closes the window first
  c = Core{};
  // The fresh Core has started false, so this call is accepted.
  use_backend(choice);
}

}  // namespace Engine

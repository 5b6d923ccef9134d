#include "app/program.hpp"

#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/basic_systems.hpp"
#include "app/failure_text.hpp"
#include "app/game_systems.hpp"
#include "app/shell_errors.hpp"
#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "engine/desktop.hpp"
#include "engine/engine.hpp"
#include "engine/float_cast.hpp"
#include "engine/keys.hpp"
#include "save/save_game.hpp"
#include "shell/clock.hpp"
#include "shell/colour.hpp"
#include "shell/fonts.hpp"
#include "shell/pack.hpp"
#include "shell/run_state.hpp"

namespace {

std::function<double()> promo_clock;

using Engine::f;

void log_line(const std::string& line) { EngineLog(line.c_str()); }

void check_before_start(const std::string& pack_folder) {
  std::error_code ec;
  if (!pack_folder.empty() &&
      !std::filesystem::is_regular_file(std::filesystem::path(pack_folder) / "manifest", ec)) {
    throw shell_text::no_resource_pack(pack_folder);
  }
  if (Engine::no_screen_for_window()) throw shell_text::no_screen();
  Save::save_target(Save::real_files(), std::string(Save::kSavePath));
}

// The first line of a logged failure: its message and kind.
std::string message_line(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

void set_promo_clock(std::function<double()> clock) { promo_clock = std::move(clock); }

void reset_run_services() {
  forget_engine_start();
  set_after_frame({});
  set_promo_clock({});
  reset_shell_services();
}

bool promo_line_shown(double ms) { return std::fmod(std::floor(ms / 500.0), 2.0) == 0.0; }

void promo_screen() {
  for (;;) {
    const double w = EngineGet(Engine::kGetWidth);
    const double h = EngineGet(Engine::kGetHeight);
    Sprite(Pack::kPromoPicture, f(w * 0.5), f(h * 0.5), 1.0f, 1.0f, 0.0f, Colour::kWhite);
    if (promo_line_shown(promo_clock ? promo_clock() : monotonic_ms())) {
      const std::string line(shell_text::kPressAnyKey);
      DrawTextBoxed(font(kBlackFont).id, line.c_str(), 0, 0, f(w), f(h),
                    Engine::code(Engine::Align::Centre), Engine::code(Engine::Align::End));
    }
    finish_frame();
    if (KeyState(Engine::kKeyAny) != Engine::kUp || KeyState(Engine::kKeyClose) != Engine::kUp ||
        MouseState(Engine::kMouseLeft) == Engine::kPressed) {
      return;
    }
  }
}

namespace {

// The count of saves made when the run loaded `./save`; nothing while it has not.
using LoadMark = std::optional<uint64_t>;

void run_game(const std::string& pack_folder, LoadMark& loaded) {
  check_before_start(pack_folder);
  auto world = std::make_unique<ECS::World>();
  std::unique_ptr<ECS::Systems> root = make_root_systems(*world);
  root->init();
  promo_screen();
  finish_frame();

  switch (Save::load_at_start(*world, log_line, failure_text)) {
    case Save::StartState::kLoaded:
      loaded = Save::saves_made();
      break;
    case Save::StartState::kNewGame:
      Save::mark_new_game(*world);
      break;
    case Save::StartState::kUnreadable: {
      // A new game in a fresh world, with the tree made for it; the engine is not started
      // again.
      auto fresh = std::make_unique<ECS::World>();
      std::unique_ptr<ECS::Systems> fresh_root = make_root_systems_after_failed_load(*fresh);
      fresh_root->init();
      Save::mark_new_game(*fresh);
      root = std::move(fresh_root);  // the old tree goes before its world
      world = std::move(fresh);
      break;
    }
  }

  // The test comes after the whole frame: every system of the quitting frame has run.
  do {
    root->execute();
  } while (world->pool<QuitEvent>().is_empty());
  Save::save_game(*world);
  root->teardown();
}

// The backstop for what no check of the load foresaw: a failure before the game saved since
// it loaded `./save` may come from the saved world, and would meet the next start again, so
// the file is set aside and the next start is a new game. After a save the file holds a later
// world and stays, and so it does after a save whose file could not be written (the disk
// failed; the file is still the one loaded). A screenshot the command line asked for says
// nothing of the world. Returns the line for the failure's text: where the file went, or why
// it could not go.
std::optional<std::string> set_aside_after(const LoadMark& loaded,
                                           const std::exception_ptr& error) {
  if (!loaded || *loaded != Save::saves_made()) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const ScreenshotError&) {
    return std::nullopt;
  } catch (...) {
  }
  try {
    return Save::set_aside();
  } catch (const std::exception& e) {
    return shell_text::save_not_set_aside(e.what());
  }
}

}  // namespace

int run_program(const std::string& pack_folder, const std::function<void()>& after_run) {
  LoadMark loaded;
  try {
    run_game(pack_folder, loaded);
    if (after_run) after_run();
    return 0;
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    std::string text = failure_text(error);
    std::string box = message_line(text);
    if (const std::optional<std::string> line = set_aside_after(loaded, error)) {
      text += "\n" + *line;
      box += "\n" + *line;
    }
    EngineLog(text.c_str());
    Engine::show_failure_box(box);
    return 1;
  }
}

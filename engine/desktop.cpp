#include "engine/desktop.hpp"

#include <SDL.h>

#include <string_view>

#include "engine/backend.hpp"

namespace Engine {
namespace {

// The video drivers that show nothing on a screen.
bool screenless(const char* driver) {
  if (driver == nullptr) return false;
  const std::string_view d = driver;
  return d == "offscreen" || d == "dummy";
}

bool driver_chosen() {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  return chosen != nullptr && *chosen != '\0';
}

}  // namespace

bool no_screen_for_window() {
  if (current_backend() != Backend::Window || driver_chosen()) return false;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return screenless(SDL_GetCurrentVideoDriver());
  // A screen does not come or go during a run: SDL is asked once.
  static const bool none = [] {
    // Without any driver the window's own start fails and says why.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool offscreen = screenless(SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return offscreen;
  }();
  return none;
}

void show_failure_box(const std::string& message) {
  if (current_backend() != Backend::Window) return;
  bool screen;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    screen = !screenless(SDL_GetCurrentVideoDriver());
  } else if (driver_chosen()) {
    screen = !screenless(SDL_getenv("SDL_VIDEODRIVER"));
  } else {
    screen = !no_screen_for_window();
  }
  if (!screen) return;
  // Over the game's window when it is still open; a box of its own otherwise.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tribe", message.c_str(), SDL_GetKeyboardFocus());
}

}  // namespace Engine

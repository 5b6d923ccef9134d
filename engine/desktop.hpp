#pragma once
// What the window backend needs of the desktop outside its window: a screen to show the window
// on, and a message box for a failure that ends the run. Both ask SDL directly, so they work
// before the window opens and after it failed.

#include <string>

namespace Engine {

// With the window backend, when the user chose no video driver (SDL_VIDEODRIVER): whether SDL
// finds no screen and would fall back to a driver that draws off-screen, where the game would
// wait for a key nobody can press. False with the headless backend or a driver chosen.
bool no_screen_for_window();

// With the window backend on a screen: shows `message` in an error box over the game's window
// and returns when the player closes it. Otherwise (headless, or a driver without a screen,
// where nobody could close it) does nothing.
void show_failure_box(const std::string& message);

}  // namespace Engine

#pragma once
// The engine's key codes (engine/keys.hpp) of the physical keys the window reports.

#include <SDL_scancode.h>

#include <cstdint>

namespace Engine {

// -1 for keys without a code.
int32_t key_code_of(SDL_Scancode scancode);

}  // namespace Engine

/*
 * Translates SDL scancodes into the engine's own key codes, first by arithmetic over runs of
 * neighbouring keys, then by a switch for the rest. Scancodes name a key's physical place, so the
 * result does not change with the keyboard layout. It keeps no state; the window backend's poll
 * calls it for both key presses and releases, so the two carry the same code.
 */
#include "engine/sdl_keys.hpp"

#include "engine/keys.hpp"

namespace Engine {

int32_t key_code_of(SDL_Scancode s) {
  // Needs the engine's letter codes to be consecutive from kKeyA, as SDL's are: SDL_SCANCODE_C
  // gives kKeyA + 2.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return kKeyA + (s - SDL_SCANCODE_A);
  // The digit row runs 1 to 9, then 0.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return kKeyNum0 + 1 + (s - SDL_SCANCODE_1);
  if (s == SDL_SCANCODE_0) return kKeyNum0;
  // SDL puts keypad 0 after keypad 9, so it has its own test below; SDL_SCANCODE_KP_7 gives
  // kKeyPad0 + 1 + 6.
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
    return kKeyPad0 + 1 + (s - SDL_SCANCODE_KP_1);
  if (s == SDL_SCANCODE_KP_0) return kKeyPad0;
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return kKeyF1 + (s - SDL_SCANCODE_F1);
  // SDL's F13 does not directly follow F12, hence a second range; F14 gives kKeyF1 + 12 + 1. F16
  // and above end at -1.
  if (s >= SDL_SCANCODE_F13 && s <= SDL_SCANCODE_F15) return kKeyF1 + 12 + (s - SDL_SCANCODE_F13);
  switch (s) {
    case SDL_SCANCODE_ESCAPE:
      return kKeyEscape;
    case SDL_SCANCODE_LCTRL:
      return kKeyLControl;
    case SDL_SCANCODE_LSHIFT:
      return kKeyLShift;
    case SDL_SCANCODE_LALT:
      return kKeyLAlt;
    case SDL_SCANCODE_LGUI:
      return kKeyLSystem;
    case SDL_SCANCODE_RCTRL:
      return kKeyRControl;
    case SDL_SCANCODE_RSHIFT:
      return kKeyRShift;
    case SDL_SCANCODE_RALT:
      return kKeyRAlt;
    case SDL_SCANCODE_RGUI:
      return kKeyRSystem;
    case SDL_SCANCODE_APPLICATION:
      return kKeyMenu;
    case SDL_SCANCODE_LEFTBRACKET:
      return kKeyLBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
      return kKeyRBracket;
    case SDL_SCANCODE_SEMICOLON:
      return kKeySemicolon;
    case SDL_SCANCODE_COMMA:
      return kKeyComma;
    case SDL_SCANCODE_PERIOD:
      return kKeyPeriod;
    case SDL_SCANCODE_APOSTROPHE:
      return kKeyQuote;
    case SDL_SCANCODE_SLASH:
      return kKeySlash;
    case SDL_SCANCODE_BACKSLASH:
      return kKeyBackslash;
    case SDL_SCANCODE_GRAVE:
      return kKeyGrave;
    case SDL_SCANCODE_EQUALS:
      return kKeyEqual;
    case SDL_SCANCODE_MINUS:
      return kKeyMinus;
    case SDL_SCANCODE_SPACE:
      return kKeySpace;
    // Both Enter keys share one code, so releasing one reports a KeyUp even while the other is
    // held.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return kKeyEnter;
    case SDL_SCANCODE_BACKSPACE:
      return kKeyBackspace;
    case SDL_SCANCODE_TAB:
      return kKeyTab;
    case SDL_SCANCODE_PAGEUP:
      return kKeyPageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return kKeyPageDown;
    case SDL_SCANCODE_END:
      return kKeyEnd;
    case SDL_SCANCODE_HOME:
      return kKeyHome;
    case SDL_SCANCODE_INSERT:
      return kKeyInsert;
    case SDL_SCANCODE_DELETE:
      return kKeyDelete;
    case SDL_SCANCODE_KP_PLUS:
      return kKeyPadAdd;
    case SDL_SCANCODE_KP_MINUS:
      return kKeyPadSubtract;
    case SDL_SCANCODE_KP_MULTIPLY:
      return kKeyPadMultiply;
    case SDL_SCANCODE_KP_DIVIDE:
      return kKeyPadDivide;
    case SDL_SCANCODE_LEFT:
      return kKeyLeft;
    case SDL_SCANCODE_RIGHT:
      return kKeyRight;
    case SDL_SCANCODE_UP:
      return kKeyUp;
    case SDL_SCANCODE_DOWN:
      return kKeyDown;
    case SDL_SCANCODE_PAUSE:
      return kKeyPause;
    // poll drops negative codes without an event, so no mapped key may have one.
    default:
      return -1;
  }
}

}  // namespace Engine

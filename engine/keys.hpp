#pragma once
// The engine's key codes, as KeyState takes them. The window backend reads physical keys
// (scancodes), so a code names a place on the keyboard whatever the layout.
//
//   0-25   A-Z             46 [    52 /           61 Page Up     75-84 keypad 0-9
//   26-35  0-9             47 ]    53 backslash   62 Page Down   85-99 F1-F15
//   36     Escape          48 ;    54 `           63 End         100   Pause
//   37-40  left Ctrl, Shift, Alt, Super           64 Home
//   41-44  right Ctrl, Shift, Alt, Super          65 Insert
//   45     Menu            49 ,    55 =           66 Delete
//   57     Space           50 .    56 -           67-70 keypad + - * /
//   58     Enter           51 '    59 Backspace   71-74 Left, Right, Up, Down
//   60     Tab
//
// Special codes: -1 the window's close request, -2 any key.

#include <cstdint>

namespace Engine {

inline constexpr int32_t kKeyA = 0;
inline constexpr int32_t kKeyF = 5;
inline constexpr int32_t kKeyNum0 = 26;
inline constexpr int32_t kKeyEscape = 36;
inline constexpr int32_t kKeyLControl = 37;
inline constexpr int32_t kKeyLShift = 38;
inline constexpr int32_t kKeyLAlt = 39;
inline constexpr int32_t kKeyLSystem = 40;
inline constexpr int32_t kKeyRControl = 41;
inline constexpr int32_t kKeyRShift = 42;
inline constexpr int32_t kKeyRAlt = 43;
inline constexpr int32_t kKeyRSystem = 44;
inline constexpr int32_t kKeyMenu = 45;
inline constexpr int32_t kKeyLBracket = 46;
inline constexpr int32_t kKeyRBracket = 47;
inline constexpr int32_t kKeySemicolon = 48;
inline constexpr int32_t kKeyComma = 49;
inline constexpr int32_t kKeyPeriod = 50;
inline constexpr int32_t kKeyQuote = 51;
inline constexpr int32_t kKeySlash = 52;
inline constexpr int32_t kKeyBackslash = 53;
inline constexpr int32_t kKeyGrave = 54;
inline constexpr int32_t kKeyEqual = 55;
inline constexpr int32_t kKeyMinus = 56;
inline constexpr int32_t kKeySpace = 57;
inline constexpr int32_t kKeyEnter = 58;
inline constexpr int32_t kKeyBackspace = 59;
inline constexpr int32_t kKeyTab = 60;
inline constexpr int32_t kKeyPageUp = 61;
inline constexpr int32_t kKeyPageDown = 62;
inline constexpr int32_t kKeyEnd = 63;
inline constexpr int32_t kKeyHome = 64;
inline constexpr int32_t kKeyInsert = 65;
inline constexpr int32_t kKeyDelete = 66;
inline constexpr int32_t kKeyPadAdd = 67;
inline constexpr int32_t kKeyPadSubtract = 68;
inline constexpr int32_t kKeyPadMultiply = 69;
inline constexpr int32_t kKeyPadDivide = 70;
inline constexpr int32_t kKeyLeft = 71;
inline constexpr int32_t kKeyRight = 72;
inline constexpr int32_t kKeyUp = 73;
inline constexpr int32_t kKeyDown = 74;
inline constexpr int32_t kKeyPad0 = 75;
inline constexpr int32_t kKeyF1 = 85;
inline constexpr int32_t kKeyF5 = 89;
inline constexpr int32_t kKeyF10 = 94;
inline constexpr int32_t kKeyF15 = 99;
inline constexpr int32_t kKeyPause = 100;
inline constexpr int32_t kKeyCount = 101;

inline constexpr int32_t kKeyClose = -1;
inline constexpr int32_t kKeyAny = -2;

// Mouse buttons: 0 left, 1 right, 2 middle.
inline constexpr int32_t kMouseButtonCount = 3;

}  // namespace Engine

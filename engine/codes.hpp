#pragma once
// The numbers the engine functions take and return, by name. The functions keep their plain
// Int32 parameters (they are the engine's interface); callers pass these names.

#include <cstdint>

namespace Engine {

// EngineSet before the start, EngineGet at any time.
inline constexpr int32_t kSetWidth = 1;
inline constexpr int32_t kSetHeight = 2;
inline constexpr int32_t kSetVsync = 3;
inline constexpr int32_t kSetFullscreen = 4;
// EngineGet only: the window's logical size.
inline constexpr int32_t kGetWidth = 100;
inline constexpr int32_t kGetHeight = 101;

// What KeyState and MouseState report for a key or a button.
inline constexpr int32_t kUp = 0;
inline constexpr int32_t kHeld = 1;
inline constexpr int32_t kPressed = 2;  // went down in this frame

// Mouse buttons (MouseState) and axes (MouseGet).
inline constexpr int32_t kMouseLeft = 0;
inline constexpr int32_t kMouseRight = 1;
inline constexpr int32_t kMouseMiddle = 2;
inline constexpr int32_t kMouseX = 0;
inline constexpr int32_t kMouseY = 1;

// How Panel places a panel along one axis of its parent.
enum class Anchor : int32_t {
  Offset = 0,  // at the parent's start plus the offset
  Start = 1,   // the same: against the start edge
  Centre = 2,  // centred, plus the offset
  End = 3,     // against the end edge, the offset inwards
  After = 4,   // after the panel opened last in the same parent (right of it, or below)
};

// How DrawTextBoxed aligns a text along one axis of its box (1 also means the start).
enum class Align : int32_t {
  Start = 0,
  Centre = 2,
  End = 3,
};

// What GetGUICoord reads of the last panel: its box, then the mouse in it (0 to 1 inside).
enum class GuiCoord : int32_t { X = 0, Y = 1, W = 2, H = 3, MouseX = 4, MouseY = 5 };

constexpr int32_t code(Anchor a) { return static_cast<int32_t>(a); }
constexpr int32_t code(Align a) { return static_cast<int32_t>(a); }
constexpr int32_t code(GuiCoord k) { return static_cast<int32_t>(k); }

}  // namespace Engine

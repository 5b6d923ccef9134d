#pragma once
// Key and mouse states, fed with the input events of each frame.

#include <array>
#include <cstdint>

#include "engine/keys.hpp"

namespace Engine {

enum class InputType { KeyDown, KeyUp, ButtonDown, ButtonUp, Move, Close };

struct InputEvent {
  InputType type = InputType::Move;
  int32_t code = 0;     // key code or mouse button
  float x = 0, y = 0;   // Move: the mouse position in logical window pixels
  bool repeat = false;  // KeyDown: the operating system's auto-repeat, not a press
  bool operator==(const InputEvent&) const = default;
};

// Per key and button: 2 in the frame it went down (also when it went up again in that
// frame), 1 while held, 0 up. The close request stays set from the frame it arrives: 2 then,
// 1 after.
class InputState {
 public:
  // A new frame: what went down in the last one is now only held.
  void begin_frame();
  // Out-of-range codes and non-finite positions are ignored.
  void apply(const InputEvent& event);

  int32_t key(int32_t code) const;
  int32_t button(int32_t button) const;
  // 0 x, 1 y; anything else 0.
  float mouse(int32_t axis) const;
  bool close_requested() const { return close_ != Close::None; }

 private:
  struct Slot {
    bool held = false;
    bool pressed = false;  // went down in this frame
    int32_t state() const { return pressed ? 2 : held ? 1 : 0; }
  };
  enum class Close { None, ThisFrame, Earlier };

  std::array<Slot, kKeyCount> keys_{};
  std::array<Slot, kMouseButtonCount> buttons_{};
  float mouse_x_ = 0, mouse_y_ = 0;
  Close close_ = Close::None;
};

}  // namespace Engine

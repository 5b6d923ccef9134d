/*
 * Turns a frame's input events into the levels 0, 1 and 2 that callers poll. A frame starts with
 * begin_frame(), then apply() takes its events in order; the queries only read what these two have
 * stored.
 */
#include "engine/input.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

template <class T, std::size_t N>
T* slot_of(std::array<T, N>& slots, int32_t code) {
  // The sign test comes first, since a negative code cast to size_t would become a huge index.
  return code >= 0 && static_cast<std::size_t>(code) < N ? &slots[code] : nullptr;
}

}  // namespace

void InputState::begin_frame() {
  for (auto& s : keys_) s.pressed = false;
  for (auto& s : buttons_) s.pressed = false;
  if (close_ == Close::ThisFrame) close_ = Close::Earlier;
}

void InputState::apply(const InputEvent& event) {
  switch (event.type) {
    case InputType::KeyDown:
    case InputType::ButtonDown: {
      auto* s = event.type == InputType::KeyDown ? slot_of(keys_, event.code)
                                                 : slot_of(buttons_, event.code);
      // A second down while held is no new press, even without the repeat flag.
      if (s == nullptr || event.repeat || s->held) return;
      s->held = true;
      s->pressed = true;
      return;
    }
    case InputType::KeyUp:
    case InputType::ButtonUp: {
      auto* s = event.type == InputType::KeyUp ? slot_of(keys_, event.code)
                                               : slot_of(buttons_, event.code);
      // pressed stays set, so a down and up within one frame still reads 2.
      if (s != nullptr) s->held = false;
      return;
    }
    case InputType::Move:
      // Both are tested before either is stored, so a bad event leaves the old position whole.
      if (!std::isfinite(event.x) || !std::isfinite(event.y)) return;
      mouse_x_ = event.x;
      mouse_y_ = event.y;
      return;
    case InputType::Close:
      if (close_ == Close::None) close_ = Close::ThisFrame;
      return;
  }
}

int32_t InputState::key(int32_t code) const {
  if (code == kKeyClose) {
    return close_ == Close::ThisFrame ? 2 : close_ == Close::Earlier ? 1 : 0;
  }
  if (code == kKeyAny) {
    int32_t best = 0;
    // Mouse buttons and the close request do not count as a key here.
    for (const auto& s : keys_) best = std::max(best, s.state());
    return best;
  }
  if (code < 0 || code >= kKeyCount) return 0;
  return keys_[code].state();
}

int32_t InputState::button(int32_t button) const {
  if (button < 0 || button >= kMouseButtonCount) return 0;
  return buttons_[button].state();
}

float InputState::mouse(int32_t axis) const {
  return axis == 0 ? mouse_x_ : axis == 1 ? mouse_y_ : 0.0f;
}

}  // namespace Engine

#pragma once
// Scripted input: a text of one event a line, played by either backend.
//
//   F key CODE        key CODE down in frame F, up in frame F + 1
//   F down CODE       key CODE down in frame F
//   F up CODE         key CODE up in frame F
//   F move X Y        the mouse moves to (X, Y), logical window pixels
//   F click X Y       the mouse moves to (X, Y), button 0 down in frame F, up in F + 1
//   F mousedown B     mouse button B (0 left, 1 right, 2 middle) down in frame F
//   F mouseup B       mouse button B up in frame F
//   F close           the window is asked to close in frame F
//
// F counts EngineProcess calls from 1: the events of frame F are what KeyState, MouseState
// and MouseGet report after the F-th call. `#` starts a comment; blank lines are allowed.
// Events of one frame happen in the order of their lines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.hpp"

namespace Engine {

struct ScriptedEvent {
  int64_t frame = 0;
  InputEvent event;
  bool operator==(const ScriptedEvent&) const = default;
};

// The events in the order they happen (by frame, then by line).
using InputScript = std::vector<ScriptedEvent>;

// Throws Engine::Error naming the line of the first bad line.
InputScript parse_input_script(std::string_view text);
// Reads and parses the file; throws Engine::Error when it cannot be read or parsed.
InputScript load_input_script(const std::string& path);

}  // namespace Engine

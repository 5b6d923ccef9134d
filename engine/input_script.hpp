#pragma once
// Scripted input: a text of one event a line, played by either backend.
//
//   F key KEY         key KEY down in frame F, up in frame F + 1
//   F down KEY        key KEY down in frame F
//   F up KEY          key KEY up in frame F
//   F move X Y        the mouse moves to (X, Y), logical window pixels
//   F click X Y       the mouse moves to (X, Y), button 0 down in frame F, up in F + 1
//   F mousedown B     mouse button B (0 left, 1 right, 2 middle) down in frame F
//   F mouseup B       mouse button B up in frame F
//   F close           the window is asked to close in frame F
//
// KEY is an engine key code (0 to 100, engine/keys.hpp) or the name of a key the game uses:
// Escape, F5, F10, Space, Up, Down, Left, Right, the letters A to Z and the digits Num0 to
// Num9 (a bare number is a code: 5 is the key F, Num5 the digit).
//
// F counts EngineProcess calls from 1: the events of frame F are what KeyState, MouseState
// and MouseGet report after the F-th call. `#` starts a comment; blank lines are allowed.
// Events of one frame happen in the order of their lines.

#include <cstddef>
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
// A script file larger than this is refused.
inline constexpr std::size_t kMaxScriptBytes = 4 << 20;

// Reads and parses the file; throws Engine::Error when it cannot be read or parsed, or is not
// a regular file (a pipe or a device could stall the start or never end), or is larger than
// kMaxScriptBytes.
InputScript load_input_script(const std::string& path);

}  // namespace Engine

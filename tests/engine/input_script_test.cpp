/*
 * Tests the input script reader, which turns lines of "frame event values" into a list of input
 * events ordered by frame. Short forms such as key and click are spread over two frames, press and
 * then release. The tests compare whole event lists for good input and exact messages for bad
 * input, and then check which files load_input_script agrees to open.
 */
#include "engine/input_script.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/errors.hpp"
#include "engine/keys.hpp"

namespace {

using Engine::InputEvent;
using Engine::InputType;
using Engine::ScriptedEvent;

// Leaves the coordinates at their defaults, so it suits the key, button and close events; move_at
// is for those with a position.
ScriptedEvent at(int64_t frame, InputType type, int32_t code = 0) {
  return {frame, InputEvent{type, code}};
}
ScriptedEvent move_at(int64_t frame, float x, float y) {
  InputEvent e{InputType::Move};
  e.x = x;
  e.y = y;
  return {frame, e};
}

TEST(InputScript, ParsesEveryEventInFrameThenLineOrder) {
  // The text mixes in comments, a blank line, a tab, a CRLF ending, frames out of order and a last
  // line without a newline.
  const auto script = Engine::parse_input_script(
      "# a test run\n"
      "\n"
      "3 key 5   # F\n"
      "\t1 move 10.5 -2\r\n"
      "4 key 5\n"
      "1 click 3 4\n"
      "2 down 89\n"
      "2 up 89\n"
      "7 mousedown 2\n"
      "8 mouseup 2\n"
      "9 close");
  // "1 click 3 4" becomes a move and a press in frame 1 and a release in frame 2. Within a frame,
  // events keep the order of the lines they came from, so that release precedes "2 down 89", which
  // stands one line lower.
  const Engine::InputScript want = {
      move_at(1, 10.5f, -2),
      move_at(1, 3, 4),
      at(1, InputType::ButtonDown, 0),
      at(2, InputType::ButtonUp, 0),
      at(2, InputType::KeyDown, 89),
      at(2, InputType::KeyUp, 89),
      at(3, InputType::KeyDown, 5),
      at(4, InputType::KeyUp, 5),  // the first key's release comes before the second press
      at(4, InputType::KeyDown, 5),
      at(5, InputType::KeyUp, 5),
      at(7, InputType::ButtonDown, 2),
      at(8, InputType::ButtonUp, 2),
      at(9, InputType::Close),
  };
  EXPECT_EQ(script, want);
  EXPECT_TRUE(Engine::parse_input_script("").empty());
  EXPECT_TRUE(Engine::parse_input_script("  # nothing\n\n").empty());
}

struct BadLine {
  std::string text, message;
};

const std::string kKeyChoice =
    " (expected a code 0 to 100 or a name: Escape, F5, F10, Space, Up, Down, Left, Right, A to "
    "Z, Num0 to Num9)";

TEST(InputScript, BadLinesNameTheirLine) {
  // Each case breaks one rule. The limits are tested one step outside: 2147483648 is INT32_MAX +
  // 1, and key 101 follows the last code, 100. Event and key names are case-sensitive. The last
  // case shows that comments and blank lines count towards the line number.
  const BadLine cases[] = {
      {"x key 5", "input script line 1: bad frame number \"x\" (expected 1 to 2147483647)"},
      {"0 key 5", "input script line 1: bad frame number \"0\" (expected 1 to 2147483647)"},
      {"2147483648 close",
       "input script line 1: bad frame number \"2147483648\" (expected 1 to 2147483647)"},
      {"1.5 close", "input script line 1: bad frame number \"1.5\" (expected 1 to 2147483647)"},
      {"1", "input script line 1: no event after the frame number"},
      {"1 jump 5",
       "input script line 1: unknown event \"jump\" (expected key, down, up, move, click, "
       "mousedown, mouseup or close)"},
      {"1 KEY 5",
       "input script line 1: unknown event \"KEY\" (expected key, down, up, move, click, "
       "mousedown, mouseup or close)"},
      {"1 key", "input script line 1: \"key\" takes 1 value(s)"},
      {"1 up 5 6", "input script line 1: \"up\" takes 1 value(s)"},
      {"1 key 101", "input script line 1: bad key \"101\"" + kKeyChoice},
      {"1 down -1", "input script line 1: bad key \"-1\"" + kKeyChoice},
      {"1 key f", "input script line 1: bad key \"f\"" + kKeyChoice},
      {"1 key Num10", "input script line 1: bad key \"Num10\"" + kKeyChoice},
      {"1 up Esc", "input script line 1: bad key \"Esc\"" + kKeyChoice},
      {"1 mousedown 3", "input script line 1: bad mouse button \"3\" (expected 0 to 2)"},
      {"1 move 1", "input script line 1: \"move\" takes 2 value(s)"},
      {"1 click 1 2 3", "input script line 1: \"click\" takes 2 value(s)"},
      {"1 move 1 nan", "input script line 1: bad coordinate \"nan\""},
      {"1 move inf 1", "input script line 1: bad coordinate \"inf\""},
      {"1 move 1e999 1", "input script line 1: bad coordinate \"1e999\""},
      {"1 click 5px 1", "input script line 1: bad coordinate \"5px\""},
      {"1 close now", "input script line 1: \"close\" takes 0 value(s)"},
      {"# fine\n1 key 5\n\n4 key 5 5", "input script line 4: \"key\" takes 1 value(s)"},
  };
  for (const auto& c : cases) {
    try {
      Engine::parse_input_script(c.text);
      // Without this, a bad line that parses quietly would let the test pass.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const Engine::Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// The keys the game uses by name, beside their codes.
TEST(InputScript, KeysByName) {
  // A bare number is a key code, so "5" means F; the digit keys have to be written with Num.
  const std::pair<const char*, int32_t> cases[] = {
      {"Escape", Engine::kKeyEscape},
      {"F5", Engine::kKeyF5},
      {"F10", Engine::kKeyF10},
      {"Space", Engine::kKeySpace},
      {"Up", Engine::kKeyUp},
      {"Down", Engine::kKeyDown},
      {"Left", Engine::kKeyLeft},
      {"Right", Engine::kKeyRight},
      {"A", Engine::kKeyA},
      {"F", Engine::kKeyF},
      {"Z", 25},
      {"Num0", Engine::kKeyNum0},
      {"Num9", 35},
      {"5", Engine::kKeyF},
  };
  for (const auto& [name, code] : cases) {
    EXPECT_EQ(Engine::parse_input_script(std::string("2 key ") + name),
              (Engine::InputScript{at(2, InputType::KeyDown, code), at(3, InputType::KeyUp, code)}))
        << name;
  }
}

// Only a regular file of at most a few megabytes is read: a pipe or a device could hold up the
// start or never end.
TEST(InputScript, ScriptsThatAreNoRegularFileOrTooLargeAreRefused) {
  namespace fs = std::filesystem;
  // The process id keeps runs going on at the same time apart; remove_all clears what an earlier
  // run with the same id may have left.
  const fs::path dir = fs::temp_directory_path() / ("tribe_script_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  // Nothing writes to this pipe, so opening it for reading would block; the file's type has to be
  // checked before it is opened.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  // The check must follow links, or the pipe would get in through this one.
  fs::create_symlink(dir / "pipe", dir / "link");
  std::ofstream(dir / "big") << std::string(Engine::kMaxScriptBytes + 1, '\n');
  // "1 key F\n" is 8 bytes, so this file has exactly kMaxScriptBytes and is still accepted, while
  // "big" is one byte over. Each temporary stream closes at the end of its statement, so the
  // contents are on file before loading.
  std::ofstream(dir / "edge") << std::string(Engine::kMaxScriptBytes - 8, '\n') << "1 key F\n";
  const std::pair<std::string, std::string> cases[] = {
      {"pipe", " is not a regular file"},
      {"link", " is not a regular file"},
      {"folder", " is not a regular file"},
      {"big", " is larger than 4 MiB"},
  };
  for (const auto& [name, tail] : cases) {
    const std::string path = (dir / name).string();
    try {
      Engine::load_input_script(path);
      ADD_FAILURE() << "no error for " << name;
    } catch (const Engine::Error& e) {
      EXPECT_EQ(std::string(e.what()), "the input script " + path + tail);
    }
  }
  // The single key line gives two events, its press and its release.
  EXPECT_EQ(Engine::load_input_script((dir / "edge").string()).size(), 2u);
  fs::remove_all(dir);
}

TEST(InputScript, UnreadableFile) {
  try {
    Engine::load_input_script("/nonexistent/script.txt");
    ADD_FAILURE() << "no error";
  } catch (const Engine::Error& e) {
    // A path that does not exist gets its own message, not the one about regular files.
    EXPECT_EQ(std::string(e.what()), "cannot read the input script /nonexistent/script.txt");
  }
}

}  // namespace

/*
 * Checks how key, mouse button, pointer and close events become states that are read once per
 * frame: 2 in the frame of the press, 1 while held on, 0 otherwise. The first tests feed a bare
 * InputState by hand, calling begin_frame before each frame's events. The ScriptedRun tests drive
 * the same states through the global calls, where EngineProcess starts a frame and plays the
 * script lines due in it. Those tests share the engine's global state, so the fixture starts it
 * afresh before each one.
 */
#include "engine/input.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/keys.hpp"

namespace {

using Engine::InputEvent;
using Engine::InputType;

InputEvent down(int32_t code, bool repeat = false) {
  InputEvent e{InputType::KeyDown, code};
  e.repeat = repeat;
  return e;
}
InputEvent up(int32_t code) { return {InputType::KeyUp, code}; }

// One entry of want belongs to each entry of frames; the loop indexes both with i, so a shorter
// want would be read past its end.
struct KeyCase {
  const char* name;
  std::vector<std::vector<InputEvent>> frames;  // the events arriving in each frame
  std::vector<int32_t> want;                    // KeyState(F) in each frame
};

TEST(InputState, KeyTransitions) {
  const int32_t f = Engine::kKeyF;
  const KeyCase cases[] = {
      {"press, hold, release", {{down(f)}, {}, {up(f)}, {}}, {2, 1, 0, 0}},
      {"down and up within one frame", {{down(f), up(f)}, {}}, {2, 0}},
      {"auto-repeat is no press",
       {{down(f)}, {down(f, true)}, {down(f, true)}, {up(f)}},
       {2, 1, 1, 0}},
      {"a repeat alone is no press", {{down(f, true)}, {}}, {0, 0}},
      {"up and down again in one frame", {{down(f)}, {up(f), down(f)}, {}}, {2, 2, 1}},
      {"other keys leave it alone", {{down(Engine::kKeySpace)}, {}}, {0, 0}},
  };
  for (const auto& c : cases) {
    // A new state for each case, so a key left down by one case is not held in the next.
    Engine::InputState input;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      // Turns last frame's 2 into 1: for down, nothing, up, the key reads 2, 1, 0.
      input.begin_frame();
      for (const auto& e : c.frames[i]) input.apply(e);
      // Read only after all events of the frame, so a down and up in one frame still gives 2, and
      // the 0 follows a frame later.
      EXPECT_EQ(input.key(f), c.want[i]) << c.name << ", frame " << i + 1;
    }
  }
}

TEST(InputState, AnyKeyCloseRequestAndMouse) {
  Engine::InputState input;
  EXPECT_EQ(input.key(Engine::kKeyAny), 0);
  input.begin_frame();
  input.apply({InputType::ButtonDown, 0});
  EXPECT_EQ(input.key(Engine::kKeyAny), 0);  // a mouse button is no key
  EXPECT_EQ(input.button(0), 2);
  input.apply(down(Engine::kKeyEscape));
  input.apply(down(Engine::kKeyF10));
  input.apply(up(Engine::kKeyF10));
  EXPECT_EQ(input.key(Engine::kKeyAny), 2);
  input.begin_frame();
  EXPECT_EQ(input.key(Engine::kKeyAny), 1);  // Escape still held
  EXPECT_EQ(input.button(0), 1);
  input.apply(up(Engine::kKeyEscape));
  input.apply({InputType::Close});
  // Escape was pressed in an earlier frame, so its release counts at once, without waiting for
  // begin_frame.
  EXPECT_EQ(input.key(Engine::kKeyAny), 0);
  EXPECT_EQ(input.key(Engine::kKeyClose), 2);
  for (int frame = 0; frame < 3; ++frame) {
    input.begin_frame();
    EXPECT_EQ(input.key(Engine::kKeyClose), 1);  // the request stays
  }
  // A second request while the first still stands is no new press: the state stays 1 and does not
  // go back to 2.
  input.apply({InputType::Close});
  EXPECT_EQ(input.key(Engine::kKeyClose), 1);
  // kKeyCount is the first code past the valid range.
  for (const int32_t bad : {-3, Engine::kKeyCount, 1 << 30}) EXPECT_EQ(input.key(bad), 0);
  EXPECT_EQ(input.button(3), 0);
  EXPECT_EQ(input.button(-1), 0);
  InputEvent move{InputType::Move};
  move.x = 12.5f;
  move.y = 700;
  input.apply(move);
  move.x = std::numeric_limits<float>::quiet_NaN();
  input.apply(move);  // ignored
  EXPECT_EQ(input.mouse(0), 12.5f);
  EXPECT_EQ(input.mouse(1), 700);
  EXPECT_EQ(input.mouse(2), 0);
}

class ScriptedRun : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Headless::start_fresh(); }
};

TEST_F(ScriptedRun, PlaysTheScriptFromTheFirstEngineProcess) {
  // The leading number is the frame. "key" presses and releases in one frame, so space reads 2
  // then 0; "down" holds until its "up", so 71 reads 2, 1, 0 in frames 3 to 5.
  Engine::set_input_script(
      Engine::parse_input_script("1 key 57\n"
                                 "2 click 40 60\n"
                                 "3 down 71\n"
                                 "5 up 71\n"));
  EXPECT_EQ(KeyState(57), 0);  // frame 0: before the first call
  struct Want {
    int32_t space, left, button;
  };
  const Want want[] = {{2, 0, 0}, {0, 0, 2}, {0, 2, 0}, {0, 1, 0}, {0, 0, 0}};
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_TRUE(EngineProcess());
    EXPECT_EQ(KeyState(57), want[i].space) << "frame " << i + 1;
    EXPECT_EQ(KeyState(71), want[i].left) << "frame " << i + 1;
    EXPECT_EQ(MouseState(0), want[i].button) << "frame " << i + 1;
  }
  // The click of frame 2 also moved the pointer, which is still there after frame 5.
  EXPECT_EQ(MouseGet(0), 40);
  EXPECT_EQ(MouseGet(1), 60);
}

TEST_F(ScriptedRun, CloseRequestSurvivesTheFramesAfterIt) {
  // A close during the promo screen must still be seen after the extra EngineProcess.
  Engine::close_in_frame(2);
  EXPECT_TRUE(EngineProcess());
  EXPECT_EQ(KeyState(-1), 0);
  // EngineProcess returns false from the closing frame on but still advances the input, so the
  // request goes from 2 to 1.
  EXPECT_FALSE(EngineProcess());
  EXPECT_EQ(KeyState(-1), 2);
  EXPECT_FALSE(EngineProcess());
  EXPECT_EQ(KeyState(-1), 1);
  EXPECT_EQ(KeyState(-2), 0);  // not a key
}

TEST_F(ScriptedRun, ResetForgetsInputAndScript) {
  Engine::set_input_script(Engine::parse_input_script("1 down 5\n2 close\n"));
  EngineProcess();
  EngineProcess();
  // If the script outlived this, the two frames below would play it again and show key 5 held and
  // a close request.
  Engine::Headless::start_fresh();
  EngineProcess();
  EngineProcess();
  EXPECT_EQ(KeyState(5), 0);
  EXPECT_EQ(KeyState(-1), 0);
  // Counts only the frames since the fresh start, not all four.
  EXPECT_EQ(Engine::Headless::frames(), 2);
}

}  // namespace

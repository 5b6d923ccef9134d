// Values reaching the engine may come from a save file: bad ones draw nothing and never crash.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/engine.hpp"
#include "engine/headless.hpp"

namespace {

// NaN makes every ordered comparison false, so a plain range test such as x < 0 does not catch it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class RobustnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Headless::start_fresh();
    // Ids start over with the fresh engine, so this gives the same id each time; the loop in
    // BadValuesDrawNothing relies on that.
    font_ = FontCreate(0, 16, 0xFFFFFFFF, 1, 1.0f, 1.0f);
  }
  int32_t font_ = 0;
};

// The font id comes in as an argument, so the lambdas in the table need no capture.
struct BadCall {
  const char* name;
  std::function<void(int32_t font)> call;
};

TEST_F(RobustnessTest, BadValuesDrawNothing) {
  // Each case spoils one argument of a call that is otherwise fine. In "rect overflowing" x and
  // width are both finite, but their sum of 6e38 is beyond the largest float, about 3.4e38.
  const BadCall cases[] = {
      {"unknown picture", [](int32_t) { Sprite(6, 1, 1, 1, 1, 0, 1); }},
      {"negative picture", [](int32_t) { Sprite(-1, 1, 1, 1, 1, 0, 1); }},
      {"sprite at NaN", [](int32_t) { Sprite(0, kNaN, 1, 1, 1, 0, 1); }},
      {"sprite scaled by infinity", [](int32_t) { Sprite(0, 1, 1, kInf, 1, 0, 1); }},
      {"sprite turned by NaN", [](int32_t) { Sprite(0, 1, 1, 1, 1, kNaN, 1); }},
      {"unknown sheet", [](int32_t) { DrawTiled(5, 0, 1, 1, 1, 1, 0, 1); }},
      {"negative tile", [](int32_t) { DrawTiled(0, -1, 1, 1, 1, 1, 0, 1); }},
      {"tile past the sheet", [](int32_t) { DrawTiled(0, 256, 1, 1, 1, 1, 0, 1); }},
      {"tile at infinity", [](int32_t) { DrawTiled(0, 0, 1, -kInf, 1, 1, 0, 1); }},
      {"line to NaN", [](int32_t) { Line(0, 0, kNaN, 0, 1, 1); }},
      {"rect of NaN width", [](int32_t) { Rect(0, 0, kNaN, 1, true, 1, 1, 1, 1, 0); }},
      {"rect overflowing", [](int32_t) { Rect(3e38f, 0, 3e38f, 1, true, 1, 1, 1, 1, 0); }},
      {"text in font 0", [](int32_t) { DrawText(0, "x", 1, 1); }},
      {"text in an unknown font", [](int32_t f) { DrawText(f + 1, "x", 1, 1); }},
      {"null text", [](int32_t f) { DrawText(f, nullptr, 1, 1); }},
      {"text at NaN", [](int32_t f) { DrawText(f, "x", kNaN, 1); }},
      {"boxed null text", [](int32_t f) { DrawTextBoxed(f, nullptr, 0, 0, 1, 1, 2, 2); }},
      {"box of infinite width", [](int32_t f) { DrawTextBoxed(f, "x", 0, 0, kInf, 1, 0, 0); }},
      {"boxed text in a negative font", [](int32_t) { DrawTextBoxed(-3, "x", 0, 0, 1, 1, 0, 0); }},
  };
  for (const auto& c : cases) {
    c.call(font_);
    EXPECT_TRUE(Engine::Headless::current().calls.empty()) << c.name;
    // Clears the recorded calls, so one case that draws does not fail those after it. The fonts go
    // too, so the font is made again; it must get the same id, or the text cases would be refused
    // for their font and not for the value they test.
    Engine::Headless::start_fresh();
    ASSERT_EQ(FontCreate(0, 16, 0xFFFFFFFF, 1, 1, 1), font_);
  }
  // The same calls with good values are drawn.
  Sprite(5, 1, 1, 1, 1, 0, 1);
  // Tile 255 is drawn here, one below the 256 refused in the table.
  DrawTiled(4, 255, 1, 1, 1, 1, 0, 1);
  DrawText(font_, "x", 1, 1);
  EXPECT_EQ(Engine::Headless::current().calls.size(), 3u);
}

TEST_F(RobustnessTest, QueriesWithBadArgumentsAreHarmless) {
  // Starting at -1 shows that a failed measurement writes zeros and does not leave the outputs
  // untouched.
  float w = -1, h = -1;
  MeasureText(font_ + 5, "abc", &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  MeasureText(font_, nullptr, &w, &h);
  EXPECT_EQ(w, 0);
  // Either output may be null; the check is that the call returns.
  MeasureText(font_, "abc", nullptr, nullptr);
  int32_t size = -1;
  EXPECT_EQ(RawResource(0, &size), nullptr);
  // The size is set to 0 when there is no such resource, so a caller never keeps a stale length.
  EXPECT_EQ(size, 0);
  EXPECT_EQ(RawResource(-1, nullptr), nullptr);
  EXPECT_EQ(EngineGet(55), 0);
  EngineLog(nullptr);
  // C3 opens a two-byte UTF-8 sequence that never ends. The log holds the replacement character
  // U+FFFD, bytes EF BF BD, in its place.
  EngineLog("bad \xC3");
  // A single entry also proves that the null message and the bad queries above logged nothing.
  EXPECT_EQ(Engine::Headless::log(), (std::vector<std::string>{"bad \xEF\xBF\xBD"}));
}

TEST_F(RobustnessTest, BadFontsAndSettingsAreRefusedAndLogged) {
  EXPECT_EQ(FontCreate(0, 0, 1, 1, 1, 1), 0);
  EXPECT_EQ(FontCreate(0, 1001, 1, 1, 1, 1), 0);
  EXPECT_EQ(FontCreate(0, 16, 1, 1, kNaN, 1), 0);
  EXPECT_EQ(FontCreate(0, 16, 1, 1, 1, -1), 0);
  EXPECT_EQ(FontCreate(3, 16, 1, 1, 1, 1), 0);
  // The five refused calls used up no id.
  EXPECT_EQ(FontCreate(0, 14, 1, 1, 1, 1), font_ + 1);  // ids go on from the last good one
  EngineSet(1, 0);
  EngineSet(2, 20000);
  EngineSet(3, 2);
  EngineSet(9, 1);
  // A good value still takes effect after the refused ones and is read back as 800; the height
  // stays 768 because 20000 was ignored.
  EngineSet(1, 800);
  EXPECT_EQ(EngineGet(100), 800);
  EXPECT_EQ(EngineGet(101), 768);
  // The full log in call order. The NaN and the negative argument give the same line, since only
  // resource and size are named, and the accepted font and setting add none.
  EXPECT_EQ(Engine::Headless::log(), (std::vector<std::string>{
                                         "engine: no font from resource 0 at size 0",
                                         "engine: no font from resource 0 at size 1001",
                                         "engine: no font from resource 0 at size 16",
                                         "engine: no font from resource 0 at size 16",
                                         "engine: no font resource 3",
                                         "engine: setting 1 = 0 ignored",
                                         "engine: setting 2 = 20000 ignored",
                                         "engine: setting 3 = 2 ignored",
                                         "engine: setting 9 = 1 ignored",
                                     }));
}

}  // namespace

#include "shell/event_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "shell/fonts.hpp"

namespace {

// The headless metric: a size-16 font is 8 pixels per code point, so 800 pixels hold 100.
class EventLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Headless::start_fresh();
    font_table().clear();
    create_font_table();  // the log wraps with the default font
    font = ::font(kDefaultFont).id;
  }
  int32_t font = 0;
};

using Lines = std::vector<std::string>;

TEST_F(EventLogTest, WrapsGreedilyAtSpacesMeasuringTheLeadingSpace) {
  const std::string w99(99, 'a');
  const std::string w100(100, 'b');
  struct Case {
    std::string text;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"", {""}},
      {"one", {"one"}},
      {" one", {"one"}},
      {"one ", {"one"}},
      {"one  two", {"one  two"}},
      {w99, {w99}},        // " " + 99 letters is exactly 800 pixels: it fits
      {w100, {"", w100}},  // one pixel more: an empty line first, then the word alone
      {w99 + " c", {w99, "c"}},
      {"c " + w100 + " d", {"c", w100, "d"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap_text(c.text, font, 800.0f), c.lines) << c.text;
}

TEST_F(EventLogTest, AddKeepsTheNewestSixLinesAndLogsEachMessageOnceWhole) {
  Log log;
  for (const char* t : {"a", "b", "c", "d", "e", "f", "g"}) Log::add(log, t);
  EXPECT_EQ(*log.lines, (Lines{"b", "c", "d", "e", "f", "g"}));

  const std::string long_text = std::string(99, 'x') + " " + std::string(99, 'y') + " z";
  Log::add(log, long_text);
  EXPECT_EQ(*log.lines, (Lines{"e", "f", "g", std::string(99, 'x'), std::string(99, 'y'), "z"}));
  EXPECT_EQ(Engine::Headless::log().back(), long_text);
}

}  // namespace

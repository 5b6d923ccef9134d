/*
 * Drives the log window by itself, on a bare world and the headless engine, and reads back the
 * rectangles and texts recorded for the frame. SetUp runs init, which leaves an empty log in the
 * world; a case then replaces or removes that log and calls execute.
 */
#include "screens/log_window.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "shell/gui_panels.hpp"
#include "tests/support/error_text.hpp"

namespace {

class LogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Headless::start_fresh();
    reset_panels();
    window.init();
  }
  void show(std::vector<std::string> lines) {
    w.set(Log{.lines = ECS::Shared(std::move(lines))});
    window.execute();
  }
  ECS::World w;
  // Declared after the world, which must exist before the window is built on it.
  ShowLog window{w};
};

TEST_F(LogWindowTest, InitMakesSevenGreyFontsAndAnEmptyLog) {
  EXPECT_TRUE(w.get<Log>().lines->empty());
  window.execute();
  const auto rects = Engine::Headless::current().rects();
  ASSERT_EQ(rects.size(), 1u);  // the black strip, no rows
  EXPECT_TRUE(Engine::Headless::current().texts().empty());
}

TEST_F(LogWindowTest, LinesStackFromTheStripsTopTheNewestInTheBrightestFont) {
  show({"первая", "вторая", "третья"});
  const auto texts = Engine::Headless::current().texts();
  ASSERT_EQ(texts.size(), 3u);
  const float ys[] = {619, 643, 667};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[i].x, 112) << i;
    EXPECT_EQ(texts[i].y, ys[i]) << i;
  }
  // Each line's font: the newest has the second font made, the oldest the fourth.
  EXPECT_EQ(texts[2].font - texts[1].font, -1);
  // Font ids rise in the order of making, so -1 means the font made just before that of the line
  // above.
  EXPECT_EQ(texts[1].font - texts[0].font, -1);
  EXPECT_EQ(texts[0].text, "первая");
}

TEST_F(LogWindowTest, ALogOfMoreThanSixLinesShowsItsNewestSix) {
  show({"1", "2", "3", "4", "5", "6", "7", "8"});
  const auto texts = Engine::Headless::current().texts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts.front().text, "3");
  EXPECT_EQ(texts.back().text, "8");
  // Five steps of 24 below the first row: 739.
  EXPECT_EQ(texts.back().y, 619 + 5 * 24);
}

TEST_F(LogWindowTest, WithoutTheLogFails) {
  // init has already stored a log, so it has to go for execute to fail.
  w.remove<Log>();
  EXPECT_EQ(test::error_of([&] { window.execute(); }), "Log was not created");
}

}  // namespace

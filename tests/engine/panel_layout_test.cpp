#include "engine/panel_layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"

namespace {

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Headless::start_fresh(); }

  static Engine::PanelRect last() {
    return {GetGUICoord(0), GetGUICoord(1), GetGUICoord(2), GetGUICoord(3)};
  }
};

struct Placement {
  int32_t id, parent;
  float x, y, w, h;
  int32_t h_anchor, v_anchor;
  float want_x, want_y;
};

TEST_F(PanelTest, PlacesPanelsOfTheScreensByTheirAnchors) {
  ASSERT_EQ(EngineGet(100), 1024);
  ASSERT_EQ(EngineGet(101), 768);
  const Placement cases[] = {
      {1, 0, -12, -50, 900, 500, 2, 2, 50, 84},  // a camp window's frame
      {2, 1, 5, 5, 80, 75, 3, 1, 865, 89},       // its back button
      {3, 0, 0, 5, 800, 144, 2, 3, 112, 619},    // the event log strip
      {4, 3, 0, 0, 800, 24, 0, 4, 112, 619},     // six rows stacking down in it
      {5, 3, 0, 0, 800, 24, 0, 4, 112, 643},
      {6, 3, 0, 0, 800, 24, 0, 4, 112, 667},
      {7, 3, 0, 0, 800, 24, 0, 4, 112, 691},
      {8, 3, 0, 0, 800, 24, 0, 4, 112, 715},
      {9, 3, 0, 0, 800, 24, 0, 4, 112, 739},
      {10, 0, 0, 180, 400, 40, 2, 3, 312, 548},   // "next year"
      {11, 0, 0, 180, 300, 40, 1, 3, 0, 548},     // the attack countdown
      {12, 0, 0, -50, 474, 456, 2, 2, 275, 106},  // the equipment screen
  };
  for (const auto& c : cases) {
    Panel(c.id, c.parent, c.x, c.y, c.w, c.h, c.h_anchor, c.v_anchor);
    EXPECT_EQ(last(), (Engine::PanelRect{c.want_x, c.want_y, c.w, c.h})) << "panel " << c.id;
  }
  ASSERT_EQ(Engine::Headless::current().panels.size(), std::size(cases));
  EXPECT_EQ(Engine::Headless::current().panels[4].parent, 3);
}

TEST_F(PanelTest, AfterPreviousFollowsTheLastPanelOfTheSameParentOnly) {
  Panel(1, 0, 100, 200, 300, 200, 0, 0);
  Panel(2, 1, 0, 2, 300, 48, 0, 4);  // first row: at the parent's start plus the offset
  EXPECT_EQ(last(), (Engine::PanelRect{100, 202, 300, 48}));
  Panel(3, 2, 2, 0, 32, 32, 4, 2);  // icons left to right, centred in the row
  EXPECT_EQ(last(), (Engine::PanelRect{102, 210, 32, 32}));
  Panel(4, 2, 2, 0, 32, 32, 4, 2);
  EXPECT_EQ(last(), (Engine::PanelRect{136, 210, 32, 32}));
  Panel(5, 1, 0, 2, 300, 48, 0, 4);  // the next row goes below the row, not the icons
  EXPECT_EQ(last(), (Engine::PanelRect{100, 252, 300, 48}));
}

TEST_F(PanelTest, ForgetsPanelsAtTheNextFrame) {
  Panel(1, 0, 100, 100, 50, 50, 0, 0);
  Panel(2, 0, 0, 0, 50, 50, 0, 4);
  EXPECT_EQ(GetGUICoord(1), 150);
  EngineProcess();
  EXPECT_EQ(last(), (Engine::PanelRect{}));
  Panel(2, 1, 5, 5, 10, 10, 0, 0);  // panel 1 was last frame's: the window is the parent
  EXPECT_EQ(last(), (Engine::PanelRect{5, 5, 10, 10}));
  Panel(3, 0, 0, 0, 10, 10, 0, 4);  // last frame's panels are no previous ones either
  EXPECT_EQ(GetGUICoord(1), 0);
  EXPECT_EQ(Engine::Headless::previous().panels.size(), 2u);
}

TEST_F(PanelTest, BadValuesGiveAFiniteRect) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Panel(1, 0, nan, inf, -5, nan, 2, 2);
  EXPECT_EQ(last(), (Engine::PanelRect{512, 384, 0, 0}));
  Panel(2, 1, 0, 0, 10, 10, 99, -7);  // unknown anchors count as 0
  EXPECT_EQ(last(), (Engine::PanelRect{512, 384, 10, 10}));
  Panel(3, 0, 3e38f, 0, 3e38f, 10, 0, 0);  // the sum overflows a float
  EXPECT_TRUE(std::isfinite(GetGUICoord(0)));
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(std::isnan(GetGUICoord(k))) << k;
  EXPECT_EQ(GetGUICoord(6), 0);
  EXPECT_EQ(GetGUICoord(-1), 0);
}

struct MouseCase {
  float mouse, start, size, want;
};

TEST(RelativePosition, IsZeroToOneFromEdgeToEdgeAndNeverNaN) {
  const MouseCase cases[] = {
      {100, 100, 50, 0},     {150, 100, 50, 1}, {125, 100, 50, 0.5f}, {99, 100, 50, -0.02f},
      {0.3f, 0.1f, 0.2f, 1}, {10, 10, 0, 0},    {11, 10, 0, -1},      {9, 10, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Engine::relative_position(c.mouse, c.start, c.size), c.want)
        << c.mouse << " in " << c.start << "+" << c.size;
  }
}

TEST_F(PanelTest, MousePositionIsRelativeToTheLastPanel) {
  Engine::set_input_script(Engine::parse_input_script("1 move 865 164"));
  EngineProcess();
  Panel(1, 0, -12, -50, 900, 500, 2, 2);
  Panel(2, 1, 5, 5, 80, 75, 3, 1);  // (865, 89) 80 x 75: the mouse is on its left bottom corner
  EXPECT_EQ(GetGUICoord(4), 0);
  EXPECT_EQ(GetGUICoord(5), 1);
}

}  // namespace

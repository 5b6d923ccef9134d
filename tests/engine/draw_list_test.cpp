/*
 * Tests the headless engine's record of draw calls: the free drawing functions append to the
 * current frame, EngineProcess turns it into the previous one, and layered() sorts it for display.
 * Layer and camera are settings that later calls pick up.
 */
#include "engine/draw_list.hpp"

#include <gtest/gtest.h>

#include <variant>

#include "engine/engine.hpp"
#include "engine/headless.hpp"

namespace {

// The recorder is reached through static calls and shared between tests, so each one starts it
// afresh.
class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Headless::start_fresh(); }
};

// Works for rectangles only: std::get throws on another kind of call. The tests use x as a label
// for the call.
float x_of(const Engine::DrawCall* call) { return std::get<Engine::RectCall>(*call).x; }

TEST_F(DrawListTest, DrawsByLayerKeepingCallOrderWithinALayer) {
  SetLayer(1);
  Rect(1, 0, 1, 1, true, 0, 0, 0, 0, 0);
  SetLayer(102);  // a tooltip drawn early lands above what comes later on layer 1
  Rect(2, 0, 1, 1, true, 0, 0, 0, 0, 0);
  SetLayer(1);
  Rect(3, 0, 1, 1, true, 0, 0, 0, 0, 0);
  SetLayer(-5);
  Rect(4, 0, 1, 1, true, 0, 0, 0, 0, 0);
  SetLayer(1);
  Rect(5, 0, 1, 1, true, 0, 0, 0, 0, 0);
  const auto layered = Engine::Headless::current().layered();
  ASSERT_EQ(layered.size(), 5u);
  std::vector<float> order;
  for (const auto* c : layered) order.push_back(x_of(c));
  // Layer -5 holds 4, layer 1 holds 1, 3 and 5 in call order, and layer 102 holds 2.
  EXPECT_EQ(order, (std::vector<float>{4, 1, 3, 5, 2}));
}

TEST_F(DrawListTest, RecordsEachFrameApartWithItsCalls) {
  SetLayer(7);
  Sprite(1, 512, 384, 1, 1, 0, 0xFFFFFFFF);
  DrawTiled(4, 8, 150, 60, 0.48f, 0.48f, 0, 0x808080FF);
  Line(0, 1, 2, 3, 0x00FF00FF, 0xFF0000FF);
  // From x 10 with width -4 the record becomes x 6, width 4.
  Rect(10, 20, -4, 5, false, 1, 2, 3, 4, 0);
  EXPECT_EQ(Engine::Headless::current().number, 0);
  EngineProcess();
  EXPECT_TRUE(Engine::Headless::current().calls.empty());
  EXPECT_EQ(Engine::Headless::current().number, 1);
  const auto& shown = Engine::Headless::previous();
  EXPECT_EQ(shown.sprites(),
            (std::vector<Engine::SpriteCall>{{7, 1, 512, 384, 1, 1, 0, 0xFFFFFFFF}}));
  EXPECT_EQ(shown.tiles(),
            (std::vector<Engine::TileCall>{{7, 4, 8, 150, 60, 0.48f, 0.48f, 0, 0x808080FF}}));
  EXPECT_EQ(shown.lines(),
            (std::vector<Engine::LineCall>{{7, 0, 1, 2, 3, 0x00FF00FF, 0xFF0000FF}}));
  // A negative width spans to the left.
  EXPECT_EQ(shown.rects(), (std::vector<Engine::RectCall>{{7, 6, 20, 4, 5, false, {1, 2, 3, 4}}}));
  Sprite(0, 1, 1, 1, 1, 0, 0xFFFFFFFF);
  EXPECT_EQ(Engine::Headless::current().sprites().at(0).layer, 7);  // the layer stays set
}

TEST_F(DrawListTest, CameraMovesAndScalesSpritesAndTilesOnly) {
  Camera(100, 50, 2, 2, 0);
  Sprite(0, 110, 60, 1, -1, 0, 0xFFFFFFFF);
  DrawTiled(0, 0, 100, 50, 1, 1, 0, 0xFFFFFFFF);
  Rect(110, 60, 1, 1, true, 0, 0, 0, 0, 0);
  Camera(0, 0, std::numeric_limits<float>::quiet_NaN(), 1, 0);  // ignored
  Sprite(0, 100, 50, 1, 1, 90, 0xFFFFFFFF);
  const auto& f = Engine::Headless::current();
  // (110 - 100) * 2 = 20 and (60 - 50) * 2 = 20; the scales 1 and -1 double as well, keeping the
  // flip.
  EXPECT_EQ(f.sprites().at(0), (Engine::SpriteCall{0, 0, 20, 20, 2, -2, 0, 0xFFFFFFFF}));
  EXPECT_EQ(f.tiles().at(0).x, 0);
  EXPECT_EQ(f.rects().at(0).x, 110);
  // 100 - 100 = 0, so the camera set before the NaN call is still in force.
  EXPECT_EQ(f.sprites().at(1).x, 0);
  EXPECT_EQ(f.sprites().at(1).angle, 90);
}

}  // namespace

/*
 * Checks how loot on the map becomes a sprite, using the calls recorded by the headless engine,
 * and that drawing fails when the map's screen placement is absent.
 */
#include "combat/map_view.hpp"

#include <gtest/gtest.h>

#include "ecs/world.hpp"
#include "engine/draw_list.hpp"
#include "engine/headless.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::World;

struct MapView : ::testing::Test {
  World w;
  ECS::Entity unit = w.new_entity();
};

TEST_F(MapView, LootIsDrawnCentredOnItsCellAtTheCellsScale) {
  Engine::Headless::start_fresh();
  w.set(Combat::MapCoords{
      .left = 100, .top = 40, .width_px = 500, .height_px = 500, .cell_size = 50});
  unit.add(Combat::Loot{.x = 2, .y = 3});
  ECS::Systems tree(w);
  tree.add<Combat::RenderLoot>();
  tree.init();
  tree.execute();
  const auto sprites = Engine::Headless::current().all<Engine::SpriteCall>();
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].picture, 2);
  // The sprite is placed by its centre, half a cell past the corner: 100 + 2 * 50 + 25 = 225
  // across and 40 + 3 * 50 + 25 = 215 down.
  EXPECT_FLOAT_EQ(sprites[0].x, 225.0f);
  EXPECT_FLOAT_EQ(sprites[0].y, 215.0f);
  EXPECT_FLOAT_EQ(sprites[0].scale_x, 0.5f);
  EXPECT_FLOAT_EQ(sprites[0].scale_y, 0.5f);
  EXPECT_FLOAT_EQ(sprites[0].angle, 0.0f);
  EXPECT_EQ(sprites[0].colour, 0xFFFFFFFFu);
}

// The loot's cell alone gives no screen position, so the error must name the missing component.
TEST_F(MapView, LootWithoutMapCoordsFails) {
  unit.add(Combat::Loot{});
  EXPECT_EQ(test::error_of([&] { Combat::RenderLoot(w).process(unit); }),
            "Combat::MapCoords was not created");
}

}  // namespace

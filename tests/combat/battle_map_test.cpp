#include "combat/battle_map.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/combat/battle_start_fixture.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using Rows = std::vector<std::string>;

// One draw per cell, row by row: cell (x, y) is draw y * n + x, so (1, 2) and (2, 1) differ.
TEST(GenerateMapTest, DrawsEachCellRowByRow) {
  test::BattleDraws d;
  d.map({"#..", "...", ".#."});
  const test::ScriptedRandom scripted(d.outputs());
  const test::DrawCounter counter;
  const Combat::MapData map = Combat::generate_map(3);
  EXPECT_EQ(counter.draws(), 18u);
  EXPECT_EQ(map.width, 3);
  EXPECT_EQ(map.height, 3);
  EXPECT_TRUE(map.blocked->at(1, 2));
  EXPECT_FALSE(map.blocked->at(2, 1));
  EXPECT_EQ(test::obstacle_rows(map), (Rows{"#..", "...", ".#."}));
  EXPECT_EQ(test::picture_rows(map), (Rows{"100", "000", "010"}));
  EXPECT_EQ(test::exit_rows(map), (Rows{"...", "...", "..."}));
  for (const auto* grid : {&*map.units, &*map.loot}) EXPECT_EQ(*grid, ECS::EntityGrid(3, 3));
  EXPECT_EQ(*map.attacked, ECS::BoolGrid(3, 3));
}

// A cell holds an obstacle when 1/n is above the draw: a map of one cell has one unless the
// draw is exactly 1.
TEST(GenerateMapTest, SingleCellIsAnObstacleUnlessTheDrawIsOne) {
  for (const bool one : {false, true}) {
    test::BattleDraws d;
    one ? d.float1() : d.float0();
    const test::ScriptedRandom scripted(d.outputs());
    const Combat::MapData map = Combat::generate_map(1);
    EXPECT_EQ(static_cast<bool>(map.blocked->at(0, 0)), !one);
    EXPECT_EQ(map.terrain->at(0, 0), one ? 0 : 1);
    EXPECT_EQ(scripted.remaining(), 0u);
  }
}

// Every grid is n x n and each cell an obstacle with probability 1/n.
TEST(GenerateMapTest, SeededMapsHaveAboutOneObstaclePerRow) {
  test::seed_random(77, 3);
  int obstacles = 0;
  for (int i = 0; i < 50; ++i) {
    const Combat::MapData map = Combat::generate_map(20);
    for (const auto* grid : {&*map.blocked, &*map.attacked, &*map.exits}) {
      EXPECT_EQ(grid->cell_count(), 400);
    }
    EXPECT_EQ(map.units->size(), (ECS::v2i{20, 20}));
    EXPECT_EQ(map.loot->size(), (ECS::v2i{20, 20}));
    EXPECT_EQ(map.terrain->size(), (ECS::v2i{20, 20}));
    for (int32_t y = 0; y < 20; ++y) {
      for (int32_t x = 0; x < 20; ++x) {
        obstacles += map.blocked->at(x, y) ? 1 : 0;
        EXPECT_EQ(map.terrain->at(x, y), map.blocked->at(x, y) ? 1 : 0);
      }
    }
  }
  EXPECT_GT(obstacles, 800);  // 1000 expected over the 50 maps
  EXPECT_LT(obstacles, 1200);
}

}  // namespace

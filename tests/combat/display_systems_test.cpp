/*
 * Checks three kinds of battle system: the ones that clear a map grid, the one that draws loot,
 * and the one that turns a postponed end of turn into a real one. Each test gets a fresh world
 * holding one entity, and either calls a system directly or runs it in a small system tree.
 * Drawing is judged by the sprite calls the headless engine recorded.
 */
#include "combat/display_systems.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "combat/turn_systems.hpp"
#include "ecs/world.hpp"
#include "engine/draw_list.hpp"
#include "engine/headless.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::World;

struct MapFixture : ::testing::Test {
  World w;
  ECS::Entity unit = w.new_entity();
};

TEST_F(MapFixture, CacheClearsEmptyTheirGridInPlace) {
  w.set(Combat::MapData::blank(3));
  // This copy shares its grids with the world's map, so the writes below reach the cells the
  // clears must empty.
  const Combat::MapData map = w.get<Combat::MapData>();
  map.units->at(1, 2) = unit;
  map.loot->at(0, 0) = unit;
  map.attacked->at(2, 1) = true;
  map.blocked->at(1, 1) = true;

  Combat::CacheUnits(w).preprocess();
  Combat::CacheLoot(w).preprocess();
  Combat::CacheAttacks(w).preprocess();

  const Combat::MapData& stored = w.get<Combat::MapData>();
  EXPECT_TRUE(stored.units.shares_with(map.units));
  EXPECT_EQ(*stored.units, ECS::EntityGrid(3, 3));
  EXPECT_EQ(*stored.loot, ECS::EntityGrid(3, 3));
  EXPECT_EQ(*stored.attacked, ECS::BoolGrid(3, 3));
  EXPECT_TRUE(stored.blocked->at(1, 1));  // the other grids stay
}

// With no map set, each clear must return without throwing and without creating one.
TEST_F(MapFixture, CacheClearsWithoutAMapDoNothing) {
  EXPECT_NO_THROW(Combat::CacheUnits(w).preprocess());
  EXPECT_NO_THROW(Combat::CacheLoot(w).preprocess());
  EXPECT_NO_THROW(Combat::CacheAttacks(w).preprocess());
  EXPECT_FALSE(w.has<Combat::MapData>());
}

TEST_F(MapFixture, LootIsDrawnCentredOnItsCellAtTheCellsScale) {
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
  // Cell centres: x = 100 + (2 + 0.5) * 50 = 225, y = 40 + (3 + 0.5) * 50 = 215.
  EXPECT_FLOAT_EQ(sprites[0].x, 225.0f);
  EXPECT_FLOAT_EQ(sprites[0].y, 215.0f);
  EXPECT_FLOAT_EQ(sprites[0].scale_x, 0.5f);
  EXPECT_FLOAT_EQ(sprites[0].scale_y, 0.5f);
  EXPECT_FLOAT_EQ(sprites[0].angle, 0.0f);
  EXPECT_EQ(sprites[0].colour, 0xFFFFFFFFu);
}

TEST_F(MapFixture, LootWithoutMapCoordsFails) {
  unit.add(Combat::Loot{});
  EXPECT_EQ(test::error_of([&] { Combat::RenderLoot(w).process(unit); }),
            "Combat::MapCoords was not created");
}

// A postponed end of turn becomes an end of turn on the same entity, which lives on to the
// end of the frame once its postponement is removed.
TEST_F(MapFixture, DeferredEndTurnBecomesAnEndTurnOnTheSameEntity) {
  ECS::Systems tree(w);
  tree.add<Combat::ProcessDeferredEndTurn>();
  // Added after the conversion, which needs the postponement still in place to find the entity.
  tree.add(ECS::RemoveAllOf::of<Combat::DeferredEndTurn>(w));
  tree.init();
  // Stays outside the tree, so the EndTurn is still there to check after the run.
  ECS::RemoveAllOf end_turns(w, Combat::EndTurn::kKindIndex);
  const ECS::Entity e = w.new_entity().add(Combat::DeferredEndTurn{});
  tree.execute();
  EXPECT_FALSE(e.has<Combat::DeferredEndTurn>());
  EXPECT_TRUE(e.has<Combat::EndTurn>());
}

}  // namespace

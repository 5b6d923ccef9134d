/*
 * Checks that preparing the unit, loot and attack caches empties the matching map grid, keeps the
 * obstacles, and does nothing when there is no map.
 */
#include "combat/map_caches.hpp"

#include <gtest/gtest.h>

#include "ecs/world.hpp"

namespace {

using ECS::World;

struct MapCaches : ::testing::Test {
  World w;
  ECS::Entity unit = w.new_entity();
};

TEST_F(MapCaches, CacheClearsEmptyTheirGridInPlace) {
  w.set(Combat::MapData::blank(3));
  // A copy of the map still refers to the same grids, so marks made through it are seen by the
  // clears.
  const Combat::MapData map = w.get<Combat::MapData>();
  map.units->at(1, 2) = unit;
  map.loot->at(0, 0) = unit;
  map.attacked->at(2, 1) = true;
  map.blocked->at(1, 1) = true;

  Combat::CacheUnits(w).preprocess();
  Combat::CacheLoot(w).preprocess();
  Combat::CacheAttacks(w).preprocess();

  const Combat::MapData& stored = w.get<Combat::MapData>();
  // Still sharing storage with the earlier copy shows the grid was emptied, not replaced by a new
  // one.
  EXPECT_TRUE(stored.units.shares_with(map.units));
  EXPECT_EQ(*stored.units, ECS::EntityGrid(3, 3));
  EXPECT_EQ(*stored.loot, ECS::EntityGrid(3, 3));
  EXPECT_EQ(*stored.attacked, ECS::BoolGrid(3, 3));
  EXPECT_TRUE(stored.blocked->at(1, 1));  // the other grids stay
}

TEST_F(MapCaches, CacheClearsWithoutAMapDoNothing) {
  EXPECT_NO_THROW(Combat::CacheUnits(w).preprocess());
  EXPECT_NO_THROW(Combat::CacheLoot(w).preprocess());
  EXPECT_NO_THROW(Combat::CacheAttacks(w).preprocess());
  EXPECT_FALSE(w.has<Combat::MapData>());
}

}  // namespace

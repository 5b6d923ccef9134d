/*
 * Covers singleton components, of which a world holds at most one value per kind, reached through
 * the world or through any of its entities. The tests follow that value from absent to set,
 * replaced and removed, and check that entity counters, entity texts and entity walks take no
 * notice of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ecs/errors.hpp"
#include "ecs/world.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::Entity;
using ECS::World;

using test::error_of;

CameraPosition camera_at(double x) {
  CameraPosition c{};
  c.x = x;
  return c;
}

TEST(SingletonPool, AbsentSingletonFailsWithTheTextOfEachForm) {
  World w;
  Entity e = w.new_entity();
  // The world forms and the entity form word the same absence differently; the try_get forms below
  // return null instead of throwing.
  EXPECT_EQ(error_of([&] { w.get<CameraPosition>(); }), "CameraPosition was not created");
  EXPECT_EQ(error_of([&] { w.get_ptr<CameraPosition>(); }), "CameraPosition was not created");
  EXPECT_EQ(error_of([&] { e.get<CameraPosition>(); }),
            "CameraPosition not present on entity Entity{0}[]");
  EXPECT_EQ(error_of([&] { w.remove<GameWon>(); }),
            "can't remove singleton ECS::SingletonPool(GameWon)");
  EXPECT_EQ(error_of([&] { e.remove<GameWon>(); }),
            "can't remove singleton ECS::SingletonPool(GameWon)");
  EXPECT_EQ(w.try_get<CameraPosition>(), nullptr);
  EXPECT_EQ(e.try_get<CameraPosition>(), nullptr);
}

TEST(SingletonPool, EveryFormReachesTheOneValueAndNoCounterMoves) {
  World w;
  Entity a = w.new_entity();
  Entity b = w.new_entity();
  a.add(camera_at(1));
  b.add(camera_at(2));  // a second add replaces, it does not fail
  EXPECT_EQ(w.get<CameraPosition>().x, 2);
  EXPECT_EQ(a.get<CameraPosition>().x, 2);
  EXPECT_EQ(w.counter(a.id), 1);
  EXPECT_EQ(w.counter(b.id), 1);
  EXPECT_EQ(a.to_string(), "Entity{0}[]");

  Entity never = w.new_entity();
  EXPECT_TRUE(never.has<CameraPosition>());
  // The address is kept across set to show that the value is overwritten in place, so pointers to
  // it stay good while it is replaced.
  const CameraPosition* stored = &w.get<CameraPosition>();
  w.set(camera_at(3));
  EXPECT_EQ(stored, &w.get<CameraPosition>());  // the value never moves
  EXPECT_EQ(stored->x, 3);
  w.get_ptr<CameraPosition>()->x = 4;
  EXPECT_EQ(never.get<CameraPosition>().x, 4);

  never.remove<CameraPosition>();  // through any entity
  EXPECT_FALSE(w.has<CameraPosition>());
  EXPECT_FALSE(a.has<CameraPosition>());
  EXPECT_EQ(error_of([&] { w.get<CameraPosition>(); }), "CameraPosition was not created");
  // Removing a normal component could have freed the entity; removing a singleton leaves its
  // counter at 1.
  EXPECT_EQ(w.counter(never.id), 1);
}

TEST(SingletonPool, YieldsNoEntitiesWhetherPresentOrNot) {
  World w;
  ECS::BasePool& pool = w.pool_for(GameWon::kKindIndex);
  // Absent has to come first, since the value set in the second round stays in the world.
  for (bool present : {false, true}) {
    if (present) w.set(GameWon{});
    int visits = 0;
    pool.each_entity([&](Entity) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(pool.entities().empty());
    EXPECT_FALSE(pool.first_entity().has_value());
    // is_empty speaks of entities, not of the value: it stays true while count is 1.
    EXPECT_TRUE(pool.is_empty());
    EXPECT_EQ(pool.count(), present ? 1 : 0);
    EXPECT_EQ(pool.has(12345), present);
  }
}

}  // namespace

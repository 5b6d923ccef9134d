/*
 * Exercises the calls that choose a component kind at run time, from a ComponentValue or a kind
 * index, and reads the outcome back through typed access, error texts and the entity's counter.
 * That counter links the tests: a live entity without components stands at 1, each normal
 * component adds one, and a freed entity reads 0. Singletons belong to the world, so they leave it
 * alone.
 */
#include "ecs/runtime_kind.hpp"

#include <gtest/gtest.h>

#include <string>

#include "ecs/errors.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::ComponentValue;
using ECS::Entity;
using ECS::World;

using test::error_of;

TEST(RuntimeKind, AValueCarriesItsKindIndex) {
  EXPECT_EQ(ECS::kind_of(ComponentValue{RenderSprite{}}), 0);
  // 0 and 122 are the two ends of the index range; pool_for refuses 123.
  EXPECT_EQ(ECS::kind_of(ComponentValue{QuitEvent{}}), 122);
  EXPECT_EQ(ECS::kind_of(ComponentValue{ResearchLocked{}}), ResearchLocked::kKindIndex);
}

TEST(RuntimeKind, AddValueOfASingletonSetsTheWorldsValueAndNeverFails) {
  World w;
  Entity e = w.new_entity();
  CameraPosition c{};
  c.x = 5;
  ECS::add_value(e, c);
  c.x = 6;
  ECS::add_value(e, c);
  EXPECT_EQ(w.get<CameraPosition>().x, 6);
  // Still 1 after two adds: neither counted as a component of e.
  EXPECT_EQ(w.counter(e.id), 1);
}

TEST(RuntimeKind, AddValueOfANormalKindHasTheTypedAddsChecks) {
  World w;
  Entity e = w.new_entity();
  ECS::add_value(e, Combat::Wolf{});
  EXPECT_EQ(w.counter(e.id), 2);
  // The text lists the entity's kinds, so it also shows that the refused add left the first Wolf
  // in place.
  EXPECT_EQ(error_of([&] { ECS::add_value(e, Combat::Wolf{}); }),
            "Combat::Wolf already added to Entity{0}[Combat::Wolf,]");
  // This kind has no remover marked in this world, and set_value makes the same check as
  // add_value.
  EXPECT_EQ(error_of([&] { ECS::add_value(e, ResearchPossible{}); }),
            "ResearchPossible is created but never deleted");
  EXPECT_EQ(error_of([&] { ECS::set_value(e, ResearchPossible{}); }),
            "ResearchPossible is created but never deleted");
}

TEST(RuntimeKind, SetValueReplacesOrAdds) {
  World w;
  Entity e = w.new_entity();
  ECS::set_value(e, RenderPosition{1, 2});
  EXPECT_EQ(w.counter(e.id), 2);
  ECS::set_value(e, RenderPosition{3, 4});
  EXPECT_EQ(w.counter(e.id), 2);
  EXPECT_EQ(e.get<RenderPosition>(), (RenderPosition{3, 4}));
}

TEST(RuntimeKind, RemoveKindGoesToTheRightPool) {
  World w;
  Entity e = w.new_entity();
  e.add(QuitEvent{});
  // The message names the pool that was reached, which proves the index led to Wolf's pool and not
  // to QuitEvent's.
  EXPECT_EQ(error_of([&] { ECS::remove_kind(e, Combat::Wolf::kKindIndex); }),
            "can't remove component ECS::NormalPool(Combat::Wolf) from Entity{0}[QuitEvent,]");
  EXPECT_EQ(error_of([&] { ECS::remove_kind(e, GameWon::kKindIndex); }),
            "can't remove singleton ECS::SingletonPool(GameWon)");
  w.set(GameWon{});
  Entity other = w.new_entity();
  ECS::remove_kind(other, GameWon::kKindIndex);  // whatever entity is given
  EXPECT_FALSE(w.has<GameWon>());
  ECS::remove_kind(e, QuitEvent::kKindIndex);
  EXPECT_EQ(w.counter(e.id), 0);  // freed with its last component
}

TEST(RuntimeKind, HasKindCountsAPresentSingletonForEveryEntity) {
  World w;
  Entity e = w.new_entity();
  e.add(Combat::Wolf{});
  EXPECT_TRUE(ECS::has_kind(e, Combat::Wolf::kKindIndex));
  EXPECT_FALSE(ECS::has_kind(e, Combat::Flying::kKindIndex));
  EXPECT_FALSE(ECS::has_kind(e, GameWon::kKindIndex));
  w.set(GameWon{});
  // Id 77 was not handed out here; for a singleton the entity's id plays no part in the answer.
  EXPECT_TRUE(ECS::has_kind(Entity{77, &w}, GameWon::kKindIndex));
}

TEST(RuntimeKind, AListOfValuesIsAddedInOrderAndAFailureKeepsWhatCameBefore) {
  World w;
  Entity e = w.new_entity();
  // An array: a vector would copy the values, which compiles the copy of every kind.
  const ComponentValue values[] = {ResearchLocked{}, ResearchEvil{}, ResearchLocked{}};
  std::string error;
  try {
    // The third value repeats the first and throws. Nothing is rolled back, so the counter ends at
    // 1 + 2 = 3.
    for (const ComponentValue& v : values) ECS::add_value(e, v);
  } catch (const ECS::Error& ex) {
    error = ex.what();
  }
  EXPECT_EQ(error, "ResearchLocked already added to Entity{0}[ResearchLocked,ResearchEvil,]");
  EXPECT_TRUE(e.has<ResearchLocked>());
  EXPECT_TRUE(e.has<ResearchEvil>());
  EXPECT_EQ(w.counter(e.id), 3);
}

}  // namespace

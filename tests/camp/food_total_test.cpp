#include <gtest/gtest.h>

#include "camp/new_game_systems.hpp"
#include "ecs/world.hpp"
#include "tests/support/error_text.hpp"

namespace {

using Management::ReserveKind;

TEST(CountFood, TotalStartsFromTheFreeFoodEachFrame) {
  ECS::World w;
  Management::Reserves reserves;
  reserves.values->set(ReserveKind::free_food, 12);
  reserves.values->set(ReserveKind::total_food, 40);
  reserves.values->set(ReserveKind::patience, 5);
  w.set(reserves);
  Management::CountFood(w).preprocess();
  const auto& values = *w.get<Management::Reserves>().values;
  EXPECT_EQ(values.get(ReserveKind::total_food), 12);
  EXPECT_EQ(values.get(ReserveKind::free_food), 12);
  EXPECT_EQ(values.get(ReserveKind::patience), 5);
}

TEST(CountFood, WithoutReservesFails) {
  ECS::World w;
  EXPECT_EQ(test::error_of([&] { Management::CountFood(w).preprocess(); }),
            "Management::Reserves was not created");
}

}  // namespace

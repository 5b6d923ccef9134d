/*
 * Checks the frame's food total by driving the counting system by hand. `preprocess` restarts the
 * total from the free food, then `process` adds one kind's food value times its stored count. The
 * order is binding, since `process` adds to whatever total it finds. Both steps work on components
 * set on the world itself, and a missing one is reported as an error that names it.
 */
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
  // No store is set here: `preprocess` needs only the reserves. The old total of 40 is replaced by
  // 12, not raised to 52.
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

TEST(CountFood, AddsTheFoodOfEveryStoredKind) {
  ECS::World w;
  Management::Reserves reserves;
  reserves.values->set(ReserveKind::free_food, 4);
  w.set(reserves);
  w.set(LootStored{});
  const ECS::Entity meat = w.new_entity().add(FoodValue{2});
  const ECS::Entity jerky = w.new_entity().add(FoodValue{3}).add(IsSafeFood{});
  w.new_entity().add(FoodValue{7});  // not in the store: counts 0
  w.get<LootStored>().stored->set(meat, 5);
  w.get<LootStored>().stored->set(jerky, 2);
  Management::CountFood system(w);
  system.preprocess();
  // Stands in for the system's own walk over the kinds that have a food value.
  w.pool<FoodValue>().each([&](ECS::Entity e) { system.process(e); });
  // Free food 4, then meat 5 * 2 and jerky 2 * 3, which makes 20; food marked safe counts like the
  // rest.
  EXPECT_EQ(w.get<Management::Reserves>().values->get(ReserveKind::total_food), 4 + 10 + 6);
  EXPECT_EQ(w.get<LootStored>().stored->size(), 2u);  // reading does not enter a kind
}

TEST(CountFood, AnOverflowingStoreIsTheGamesError) {
  ECS::World w;
  w.set(Management::Reserves{});
  w.set(LootStored{});
  // 2^16 times the 2^15 stored below is 2^31, one more than an `int32_t` holds, so it overflows
  // even with a total of 0.
  const ECS::Entity meat = w.new_entity().add(FoodValue{1 << 16});
  w.get<LootStored>().stored->set(meat, 1 << 15);
  EXPECT_EQ(test::error_of([&] { Management::CountFood(w).process(meat); }), "Arithmetic overflow");
  EXPECT_EQ(test::error_of([&] {
              ECS::World bare;
              bare.set(Management::Reserves{});
              Management::CountFood(bare).process(bare.new_entity().add(FoodValue{1}));
            }),
            "LootStored was not created");
}

}  // namespace

// Saving a world, loading the file into a fresh world and saving again.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "ecs/registry.hpp"
#include "ecs/world.hpp"
#include "save/world_file.hpp"
#include "tests/save/allocation_probe.hpp"
#include "tests/save/image_builder.hpp"
#include "tests/save/same_worlds.hpp"
#include "tests/save/sample_world.hpp"

namespace {

using ECS::Entity;
using ECS::World;

TEST(SaveRoundTrip, EveryKindWithValuesComesBackFieldByField) {
  World a;
  test::fill_every_kind(a);
  const std::vector<uint8_t> image = Save::save(a);
  EXPECT_EQ(Save::save(a), image);  // saving twice without a change

  World b;
  b.new_entity().add(FoodValue{9});  // whatever the load target held goes
  b.set(GameWon{});
  Save::load(b, image, Save::Loading::kAnyWorld);
  EXPECT_EQ(Save::save(b), image);
  test::expect_same_worlds(a, b);
}

// A store grown to 16384 slots has three sparse pages per pool. A page that held an entry
// once keeps its place in the page count without writing a pair, and a loaded pool grows
// on from its saved capacity.
TEST(SaveRoundTrip, GrownStoreKeepsPageCountsAndPoolCapacities) {
  World a;
  std::vector<Entity> e;
  for (int i = 0; i < 9000; ++i) e.push_back(a.new_entity());
  e[8999].add(FoodValue{1});
  e[100].add(FoodValue{2});
  e[8999].remove<FoodValue>();
  for (int i = 0; i < 20; ++i) e[i].add(Stackable{i + 1});
  ASSERT_EQ(a.ids().capacity, 16384);

  const std::vector<uint8_t> image = Save::save(a);
  World b;
  Save::load(b, image, Save::Loading::kAnyWorld);
  EXPECT_EQ(Save::save(b), image);
  test::expect_same_worlds(a, b);
  EXPECT_EQ(b.pool<FoodValue>().page_count(), 3u);
  EXPECT_EQ(b.pool<FoodValue>().capacity(), 16);
  EXPECT_EQ(b.pool<Stackable>().capacity(), 32);
  for (int i = 20; i < 44; ++i) (Entity{i, &b}).add(Stackable{1});
  EXPECT_EQ(b.pool<Stackable>().capacity(), 64);  // the 32nd add doubled it
  EXPECT_EQ((Entity{43, &b}.get<Stackable>().stack_size), 1);
}

// A few entities far apart, on all three pages of a grown store and in no id order, come
// back in their dense order.
TEST(SaveRoundTrip, EntitiesFarApartComeBackInTheirDenseOrder) {
  World a;
  std::vector<Entity> e;
  for (int i = 0; i < 16001; ++i) e.push_back(a.new_entity());
  for (int id : {9000, 3, 16000, 8192, 5000, 8191}) e[id].add(FoodValue{id});
  e[3].remove<FoodValue>();  // 8191 moves to the front

  const std::vector<uint8_t> image = Save::save(a);
  World b;
  Save::load(b, image, Save::Loading::kAnyWorld);
  EXPECT_EQ(Save::save(b), image);
  test::expect_same_worlds(a, b);
  std::vector<int32_t> dense;
  for (int32_t id : b.pool<FoodValue>().dense_entities()) dense.push_back(id);
  EXPECT_EQ(dense, (std::vector<int32_t>{9000, 8191, 16000, 8192, 5000}));
}

// A pool's capacity is a number kept for the next growth: a huge one in a tiny file loads,
// costs no storage, and is written back.
TEST(SaveRoundTrip, HugePoolCapacityIsKeptAsANumber) {
  test::FileImage f;
  f.issued = 1;
  f.counters = {{0, 2}};
  f.sections[test::kind::kFoodValue] =
      test::normal_section(INT32_MAX, {{0, 0}}, {0}, test::Bytes().i32(8));
  const std::vector<uint8_t> image = f.bytes().b;
  World w;
  {
    test::AllocationProbe probe;
    Save::load(w, image, Save::Loading::kAnyWorld);
    EXPECT_LT(probe.largest(), std::size_t{1} << 20);
  }
  EXPECT_EQ(w.pool<FoodValue>().capacity(), INT32_MAX);
  EXPECT_EQ(Save::save(w), image);
}

// A load takes the containers of the records' lists and tables from blocks allocated
// together, yet every loaded record holds containers of its own: a change through a copy of
// one record reaches that stored record and no other, beside it in a block or across the
// blocks' edges. World `a`, whose containers were made one by one, shows what must change.
TEST(SaveRoundTrip, LoadedRecordsHoldContainersOfTheirOwn) {
  World a;
  std::vector<Entity> e;
  for (int i = 0; i < 40; ++i) e.push_back(a.new_entity());
  for (int i = 0; i < 40; ++i) {
    e[i].add(Combat::Equip{.items = ECS::Shared(std::vector<ECS::ItemStack>{{e[i], 1}})});
    e[i].add(Recipe{.inputs = ECS::Shared(ECS::RecipeTable{{e[i], 1}})});
  }
  World b;
  Save::load(b, Save::save(a), Save::Loading::kAnyWorld);

  std::set<const void*> containers;
  for (const Combat::Equip& v : b.pool<Combat::Equip>().dense_values())
    containers.insert(&*v.items);
  for (const Recipe& v : b.pool<Recipe>().dense_values()) {
    containers.insert({&*v.research, &*v.inputs, &*v.outputs});
  }
  EXPECT_EQ(containers.size(), 40u * 4);

  for (int32_t k : {0, 15, 16, 39}) {
    for (World* w : {&a, &b}) {
      const Entity holder{k, w};
      Combat::Equip equip = holder.get<Combat::Equip>();
      equip.items->push_back({Entity{0, w}, k + 2});
      Recipe recipe = holder.get<Recipe>();
      recipe.outputs->set(Entity{1, w}, k + 3);
      recipe.research->push_back(Entity{2, w});
      EXPECT_TRUE(equip.items.shares_with(holder.get<Combat::Equip>().items));
      EXPECT_TRUE(recipe.outputs.shares_with(holder.get<Recipe>().outputs));
    }
    EXPECT_EQ(Save::save(b), Save::save(a)) << "after the change of record " << k;
  }
}

}  // namespace

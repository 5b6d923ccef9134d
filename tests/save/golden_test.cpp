// The save image byte for byte: files typed by hand against what the writer gives, and
// what the reader makes of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "save/world_file.hpp"
#include "tests/save/image_builder.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::Entity;
using ECS::World;
using test::Bytes;
using test::FileImage;
namespace kind = test::kind;

std::vector<uint8_t> saved(const World& w) { return Save::save(w); }

// Loading the image into a fresh world and saving that gives the image back.
void expect_reloads_to_itself(const std::vector<uint8_t>& image) {
  World fresh;
  Save::load(fresh, image, Save::Loading::kAnyWorld);
  EXPECT_EQ(saved(fresh), image);
}

TEST(SaveImage, EmptyWorldIsEmptySectionsAfterTheStore) {
  World w;
  const std::vector<uint8_t> expected = FileImage{}.bytes().b;
  ASSERT_EQ(expected.size(), 3780u);
  EXPECT_EQ(saved(w), expected);
  expect_reloads_to_itself(expected);
}

// Two FoodValue components, at dense positions 0 (entity 7) and 1 (entity 3), among eight
// entities of which six are destroyed.
TEST(SaveImage, FoodValuePoolIsTwelveInt32) {
  World w;
  std::vector<Entity> e;
  for (int i = 0; i < 8; ++i) e.push_back(w.new_entity());
  e[7].add(FoodValue{.food = 2});
  e[3].add(FoodValue{.food = 5});
  for (int i : {0, 1, 2, 4, 5, 6}) e[i].destroy();

  FileImage f;
  f.free_ids = {0, 1, 2, 4, 5, 6};
  f.issued = 8;
  f.counters = {{3, 2}, {7, 2}};
  f.sections[kind::kFoodValue] = Bytes().ints({2, 16, 1, 3, 1, 7, 0, -1, 7, 3, 2, 5});
  const std::vector<uint8_t> expected = f.bytes().b;
  ASSERT_EQ(expected.size(), 3836u);
  EXPECT_EQ(saved(w), expected);
  expect_reloads_to_itself(expected);

  World loaded;
  Save::load(loaded, expected, Save::Loading::kAnyWorld);
  EXPECT_EQ((Entity{3, &loaded}.get<FoodValue>().food), 5);
  EXPECT_EQ((Entity{7, &loaded}.get<FoodValue>().food), 2);
  EXPECT_EQ(loaded.ids().free_ids, (std::vector<int32_t>{0, 1, 2, 4, 5, 6}));
  EXPECT_EQ(loaded.new_entity().id, 6);
}

// The sparse pairs come in ascending id order whatever the dense order, for ids close
// together as for ids far apart. The entities without food are destroyed in id order.
TEST(SaveImage, SparsePairsAscendWhateverTheDenseOrder) {
  const std::vector<std::vector<int32_t>> dense_orders = {{7, 3, 5}, {1000, 3, 500, 999}};
  for (const std::vector<int32_t>& dense : dense_orders) {
    World w;
    std::vector<Entity> e;
    for (int i = 0; i <= 1000; ++i) e.push_back(w.new_entity());
    FileImage f;
    f.issued = 1001;
    Bytes values;
    for (int32_t id : dense) {
      e[static_cast<std::size_t>(id)].add(FoodValue{.food = id + 1});
      f.counters[id] = 2;
      values.i32(id + 1);
    }
    for (int32_t id = 0; id <= 1000; ++id) {
      if (!f.counters.contains(id)) {
        e[static_cast<std::size_t>(id)].destroy();
        f.free_ids.push_back(id);
      }
    }
    std::vector<int32_t> ascending = dense;
    std::ranges::sort(ascending);
    Bytes& section = f.sections[kind::kFoodValue];
    section.ints({static_cast<int32_t>(dense.size()), 16, 1});
    for (int32_t id : ascending) {
      section.i32(id).i32(static_cast<int32_t>(std::ranges::find(dense, id) - dense.begin()));
    }
    section.i32(-1);
    for (int32_t id : dense) section.i32(id);
    section.add(values);
    const std::vector<uint8_t> expected = f.bytes().b;
    EXPECT_EQ(saved(w), expected) << dense.front();
    expect_reloads_to_itself(expected);
  }
}

// Texts, entities and nothing, a battle map with its grids, the store's count map, a fixed
// table and the log. Entity 4 is destroyed but still stands on the map, as the battle map
// keeps units it has not redrawn yet.
struct MixedWorld {
  World w;
  MixedWorld() {
    w.pool<Combat::CellClick>().mark_remover();
    std::vector<Entity> e;
    for (int i = 0; i < 5; ++i) e.push_back(w.new_entity());
    e[0].add(Combat::Unit{7, "Вожак", "вожака", 1, 0});
    e[1].add(LootItem{"Кремень", "", 2, 5});
    e[2].add(Combat::CellClick{1, 0, e[0]});
    e[3].add(Combat::CellClick{0, 0, std::nullopt});
    e[4].destroy();

    Combat::MapData map = Combat::MapData::blank(0);
    map.width = 2;
    map.height = 1;
    map.blocked = ECS::Shared(ECS::BoolGrid(2, 1, {true, false}));
    map.units = ECS::Shared(ECS::EntityGrid(2, 1, {e[0], e[4]}));
    map.loot = ECS::Shared(ECS::EntityGrid(2, 1, {std::nullopt, e[1]}));
    map.attacked = ECS::Shared(ECS::BoolGrid(2, 1));
    map.exits = ECS::Shared(ECS::BoolGrid(2, 1, {false, true}));
    map.terrain = ECS::Shared(ECS::IntGrid(2, 1, {3, 0}));
    w.set(map);
    w.set(LootStored{ECS::Shared(ECS::CountMap{{e[1], 4}})});
    w.set(Log{ECS::Shared(std::vector<std::string>{"Начало", ""})});
    w.set(Management::Reserves{ECS::Shared(Management::ReserveTable({10, 20, 0, 3, 40, -5, 6}))});
  }

  static Bytes expected() {
    auto grid = [](int32_t w, int32_t h) { return Bytes().ints({w, h, w * h}); };
    FileImage f;
    f.free_ids = {4};
    f.issued = 5;
    f.counters = {{0, 2}, {1, 2}, {2, 2}, {3, 2}};
    f.sections[kind::kMapData] = test::singleton_section(Bytes()
                                                             .ints({2, 1})
                                                             .add(grid(2, 1).u8(1).u8(0))
                                                             .add(grid(2, 1).some(0).some(4))
                                                             .add(grid(2, 1).none().some(1))
                                                             .add(grid(2, 1).u8(0).u8(0))
                                                             .add(grid(2, 1).u8(0).u8(1))
                                                             .add(grid(2, 1).ints({3, 0})));
    f.sections[kind::kCellClick] = test::normal_section(
        16, {{2, 0}, {3, 1}}, {2, 3}, Bytes().ints({1, 0}).some(0).ints({0, 0}).none());
    f.sections[kind::kUnit] = test::normal_section(
        1, {{0, 0}}, {0}, Bytes().i32(7).str("Вожак").str("вожака").ints({1, 0}));
    f.sections[kind::kLootItem] =
        test::normal_section(1, {{1, 0}}, {1}, Bytes().str("Кремень").str("").ints({2, 5}));
    f.sections[kind::kLootStored] = test::singleton_section(Bytes().ints({1, 1, 4}));
    f.sections[kind::kLog] = test::singleton_section(Bytes().i32(2).str("Начало").str(""));
    f.sections[kind::kReserves] =
        test::singleton_section(Bytes().ints({7, 10, 20, 0, 3, 40, -5, 6}));
    return f.bytes();
  }
};

TEST(SaveImage, TextsEntitiesGridsTablesByteForByte) {
  MixedWorld m;
  const std::vector<uint8_t> expected = MixedWorld::expected().b;
  EXPECT_EQ(saved(m.w), expected);
  expect_reloads_to_itself(expected);

  World loaded;
  Save::load(loaded, expected, Save::Loading::kAnyWorld);
  const auto& map = loaded.get<Combat::MapData>();
  EXPECT_EQ(map.units->at(1, 0), (Entity{4, &loaded}));  // destroyed, kept as it was
  EXPECT_EQ(map.loot->at(0, 0), std::nullopt);
  EXPECT_TRUE(map.blocked->at(0, 0));
  EXPECT_EQ(loaded.get<LootStored>().stored->get(Entity{1, &loaded}), 4);
  EXPECT_EQ((Entity{2, &loaded}.get<Combat::CellClick>().selected), (Entity{0, &loaded}));
  EXPECT_EQ((Entity{0, &loaded}.get<Combat::Unit>().name_accusative), "вожака");
  EXPECT_EQ(
      loaded.get<Management::Reserves>().values->get(Management::ReserveKind::child_work_bonus),
      -5);
}

// Any non-zero byte of a Bool reads as true and is written back as 1; bytes after the last
// section are not read.
TEST(SaveImage, ReaderTakesAnyNonZeroBoolAndIgnoresTrailingBytes) {
  Bytes typed = MixedWorld::expected();
  std::vector<uint8_t> image = typed.b;
  const std::vector<uint8_t> canonical = image;
  // The first cell of the obstacle grid: after the store (free count, one free id, issued,
  // capacity, slot count, counters), seven empty normal pools and two absent singletons, the
  // map's present flag, its size and the grid's size and cell count.
  const std::size_t store = 5 * 4 + 1024 * 2;
  const std::size_t first_cell = store + 7 * 16 + 2 * 4 + 4 + 8 + 12;
  ASSERT_EQ(image[first_cell], 1);
  image[first_cell] = 0x80;
  image.insert(image.end(), {0xde, 0xad, 0xbe, 0xef});
  World loaded;
  Save::load(loaded, image, Save::Loading::kAnyWorld);
  EXPECT_EQ(saved(loaded), canonical);
}

}  // namespace

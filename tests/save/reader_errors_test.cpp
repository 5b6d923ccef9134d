// The reader against damaged and hostile files: every prefix of a real file, one changed
// field at a time, and counts far beyond the file.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ecs/world.hpp"
#include "save/world_file.hpp"
#include "tests/save/allocation_probe.hpp"
#include "tests/save/image_builder.hpp"
#include "tests/save/sample_world.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::Entity;
using ECS::World;
using test::Bytes;
using test::error_of;
using test::FileImage;
namespace kind = test::kind;

const std::string kEof = "End of file reached";
// The gap between the two spaces is where the tag's number goes, as in "Unknown type_id 7" further
// down. It stays blank when the file ends before the tag byte, so a cut there gives this text and
// not kEof.
const std::string kNoTag = "Unknown type_id  (Structure mismatch?)";

// Loads `image` into a world that already holds something, and checks that a failed load
// has left that world as it was. Returns the error text.
std::string load_error(const std::vector<uint8_t>& image) {
  // Two entities, one of them with a component, and a singleton give the save below something to
  // differ in, should a failing load write into the world before it throws.
  World w;
  w.new_entity();
  w.new_entity().add(Stackable{4});
  w.set(GlobalResearchMultiplier{2, 5});
  const std::vector<uint8_t> before = Save::save(w);
  const std::string error = error_of([&] { Save::load(w, image, Save::Loading::kAnyWorld); });
  // Only a failed load must leave the world alone. After a successful one the world holds the
  // file's contents, so there is nothing to compare.
  if (error != "(no error)") {
    EXPECT_EQ(Save::save(w), before) << error;
  }
  return error;
}

// Copies the first n bytes. n must not exceed the size of b, since the end iterator is formed
// without a check.
std::vector<uint8_t> prefix(const std::vector<uint8_t>& b, std::size_t n) {
  return {b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Every prefix of a file fails: at the end of the file, or where a nilable entity's tag
// byte should be.
TEST(SaveReader, EveryPrefixFailsWithTheEndOfTheFile) {
  // Typed by hand, so the tag positions are known.
  const Bytes typed = [] {
    FileImage f;
    f.issued = 2;
    // A living entity's counter is one more than its number of components. Entity 0 has a
    // CellClick and a Unit, and entity 1 a CellClick and a ScenarioRecord, so both are 3.
    f.counters = {{0, 3}, {1, 3}};
    f.sections[kind::kCellClick] = test::normal_section(
        16, {{0, 0}, {1, 1}}, {0, 1}, Bytes().ints({1, 2}).some(1).ints({3, 4}).none());
    f.sections[kind::kUnit] =
        test::normal_section(1, {{0, 0}}, {0}, Bytes().i32(7).str("Вожак").str("").ints({1, 0}));
    f.sections[kind::kLog] = test::singleton_section(Bytes().i32(1).str("Строка"));
    f.sections[kind::kScenarioRecord] = test::normal_section(
        1, {{1, 0}}, {1}, Bytes().str("Охота").ints({0, 1, 3, 6}).u8(0).none());
    return f.bytes();
  }();
  const std::vector<uint8_t>& image = typed.b;
  // A prefix of n bytes lacks byte n first, so the error depends on what that byte is. If it is
  // one of the offsets Bytes recorded for its tags, the text is kNoTag, otherwise kEof. The add()
  // calls shift those offsets as the sections are joined, which keeps them valid for the whole
  // file.
  for (std::size_t n = 0; n < image.size(); ++n) {
    const bool at_tag = std::ranges::find(typed.tags, n) != typed.tags.end();
    ASSERT_EQ(load_error(prefix(image, n)), at_tag ? kNoTag : kEof) << n;
  }
  // The uncut file has to load, or the failures above could come from a mistake in the typed bytes
  // and not from the cut.
  EXPECT_EQ(load_error(image), "(no error)");

  // A file with every kind: whatever is cut, the reader stops cleanly.
  World w;
  // This image comes from the writer, so its tag offsets are not known and either text is
  // accepted. The step of 7 shares no factor with 4 or 8, so the cuts drift through the wider
  // fields and do not keep to their borders.
  test::fill_every_kind(w);
  const std::vector<uint8_t> full = Save::save(w);
  for (std::size_t n = 0; n < full.size(); n += 7) {
    const std::string error = load_error(prefix(full, n));
    ASSERT_TRUE(error == kEof || error == kNoTag) << n << ": " << error;
  }
}

// The file of the FoodValue example: eight entities, 3 and 7 alive with one component each.
FileImage base() {
  // The ids below issued split into six free ones and the living 3 and 7, whose counters are 2 for
  // one component each. The section reads: count 2, capacity 16, one page, the pairs 3 at index 1
  // and 7 at index 0, the terminator -1, the dense ids 7 and 3, then their values 2 and 5. The
  // cases below each disturb a part of this.
  FileImage f;
  f.free_ids = {0, 1, 2, 4, 5, 6};
  f.issued = 8;
  f.counters = {{3, 2}, {7, 2}};
  f.sections[kind::kFoodValue] = Bytes().ints({2, 16, 1, 3, 1, 7, 0, -1, 7, 3, 2, 5});
  return f;
}

// The base file with entity 3 also holding one component of `kind` with these values.
FileImage with_value_on_3(int32_t k, const Bytes& values) {
  FileImage f = base();
  // Entity 3 now holds food and the new component, so its counter goes from 2 to 3. Left at 2, it
  // would disagree with the pools, and files meant to load would be refused.
  f.counters[3] = 3;
  f.sections[k] = test::normal_section(1, {{3, 0}}, {3}, values);
  return f;
}
FileImage with_singleton(int32_t k, const Bytes& value) {
  // No counter changes here: a singleton belongs to no entity, so it does not count towards any
  // entity's components.
  FileImage f = base();
  f.sections[k] = test::singleton_section(value);
  return f;
}
FileImage with_food_section(std::initializer_list<int32_t> ints) {
  // The store keeps its counters whatever the integers say, so the pool section is the only part
  // that differs from the base file.
  FileImage f = base();
  f.sections[kind::kFoodValue] = Bytes().ints(ints);
  return f;
}
// The store section's first Int32 replaced.
std::vector<uint8_t> with_free_count(int32_t n) {
  // FileImage writes the count from the length of free_ids, so a false count has to be patched in
  // afterwards. The six ids still follow it, and the file keeps its length.
  std::vector<uint8_t> b = base().bytes().b;
  Bytes v;
  v.i32(n);
  std::copy(v.b.begin(), v.b.end(), b.begin());
  return b;
}
// Only the head of a grid: width, height and announced cell count, which a case may make disagree.
// The caller appends the cells.
Bytes grid(int32_t w, int32_t h, int32_t cells) { return Bytes().ints({w, h, cells}); }
// The map's size and its first grid are the caller's; the other five grids are well formed at 2 x
// 1. Their order is fixed by the format: two of nilable entities, two of Bool bytes, one of Int32.
Bytes map(int32_t w, int32_t h, const Bytes& first_grid) {
  Bytes m;
  m.ints({w, h}).add(first_grid);
  for (int i = 0; i < 2; ++i) m.add(grid(2, 1, 2).none().none());
  for (int i = 0; i < 2; ++i) m.add(grid(2, 1, 2).u8(0).u8(0));
  return m.add(grid(2, 1, 2).ints({0, 0}));
}
// The group list is written with its own length in front, followed by a double.
Bytes medicine(std::initializer_list<int32_t> groups) {
  Bytes b;
  b.i32(static_cast<int32_t>(groups.size())).ints(groups).f64(0.5);
  return b;
}
// After the two texts and two integers come the tables, each as a count and then pairs of item and
// amount. The inputs hold item 7 with the given amount, the outputs one of item 3.
Bytes recipe(int32_t input_count) {
  return Bytes().str("Копьё").str("").i32(1).i32(0).ints({1, 7, input_count}).ints({1, 3, 1});
}

struct Case {
  const char* what;
  // The image is built when the case runs, so the table itself holds only small functions and not
  // the bytes of every file.
  std::function<std::vector<uint8_t>()> image;
  std::string error;
};

// Turns a builder of a FileImage into one of the finished bytes, with the sections of every kind.
// The builder is captured by copy because the returned function outlives the parameter.
std::function<std::vector<uint8_t>()> file(std::function<FileImage()> f) {
  return [f] { return f().bytes().b; };
}

// The texts are compared exactly, so they also fix the order of the checks: where one change
// breaks two rules, the expected text is that of the check that must come first.
TEST(SaveReader, EachBadFieldGivesItsError) {
  const std::vector<Case> cases = {
      // The texts the reader has always given.
      {"string longer than the file",
       file([] { return with_value_on_3(kind::kUnit, Bytes().i32(0).i32(100000).u8('x')); }), kEof},
      {"sparse id negative", file([] {
         // The first id is -1, the terminator's own value. It is refused as a bad id and does not
         // end the pairs early, which would give another text.
         return with_food_section({2, 16, 1, -1, 1, 7, 0, -1, 7, 3, 2, 5});
       }),
       "failed to decode sparse"},
      {"sparse id past the page list", file([] {
         // Id 8192 lies beyond what the single page covers. Id 2000, used further down, is within
         // the page and gets as far as the check for living entities.
         return with_food_section({2, 16, 1, 3, 1, 8192, 0, -1, 8192, 3, 2, 5});
       }),
       "failed to decode sparse"},
      {"terminator", file([] {
         // A 0 stands where the -1 should follow the two announced pairs.
         return with_food_section({2, 16, 1, 3, 1, 7, 0, 0, 7, 3, 2, 5});
       }),
       "incorrect sparse count"},
      {"tag byte 7", file([] {
         // A tag of 0 announces an id and 1 means nothing; 7 is neither, and the text names it.
         return with_value_on_3(kind::kCellClick, Bytes().ints({0, 0}).u8(7).i32(3));
       }),
       "Unknown type_id 7 (Structure mismatch?)"},
      {"negative free count", [] { return with_free_count(-1); }, "Negative array size: -1"},
      {"negative page count", file([] {
         // The integers stop at the page count because reading must fail there. If it went on, the
         // next sections would be taken for pairs and another error would come out.
         return with_food_section({2, 16, -2});
       }),
       "Negative array size: -2"},
      {"negative Int32 list",
       file([] { return with_value_on_3(kind::kMedicine, Bytes().i32(-3)); }),
       "Negative array size: -3"},
      {"negative text list", file([] { return with_singleton(kind::kLog, Bytes().i32(-5)); }),
       "Negative array size: -5"},
      {"negative stack list", file([] { return with_value_on_3(kind::kEquip, Bytes().i32(-6)); }),
       "Negative array size: -6"},
      {"negative cell count",
       file([] { return with_singleton(kind::kMapData, map(2, 1, grid(2, 1, -4))); }),
       "Negative array size: -4"},
      {"negative pool capacity", file([] {
         return with_food_section({2, -1, 1, 3, 1, 7, 0, -1, 7, 3, 2, 5});
       }),
       "Negative Pointer#malloc size"},
      {"negative counter count", file([] {
         FileImage f = base();
         // With a negative slot count FileImage types no counters at all, so the error has to come
         // from the count alone.
         f.slot_count = -1;
         return f;
       }),
       "Negative Pointer#malloc size"},
      {"negative fixed table",
       file([] { return with_singleton(kind::kReserves, Bytes().i32(-1)); }),
       "Negative Pointer#malloc size"},
      {"negative text length",
       file([] { return with_value_on_3(kind::kUnit, Bytes().i32(0).i32(-1)); }),
       "Negative capacity"},
      {"count above capacity", file([] {
         // Two components cannot stand in a capacity of 1.
         return with_food_section({2, 1, 1, 3, 1, 7, 0, -1, 7, 3, 2, 5});
       }),
       "Index out of bounds"},
      {"page count 262144", file([] {
         return with_food_section({2, 16, 262144});
       }),
       "Arithmetic overflow"},
      {"free list beyond Int32 bytes", [] { return with_free_count(1 << 29); },
       "Arithmetic overflow"},
      {"counters beyond Int32 bytes", file([] {
         FileImage f = base();
         // Counters take two bytes each, so 2^30 of them need 2^31 bytes, one more than an Int32
         // holds. FileImage still types only 1024, as it stops at the capacity.
         f.slot_count = 1 << 30;
         f.counters.clear();
         return f;
       }),
       "Arithmetic overflow"},
      {"Int32 list beyond Int32 bytes",
       file([] { return with_value_on_3(kind::kMedicine, Bytes().i32(1 << 29)); }),
       "Arithmetic overflow"},
      {"fixed table beyond Int32 bytes",
       file([] { return with_singleton(kind::kReserves, Bytes().i32(1 << 29)); }),
       "Arithmetic overflow"},

      // The entity store.
      {"capacity not a doubling of 1024", file([] {
         FileImage f = base();
         // 3072 is a multiple of 1024 but not a power of two times it, so a check for divisibility
         // alone would let it through.
         f.capacity = 3072;
         return f;
       }),
       "entity capacity 3072 is not 1024 doubled"},
      {"capacity below 1024", file([] {
         FileImage f = base();
         f.capacity = 512;
         return f;
       }),
       "entity capacity 512 is not 1024 doubled"},
      {"counters short of the capacity", file([] {
         FileImage f = base();
         f.slot_count = 1023;
         return f;
       }),
       "counter count 1023 differs from the entity capacity 1024"},
      {"issued beyond the capacity", file([] {
         FileImage f = base();
         f.issued = 1025;
         return f;
       }),
       "issued ids 1025 outside the entity capacity 1024"},
      {"issued negative", file([] {
         FileImage f = base();
         f.issued = -1;
         return f;
       }),
       "issued ids -1 outside the entity capacity 1024"},
      {"free id not issued", file([] {
         FileImage f = base();
         // The issued ids are 0 to 7, so 8 is the first that is not. The change also leaves 6
         // neither free nor alive, but the free list is judged before the counters.
         f.free_ids.back() = 8;
         return f;
       }),
       "free id 8 is not a free slot below the issued ids, or repeated"},
      {"free id twice", file([] {
         FileImage f = base();
         f.free_ids.push_back(0);
         return f;
       }),
       "free id 0 is not a free slot below the issued ids, or repeated"},
      {"free id of a live entity", file([] {
         FileImage f = base();
         // Entity 3 is alive with counter 2, and a free slot must have counter 0.
         f.free_ids.back() = 3;
         return f;
       }),
       "free id 3 is not a free slot below the issued ids, or repeated"},
      {"issued id neither free nor alive", file([] {
         FileImage f = base();
         // Id 6 is dropped from the free list while its counter stays 0, yet an issued id that is
         // not free must have a counter of at least 1.
         f.free_ids.pop_back();
         return f;
       }),
       "entity 6 has the impossible counter 0"},
      {"negative counter", file([] {
         FileImage f = base();
         f.counters[3] = -2;
         return f;
       }),
       "entity 3 has the impossible counter -2"},
      {"counter above the issued ids", file([] {
         FileImage f = base();
         // A counter of 1 would suit a living entity without components, but 9 is not below the 8
         // issued ids.
         f.counters[9] = 1;
         return f;
       }),
       "entity 9 has the impossible counter 1"},
      {"counter against the pools", file([] {
         FileImage f = base();
         // A counter of 3 promises two components, and the pools hold only the food.
         f.counters[3] = 3;
         return f;
       }),
       "entity 3 has counter 3 but 1 components"},

      // The pools.
      {"page list of another capacity", file([] {
         // A store of 1024 slots needs one page, so the list is refused by its length before any
         // pair is read.
         return with_food_section({2, 16, 2});
       }),
       "ECS::NormalPool(FoodValue) has 2 sparse pages, expected 1"},
      {"sparse ids descending", file([] {
         // The pairs agree with the dense ids and only their order is wrong. The writer puts them
         // in ascending order, and the reader insists on it.
         return with_food_section({2, 16, 1, 7, 0, 3, 1, -1, 7, 3, 2, 5});
       }),
       "ECS::NormalPool(FoodValue): sparse id 3 out of order"},
      {"sparse id twice", file([] {
         return with_food_section({2, 16, 1, 3, 1, 3, 0, -1, 7, 3, 2, 5});
       }),
       "ECS::NormalPool(FoodValue): sparse id 3 out of order"},
      {"sparse index past the count", file([] {
         // With a count of 2 the dense indexes are 0 and 1, so 2 is the first one past the end.
         return with_food_section({2, 16, 1, 3, 2, 7, 0, -1, 7, 3, 2, 5});
       }),
       "ECS::NormalPool(FoodValue): sparse id 3 points past the dense arrays at 2"},
      {"sparse against dense", file([] {
         // The pairs put entity 3 at index 1, but the dense list now has 7 there.
         return with_food_section({2, 16, 1, 3, 1, 7, 0, -1, 3, 7, 2, 5});
       }),
       "ECS::NormalPool(FoodValue): sparse id 3 disagrees with dense index 1"},
      {"dense id of a free slot", file([] {
         // Entity 5 stands in both lists without contradiction, so only the look at the store
         // shows that it is free.
         return with_food_section({2, 16, 1, 3, 1, 5, 0, -1, 5, 3, 2, 5});
       }),
       "ECS::NormalPool(FoodValue): entity 5 is not alive"},
      {"dense id past the store", file([] {
         return with_food_section({2, 16, 1, 3, 1, 2000, 0, -1, 2000, 3, 2, 5});
       }),
       "ECS::NormalPool(FoodValue): entity 2000 is not alive"},

      // Values.
      {"entity past the store",
       file([] { return with_value_on_3(kind::kFindableAfter, Bytes().i32(1024)); }),
       "entity id 1024 outside the store of 1024 slots"},
      {"negative entity", file([] {
         return with_value_on_3(kind::kCellClick, Bytes().ints({0, 0}).some(-1));
       }),
       "entity id -1 outside the store of 1024 slots"},
      {"item key number", file([] {
         return with_singleton(kind::kLootTable, Bytes().ints({1, 14, 3}));
       }),
       "unknown item key number 14"},
      {"item entered twice in a count table", file([] {
         // Entity 3 comes with 1 and then with 4. Neither amount is chosen; the file is refused. A
         // table by item key behaves differently, as EdgeValuesLoad shows.
         return with_singleton(kind::kLootStored, Bytes().ints({2, 3, 1, 3, 4}));
       }),
       "a table names entity 3 twice"},
      {"item entered twice in a long count table", file([] {
         // The twelfth entry repeats the sixth, so comparing neighbours would not find it. Ids
         // such as 12 were never issued but are below 1024, which is enough for an entity inside a
         // value.
         return with_singleton(kind::kLootStored,
                               Bytes().ints({12, 1, 0, 2, 0,  4, 0,  5, 0,  6, 0, 7, 0,
                                             8,  0, 9, 0, 10, 0, 11, 0, 12, 0, 7, 0}));
       }),
       "a table names entity 7 twice"},
      {"research key number", file([] {
         return with_singleton(kind::kResearchTable, Bytes().ints({1, 73, 3}));
       }),
       "unknown research key number 73"},
      {"grid cells against its size", file([] {
         // A grid of 2 x 1 has two cells. Three are announced and three are given, so the bytes
         // are enough and only the product disagrees.
         return with_singleton(kind::kMapData, map(2, 1, grid(2, 1, 3).ints({0, 0, 0})));
       }),
       "grid of 2 x 1 holds 3 cells"},
      {"grid of negative width",
       file([] { return with_singleton(kind::kMapData, map(2, 1, grid(-2, 1, 0))); }),
       "grid of -2 x 1 holds 0 cells"},
      {"grid beyond Int32 cells",
       file([] { return with_singleton(kind::kMapData, map(2, 1, grid(65536, 65536, 0))); }),
       "grid of 65536 x 65536 holds 0 cells"},
      {"grid of another size than the map",
       file([] { return with_singleton(kind::kMapData, map(3, 1, grid(2, 1, 2).u8(0).u8(0))); }),
       "battle map grid of 2 x 1 on a map of 3 x 1"},
      {"fixed table of 6 slots", file([] {
         return with_singleton(kind::kReserves, Bytes().ints({6, 0, 0, 0, 0, 0, 0}));
       }),
       "fixed table of 6 slots, expected 7"},
      {"medicine group 4", file([] {
         // The first group is valid and the second is not, so the check has to go through the
         // whole list.
         return with_value_on_3(kind::kMedicine, medicine({1, 4}));
       }),
       "Medicine groups 4 is out of range"},
      {"medicine group 0", file([] { return with_value_on_3(kind::kMedicine, medicine({0})); }),
       "Medicine groups 0 is out of range"},
      {"stack size 0", file([] { return with_value_on_3(kind::kStackable, Bytes().i32(0)); }),
       "Stackable stack_size 0 is out of range"},
      // The screens count stacks: a negative size is refused like 0.
      {"negative stack size",
       file([] { return with_value_on_3(kind::kStackable, Bytes().i32(-2)); }),
       "Stackable stack_size -2 is out of range"},
      {"recipe input count 0", file([] { return with_value_on_3(kind::kRecipe, recipe(0)); }),
       "Recipe inputs 0 is out of range"},
      {"search place 5", file([] {
         return with_value_on_3(kind::kSeekRecipe, Bytes().str("").str("").ints({5, 1, 100}));
       }),
       "SeekRecipe place 5 is out of range"},
      {"population index 3",
       file([] { return with_value_on_3(kind::kLimitedByPop, Bytes().i32(3)); }),
       "LimitedByPop population_index 3 is out of range"},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every failing case by its
  // name.
  for (const Case& c : cases) EXPECT_EQ(load_error(c.image()), c.error) << c.what;
}

// Values at the edge of what is allowed load: a hash table of negative size is empty, an
// entity destroyed since is kept, the last slots and key numbers are accepted.
TEST(SaveReader, EdgeValuesLoad) {
  const std::vector<Case> cases = {
      {"negative hash count",
       file([] { return with_singleton(kind::kLootStored, Bytes().i32(-5)); }), ""},
      {"destroyed entity in a value",
       file([] { return with_value_on_3(kind::kFindableAfter, Bytes().i32(1023)); }), ""},
      {"medicine groups 1 and 3", file([] {
         // The groups are in descending order, which is allowed: they are held to a range, not to
         // an order.
         return with_value_on_3(kind::kMedicine, medicine({3, 1}));
       }),
       ""},
      {"key numbers at both ends", file([] {
         return with_singleton(kind::kLootTable, Bytes().ints({2, 17, 3, 148, 7}));
       }),
       ""},
  };
  for (const Case& c : cases) EXPECT_EQ(load_error(c.image()), "(no error)") << c.what;

  // One world takes both loads in turn, as a successful load replaces what was there.
  World w;
  Save::load(w, with_singleton(kind::kLootStored, Bytes().i32(-5)).bytes().b,
             Save::Loading::kAnyWorld);
  // A negative count of a hash table means no entries, whereas the same in a list is refused as a
  // negative array size.
  EXPECT_TRUE(w.get<LootStored>().stored->empty());

  // A key the file repeats sets its first entry again, as entering the keys in turn would.
  Save::load(w, with_singleton(kind::kLootTable, Bytes().ints({3, 17, 3, 148, 7, 17, 5})).bytes().b,
             Save::Loading::kAnyWorld);
  // The file enters 17 with 3, 148 with 7 and 17 again with 5. The repeat changes the value of the
  // first entry and leaves its place, so the order is 17, 148 and entity 3 is gone. Entity 5 is
  // destroyed in the base file and is kept all the same.
  std::vector<std::pair<int32_t, int32_t>> entries;
  for (const auto& [key, e] : *w.get<LootTable>().items) entries.emplace_back(number_of(key), e.id);
  EXPECT_EQ(entries, (std::vector<std::pair<int32_t, int32_t>>{{17, 5}, {148, 7}}));
}

// An item entered twice in one table is refused, but one item may stand in every table of
// a file: a recipe's inputs and outputs, the store and the raid's savings.
TEST(SaveReader, AnItemMayStandInEveryTable) {
  constexpr int32_t kRaidSavings = 22;
  FileImage f = base();
  // Each counter is again one above the number of components: three on entity 3, two on entity 7.
  f.counters[3] = 4;  // food, an item and a recipe
  f.counters[7] = 3;  // food and an item
  f.sections[kind::kLootItem] = test::normal_section(
      16, {{3, 0}, {7, 1}}, {3, 7},
      Bytes().str("Копьё").str("").ints({1, 0}).str("Камень").str("").ints({1, 1}));
  // After the texts and 1, 0 come the inputs, one entry of item 7 with amount 2, then the outputs,
  // two entries: item 7 with 1 and item 3 with 1. Item 7 so stands on both sides of the recipe.
  f.sections[kind::kRecipe] = test::normal_section(
      1, {{3, 0}}, {3}, Bytes().str("Копьё").str("").ints({1, 0, 1, 7, 2, 2, 7, 1, 3, 1}));
  // The store has 4 of item 7 and the raid's savings have 6. The differing amounts show below that
  // each table kept its own.
  f.sections[kind::kLootStored] = test::singleton_section(Bytes().ints({2, 7, 4, 3, 1}));
  f.sections[kRaidSavings] = test::singleton_section(Bytes().ints({2, 3, 5, 7, 6}));
  EXPECT_EQ(load_error(f.bytes().b), "(no error)");

  World w;
  Save::load(w, f.bytes().b, Save::Loading::kAnyWorld);
  const Entity seven{7, &w};
  EXPECT_EQ(w.get<LootStored>().stored->get(seven), 4);
  EXPECT_EQ(w.get<Combat::RaidSavings>().items->get(seven), 6);
  const int32_t* output = Entity{3, &w}.get<Recipe>().outputs->find(seven);
  // find gives null for an item the table lacks, so the test must stop here before the pointer is
  // read.
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(*output, 1);
  // The counterpart: the same item twice within a single table is still refused.
  EXPECT_EQ(load_error(with_singleton(kind::kLootStored, Bytes().ints({2, 7, 4, 7, 1})).bytes().b),
            "a table names entity 7 twice");
}

// Counts far beyond a tiny file fail at its end without reserving room for them. Each file
// ends right after the section with the count.
TEST(SaveReader, HugeCountsFailFastWithoutLargeAllocations) {
  constexpr int32_t kHuge = INT32_MAX;
  // Hides the function of the same name above. The image is cut after last_kind because the reader
  // would otherwise take the bytes of later sections for the missing data.
  auto file = [](int32_t last_kind, std::function<FileImage()> f) {
    return [=] { return f().bytes(last_kind).b; };
  };
  // The Int32 list has 2^29 - 1 elements and not kHuge: at four bytes each that is 2^31 - 4 bytes,
  // which still fits an Int32, so the overflow check passes and the end of the file is what stops
  // the reading.
  const std::vector<Case> cases = {
      {"pool count",
       file(kind::kFoodValue,
            [] {
              // The capacity is as large as the count, since a count above it fails with "Index
              // out of bounds" before the file runs out. One pair of the promised ones follows.
              return with_food_section({kHuge, kHuge, 1, 3, 1});
            }),
       kEof},
      {"text length",
       file(kind::kUnit, [] { return with_value_on_3(kind::kUnit, Bytes().i32(0).i32(kHuge)); }),
       kEof},
      {"text list", file(kind::kLog, [] { return with_singleton(kind::kLog, Bytes().i32(kHuge)); }),
       kEof},
      {"entity list",
       file(kind::kEquip, [] { return with_value_on_3(kind::kEquip, Bytes().i32(kHuge)); }), kEof},
      {"count map",
       file(kind::kLootStored,
            [] {
              return with_singleton(kind::kLootStored, Bytes().ints({kHuge, 3, 1}));
            }),
       kEof},
      {"key map",
       file(kind::kLootTable,
            [] {
              return with_singleton(kind::kLootTable, Bytes().ints({kHuge, 17, 3}));
            }),
       kEof},
      {"Bool grid",
       file(kind::kMapData,
            [] {
              // 46340 is the largest side whose square fits an Int32: 46340 x 46340 is 2147395600,
              // while 46341 x 46341 would exceed 2147483647. The map has the same size, so the
              // grid agrees with it and only the cells are lacking.
              return with_singleton(kind::kMapData,
                                    map(46340, 46340, grid(46340, 46340, 46340 * 46340)));
            }),
       kEof},
      {"entity grid",
       file(kind::kMapData,
            [] {
              return with_singleton(kind::kMapData,
                                    Bytes().ints({46340, 46340}).add(grid(46340, 46340, 0)));
            }),
       "grid of 46340 x 46340 holds 0 cells"},
      {"Int32 list",
       file(kind::kMedicine,
            [] { return with_value_on_3(kind::kMedicine, Bytes().i32((1 << 29) - 1)); }),
       kEof},
  };
  for (const Case& c : cases) {
    // Image and world are made before the probe, which keeps their building outside its lifetime.
    const std::vector<uint8_t> image = c.image();
    World w;
    test::AllocationProbe probe;
    EXPECT_EQ(error_of([&] { Save::load(w, image, Save::Loading::kAnyWorld); }), c.error) << c.what;
    // The limit is 1 MiB for a single allocation. Room for INT32_MAX dense ids of four bytes would
    // take about 8 GiB, so reserving by the announced count is caught even where the error text is
    // right.
    EXPECT_LT(probe.largest(), std::size_t{1} << 20) << c.what;
  }
}

}  // namespace

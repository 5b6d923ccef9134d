// The value types of the records: grids, the item maps, the key maps, the fixed tables, the
// research and item keys and the find place list.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ecs/components/camp.hpp"
#include "ecs/components/items.hpp"
#include "ecs/keys.hpp"
#include "ecs/values.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::Entity;
using test::error_of;

// Makes an entity from an id alone. The null world is enough here: the tests store these values,
// compare them and read their id, but never call through the world.
Entity item(int32_t id) { return Entity{id, nullptr}; }

// --- grids ------------------------------------------------------------------------------

TEST(Array2D, NewGridHoldsWidthTimesHeightEmptyCells) {
  const ECS::BoolGrid flags(3, 2);
  const ECS::EntityGrid units(3, 2);
  const ECS::IntGrid terrain(3, 2);
  EXPECT_EQ(flags.size(), (ECS::v2i{3, 2}));
  EXPECT_EQ(flags.cell_count(), 6);
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 3; ++x) {
      EXPECT_FALSE(flags.at(x, y));
      EXPECT_EQ(units.at(x, y), std::nullopt);
      EXPECT_EQ(terrain.at(x, y), 0);
    }
  }
}

TEST(Array2D, CellXYIsElementYTimesWidthPlusX) {
  ECS::IntGrid grid(3, 2);
  grid.at(2, 0) = 7;
  grid.at(0, 1) = 8;
  grid.at(ECS::v2i{1, 1}) = 9;
  // With width 3, cell (2, 0) is element 0 * 3 + 2 = 2, (0, 1) is element 3 and (1, 1) is element
  // 4, so 7, 8 and 9 end up side by side.
  EXPECT_EQ(std::vector<int32_t>(grid.cells().begin(), grid.cells().end()),
            (std::vector<int32_t>{0, 0, 7, 8, 9, 0}));
}

TEST(Array2D, BoolCellsAreOneByteEachZeroOrOne) {
  ECS::BoolGrid grid(2, 2);
  grid.at(1, 0) = true;
  grid.at(1, 1) = true;
  // Going back to false must store a plain 0. The raw copy below sees the stored byte itself, not
  // a value converted to bool.
  grid.at(1, 1) = false;
  std::vector<uint8_t> bytes(4);
  std::memcpy(bytes.data(), grid.cells().data(), bytes.size());
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 0, 0}));
}

TEST(Array2D, CellsOutsideTheGridFailAndChangeNothing) {
  ECS::IntGrid grid(3, 2);
  // The fill value differs from the 1 written below, so a write that got through would show when
  // the grid is compared with its copy.
  grid.fill(5);
  const ECS::IntGrid before = grid;
  // (-1, 1) and (3, 0) would land on a cell of the neighbouring row if only the flat index
  // were checked.
  const std::pair<int32_t, int32_t> outside[] = {{-1, 1},        {3, 0},         {0, 2}, {0, -1},
                                                 {INT32_MIN, 0}, {0, INT32_MAX}, {3, 1}, {-1, -1}};
  // With width 3, (-1, 1) gives the flat index 1 * 3 - 1 = 2, the last cell of row 0, and (3, 0)
  // gives 3, the first cell of row 1. Both lie within 0 to 5, so each coordinate needs its own
  // check. It must come before the multiplication, which overflows 32 bits for y = INT32_MAX.
  for (const auto& cell : outside) {
    // Plain names, not a structured binding: clang 14's lambdas cannot capture one.
    const int32_t x = cell.first;
    const int32_t y = cell.second;
    EXPECT_FALSE(grid.contains(x, y));
    EXPECT_EQ(error_of([&] { grid.at(x, y) = 1; }), "Index out of bounds") << x << "," << y;
    // as_const selects the read-only overload of at, which has to check its bounds as well.
    EXPECT_EQ(error_of([&] { (void)std::as_const(grid).at(x, y); }), "Index out of bounds");
  }
  EXPECT_EQ(grid, before);
  EXPECT_EQ(error_of([] { (void)ECS::IntGrid().at(0, 0); }), "Index out of bounds");
}

TEST(Array2D, ImpossibleSizesFail) {
  EXPECT_EQ(error_of([] { ECS::IntGrid(-1, 2); }), "Index out of bounds");
  EXPECT_EQ(error_of([] { ECS::IntGrid(2, -1); }), "Index out of bounds");
  // The product of -2 and -2 is a plausible 4, so the sides must be checked one by one and not
  // through the cell count.
  EXPECT_EQ(error_of([] { ECS::IntGrid(-2, -2); }), "Index out of bounds");
  // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits. Unchecked, the grid would claim a large
  // size and own no cells.
  EXPECT_EQ(error_of([] { ECS::BoolGrid(65536, 65536); }), "Arithmetic overflow");
  // Cells that are handed in must match the size: 2 * 2 needs four and three are given.
  EXPECT_EQ(error_of([] { ECS::IntGrid(2, 2, std::vector<int32_t>(3)); }), "Index out of bounds");
  const ECS::IntGrid given(2, 1, {4, 5});
  EXPECT_EQ(given.at(1, 0), 5);
  // A side of 0 is a valid size, unlike a negative one.
  EXPECT_EQ(ECS::IntGrid(0, 0).cell_count(), 0);
}

// --- the item maps ----------------------------------------------------------------------

TEST(CountMap, AMissingItemReadsZeroAndIsNotEntered) {
  ECS::CountMap store;
  // The read must not enter the item with a count of 0, as operator[] of a standard map would. The
  // two checks after it would notice such an entry.
  EXPECT_EQ(store.get(item(4)), 0);
  EXPECT_FALSE(store.contains(item(4)));
  EXPECT_TRUE(store.empty());
  store.add(item(4), 3);  // a missing entry counts as 0
  EXPECT_EQ(store.get(item(4)), 3);
  EXPECT_EQ(store.get(item(5)), 0);
  EXPECT_EQ(store.size(), 1u);
}

TEST(CountMap, KeepsTheOrderInWhichItemsWereFirstEntered) {
  ECS::CountMap store;
  store.add(item(9), 1);
  store.set(item(2), 5);
  store.add(item(7), 2);
  store.add(item(9), 4);  // an update stays in place
  store.set(item(2), 0);  // so does a count of 0
  std::vector<std::pair<int32_t, int32_t>> order;
  for (const auto& [e, n] : store) order.emplace_back(e.id, n);
  // Item 9 was entered first and holds 1 + 4 = 5. Item 2 keeps its place with a count of 0, since
  // setting 0 does not remove an entry; that takes erase, which returns whether there was one.
  EXPECT_EQ(order, (std::vector<std::pair<int32_t, int32_t>>{{9, 5}, {2, 0}, {7, 2}}));
  EXPECT_TRUE(store.erase(item(9)));
  EXPECT_FALSE(store.erase(item(9)));
  store.add(item(9), 1);  // entered again: now last
  order.clear();
  for (const auto& [e, n] : store) order.emplace_back(e.id, n);
  EXPECT_EQ(order, (std::vector<std::pair<int32_t, int32_t>>{{2, 0}, {7, 2}, {9, 1}}));
}

TEST(CountMap, AnOverflowingAddFailsAndChangesNothing) {
  ECS::CountMap store{{item(1), INT32_MAX}};
  EXPECT_EQ(error_of([&] { store.add(item(1), 1); }), "Arithmetic overflow");
  // The first add has to succeed, because 0 + INT32_MIN still fits. The second would go below the
  // range and must leave the stored INT32_MIN alone, which the last line of the test confirms.
  EXPECT_EQ(error_of([&] {
              store.add(item(2), INT32_MIN);
              store.add(item(2), -1);
            }),
            "Arithmetic overflow");
  EXPECT_EQ(store.get(item(1)), INT32_MAX);
  EXPECT_EQ(store.get(item(2)), INT32_MIN);
}

TEST(RecipeTable, HasNoCountForAMissingItemAndKeepsItsOrder) {
  ECS::RecipeTable outputs{{item(6), 6}, {item(3), 1}};
  // Unlike CountMap::get, which reads 0, find returns null, so a caller can tell a missing item
  // from a stored count.
  EXPECT_EQ(outputs.find(item(4)), nullptr);
  EXPECT_EQ(outputs.size(), 2u);
  // ASSERT ends the test here on null, since the next line dereferences the result.
  ASSERT_NE(outputs.find(item(3)), nullptr);
  EXPECT_EQ(*outputs.find(item(3)), 1);
  outputs.set(item(6), 2);
  EXPECT_EQ(outputs.begin()->first.id, 6);  // the first output stays first
  EXPECT_EQ(outputs.begin()->second, 2);
}

TEST(KeyMap, LooksUpByKeyAndNamesAMissingKey) {
  ECS::KeyMap<ResearchKey> table;
  table.set(ResearchKey::fire, item(0));
  table.set(ResearchKey::skywatch, item(45));
  table.set(ResearchKey::fire, item(3));  // replaced in place
  EXPECT_EQ(table.at(ResearchKey::fire), item(3));
  // The two lookups differ on a missing key: find returns null, while at fails with the key's name
  // in the text.
  EXPECT_EQ(table.find(ResearchKey::wiman), nullptr);
  EXPECT_EQ(error_of([&] { table.at(ResearchKey::wiman); }), "Missing hash key: wiman");
  std::vector<ResearchKey> order;
  for (const auto& [key, e] : table) order.push_back(key);
  EXPECT_EQ(order, (std::vector<ResearchKey>{ResearchKey::fire, ResearchKey::skywatch}));

  const ECS::KeyMap<ItemKey> items{{ItemKey::raw_meat, item(5)}};
  EXPECT_EQ(error_of([&] { items.at(ItemKey::stick); }), "Missing hash key: stick");
}

// --- fixed tables -----------------------------------------------------------------------

TEST(FixedTable, SlotsAreReadAndWrittenByName) {
  using Management::ReserveKind;
  Management::ReserveTable reserves;
  EXPECT_EQ(reserves.slots(), (std::array<int32_t, 7>{}));
  reserves.set(ReserveKind::free_food, 23);
  reserves.set(ReserveKind::child_work_used, 2);
  reserves.add(ReserveKind::child_work_used, 3);
  reserves.add(ReserveKind::patience, -1);
  EXPECT_EQ(reserves.get(ReserveKind::free_food), 23);
  EXPECT_EQ(reserves.get(ReserveKind::child_work_used), 5);
  // The whole array is compared to fix the slot numbers: free_food is slot 0, patience slot 4 and
  // child_work_used slot 6, holding 2 + 3 = 5. Slots may go negative, as patience does.
  EXPECT_EQ(reserves.slots(), (std::array<int32_t, 7>{23, 0, 0, 0, -1, 0, 5}));
}

TEST(FixedTable, NoOtherSlotExists) {
  using Management::StatisticKind;
  Management::StatisticTable stats({1, 2, 3, 4, 5, 6});
  const auto before = stats.slots();
  for (int32_t bad : {-1, 6, 7, INT32_MAX}) {
    // The cast can produce a kind that names no slot, so the table has to check the number at run
    // time. With six slots, 6 is the first number past the end.
    const auto slot = static_cast<StatisticKind>(bad);
    EXPECT_EQ(error_of([&] { stats.get(slot); }), "Index out of bounds") << bad;
    EXPECT_EQ(error_of([&] { stats.set(slot, 0); }), "Index out of bounds") << bad;
  }
  stats.set(StatisticKind::attacks, INT32_MAX);
  EXPECT_EQ(error_of([&] { stats.add(StatisticKind::attacks, 1); }), "Arithmetic overflow");
  EXPECT_EQ(stats.get(StatisticKind::attacks), INT32_MAX);
  EXPECT_EQ(stats.get(StatisticKind::years), before[0]);
}

// --- keys -------------------------------------------------------------------------------

TEST(Keys, ResearchKeysAreNumberedFifteenToSixtyThree) {
  ASSERT_EQ(kResearchKeys.size(), 49u);
  for (std::size_t i = 0; i < kResearchKeys.size(); ++i) {
    // The list must be in number order without gaps: the last index, 48, gives 15 + 48 = 63.
    EXPECT_EQ(number_of(kResearchKeys[i]), static_cast<int32_t>(15 + i));
  }
  const std::pair<int32_t, std::string_view> named[] = {
      {15, "skywatch"},  {16, "wiman"}, {17, "fire"},     {18, "spirits1"},
      {33, "healing"},   {41, "cave"},  {52, "recharge"}, {59, "effective_recharge"},
      {62, "astrology"}, {63, "wheel"}};
  for (const auto& [number, name] : named) {
    EXPECT_EQ(key_name(static_cast<ResearchKey>(number)), name);
  }
}

// An item whose name is also a research name takes that research key's number; the others count up
// from 73 in list order. Of the 87 items 11 are shared, so 76 are numbered on their own, 73 to
// 148, and next ends at 149. Adding an item or a research name that matches one shifts these
// figures.
TEST(Keys, ItemKeysShareTheNumbersOfLikeNamedResearchAndCountOnFromSeventyThree) {
  ASSERT_EQ(kItemKeys.size(), 87u);
  std::set<std::string_view> research_names;
  for (ResearchKey k : kResearchKeys) research_names.insert(key_name(k));
  std::set<int32_t> numbers;
  std::vector<std::string_view> shared;
  int32_t next = 73;
  for (ItemKey k : kItemKeys) {
    numbers.insert(number_of(k));
    if (research_names.count(key_name(k))) {
      shared.push_back(key_name(k));
      // Reading the item's number as a research key must give the same name, which proves that the
      // two numbers agree.
      EXPECT_EQ(key_name(static_cast<ResearchKey>(number_of(k))), key_name(k));
    } else {
      EXPECT_EQ(number_of(k), next++) << key_name(k);
    }
  }
  EXPECT_EQ(next, 149);
  // As many different numbers as keys means that no two items share one.
  EXPECT_EQ(numbers.size(), 87u);
  EXPECT_EQ(shared,
            (std::vector<std::string_view>{"fire", "flint", "copper", "iron", "grenade", "house",
                                           "boots", "poison", "deadly_poison", "bow", "sling"}));
  EXPECT_EQ(kItemKeys.front(), ItemKey::fire);
  EXPECT_EQ(number_of(ItemKey::stick), 73);
  EXPECT_EQ(number_of(ItemKey::raw_meat), 74);
  EXPECT_EQ(number_of(ItemKey::longbow), 148);
}

TEST(Keys, OnlyTheNumbersOfKeysAreValid) {
  struct Case {
    int32_t number;
    bool research;
    bool item;
  };
  // The cases sit on the edges of the ranges: research runs from 15 to 63, 64 to 72 belongs to
  // neither, and items resume at 73 and end at 148. Below 64 a number is an item only if the name
  // is shared, so 17 is valid for both and 16 for research alone.
  const Case cases[] = {{14, false, false},  {15, true, false},        {16, true, false},
                        {17, true, true},    {22, true, true},         {63, true, false},
                        {64, false, false},  {72, false, false},       {73, false, true},
                        {148, false, true},  {149, false, false},      {0, false, false},
                        {-17, false, false}, {INT32_MIN, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(is_valid_research_key(c.number), c.research) << c.number;
    EXPECT_EQ(is_valid_item_key(c.number), c.item) << c.number;
  }
  EXPECT_EQ(key_name(static_cast<ResearchKey>(73)), "");
  EXPECT_EQ(key_name(static_cast<ItemKey>(16)), "");
}

TEST(FindPlaces, NameTheFivePlaceTagsInOrder) {
  EXPECT_EQ(kFindPlaces, (std::array<int32_t, 5>{40, 41, 42, 43, 44}));
  EXPECT_EQ(find_place_kind(0), FindableInSeek::kKindIndex);
  EXPECT_EQ(find_place_kind(4), MountainItem::kKindIndex);
  // Positions 0 to 4 are valid. 5 and -1 lie just outside and must fail instead of reading beyond
  // the five entries.
  EXPECT_EQ(error_of([] { find_place_kind(5); }), "Index out of bounds");
  EXPECT_EQ(error_of([] { find_place_kind(-1); }), "Index out of bounds");
}

}  // namespace

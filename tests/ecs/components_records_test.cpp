// The records in the world: their containers are shared by every copy and outlive their
// owner; scalars are plain values; the defaults and start values.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ecs/registry.hpp"
#include "ecs/shared.hpp"
#include "ecs/values.hpp"
#include "ecs/world.hpp"

namespace {

using ECS::Entity;
using ECS::World;

// Tells container fields from plain ones by type. It matches only the bare Shared<C>, so it has to
// be asked with a type free of const and references, as the visitor's F is.
template <class T>
struct IsShared : std::false_type {};
template <class C>
struct IsShared<ECS::Shared<C>> : std::true_type {};

// The address of every container of a record, in field order.
template <class T>
std::vector<const void*> containers(const T& record) {
  std::vector<const void*> out;
  T::fields(record, [&]<class F>(std::string_view, const F& field) {
    // Takes the address of the container behind the handle, not of the handle, which differs
    // between copies. The if constexpr keeps the dereference from being compiled for scalar
    // fields.
    if constexpr (IsShared<F>::value) out.push_back(&*field);
  });
  return out;
}

// Compares container addresses for three records of each kind: two built separately and one copied
// from the first. The copy is made before any container is touched, so it also covers handles not
// used until then.
TEST(ComponentRecords, SeparateRecordsNeverShareAContainerAndCopiesShareAll) {
  // Counted so that the test cannot pass with nothing checked, for example if IsShared matched no
  // field.
  int32_t kinds_with_containers = 0;
  ECS::for_each_kind([&]<class T>() {
    const T a{};
    const T b{};
    const T copy = a;
    const std::vector<const void*> of_a = containers(a);
    // Leaves the lambda for this kind only; the walk goes on with the next one.
    if (of_a.empty()) return;
    ++kinds_with_containers;
    std::set<const void*> distinct(of_a.begin(), of_a.end());
    for (const void* p : containers(b)) distinct.insert(p);
    // Twice the count also rules out two fields of one record sharing a container. Recipe has
    // three, so its two records must give six addresses.
    EXPECT_EQ(distinct.size(), 2 * of_a.size()) << T::kKindName;
    EXPECT_EQ(containers(copy), of_a) << T::kKindName;
  });
  // MapData, RaidSavings, Equip, Medicine, Recipe, LootStored, LootTable, Log, Population,
  // Reserves, Statistics, ResearchArea, ResearchTable, CombatResults.
  EXPECT_EQ(kinds_with_containers, 14);
}

TEST(ComponentRecords, WritingIntoACopysListChangesTheStoredComponent) {
  World w;
  const Entity person = w.new_entity().add(Combat::Equip{});
  const Entity spear = w.new_entity();
  // A copy of the record, but its items handle leads to the same list as the stored one. No set()
  // follows the writes below.
  Combat::Equip copy = person.get<Combat::Equip>();
  copy.items->push_back({spear, 3});
  // Many more adds move the stored records to new storage; they still share the list.
  for (int i = 0; i < 100; ++i) w.new_entity().add(Combat::Equip{});
  // Written after the adds through the handle taken before them: it holds on to the list, not to
  // the place of the stored record.
  copy.items->push_back({spear, 1});
  const auto& stored = *person.get<Combat::Equip>().items;
  EXPECT_EQ(stored, (std::vector<ECS::ItemStack>{{spear, 3}, {spear, 1}}));
  // Another record's list is still empty, so the two writes reached only the shared one.
  EXPECT_EQ(w.pool<Combat::Equip>().dense_values()[1].items->size(), 0u);
}

TEST(ComponentRecords, WritingIntoACopyOfASingletonChangesTheWorldsValue) {
  World w;
  const Entity stick = w.new_entity();
  w.set(LootStored{});
  w.get<LootStored>().stored->add(stick, 2);
  LootStored copy = w.get<LootStored>();
  // 2 added through the world and 3 through the copy must sum to 5, in one table.
  copy.stored->add(stick, 3);
  EXPECT_EQ(w.get<LootStored>().stored->get(stick), 5);

  w.set(Combat::MapData::blank(4));
  const Combat::MapData map = w.get<Combat::MapData>();
  // The record is const, yet its cells can be written: constness stops at the handle and does not
  // reach the grid behind it.
  map.blocked->at(1, 3) = true;
  map.units->at(2, 0) = stick;
  EXPECT_TRUE(w.get<Combat::MapData>().blocked->at(1, 3));
  EXPECT_EQ(w.get<Combat::MapData>().units->at(2, 0), stick);

  // A new value set in its place is a new container: the old copy no longer reaches it.
  w.set(LootStored{});
  // This goes into the replaced table, which the copy still holds. The new one has no entry for
  // stick, and a missing entry reads as 0.
  copy.stored->add(stick, 1);
  EXPECT_EQ(w.get<LootStored>().stored->get(stick), 0);
}

TEST(ComponentRecords, AContainerOutlivesItsOwner) {
  World w;
  const Entity person = w.new_entity().add(Combat::Equip{});
  const Entity item = w.new_entity();
  person.get<Combat::Equip>().items->push_back({item, 2});
  // Taken before destroy(), so this copy's handle is what keeps the list alive once the stored
  // record is gone.
  Combat::Equip kept = person.get<Combat::Equip>();
  person.destroy();
  EXPECT_FALSE(w.pool<Combat::Equip>().has(person.id));
  ASSERT_EQ(kept.items->size(), 1u);
  EXPECT_EQ(kept.items->front().count, 2);
  kept.items->push_back({item, 1});  // still a live container
  EXPECT_EQ(kept.items->size(), 2u);

  w.set(Log{});
  // The copy must exist before the remove below; afterwards there is no record left to take the
  // lines from.
  Log log = w.get<Log>();
  w.remove<Log>();
  log.lines->push_back("Костер живет!");
  EXPECT_EQ(log.lines->back(), "Костер живет!");
  EXPECT_EQ(w.try_get<Log>(), nullptr);
}

TEST(ComponentRecords, ScalarsAreCopiedByValue) {
  World w;
  const Entity person = w.new_entity().add(Combat::Warrior{.actions_left = 1, .loot_carried = 0});
  Combat::Warrior copy = person.get<Combat::Warrior>();
  // Changes the local record only, in contrast to the container tests above: the world still
  // answers 1 until set() writes the copy back.
  copy.actions_left = 0;
  EXPECT_EQ(person.get<Combat::Warrior>().actions_left, 1);
  person.set(copy);  // a changed copy is set back
  EXPECT_EQ(person.get<Combat::Warrior>().actions_left, 0);
  person.get_ptr<Combat::Warrior>()->loot_carried = 2;  // or changed in place
  EXPECT_EQ(person.get<Combat::Warrior>().loot_carried, 2);
}

TEST(ComponentRecords, RecordsCompareByContents) {
  // a and b share their tables while c has its own with the same contents, so equality must look
  // through the handles and not at addresses.
  Recipe a{.name = "Сделать костяные дротики", .work = 1};
  Recipe b = a;
  Recipe c{.name = "Сделать костяные дротики", .work = 1};
  // The entity serves only as a key here, so it is built without a world.
  a.outputs->set(Entity{36, nullptr}, 6);
  EXPECT_EQ(a, b);  // b shares a's tables
  EXPECT_NE(a, c);
  c.outputs->set(Entity{36, nullptr}, 6);
  EXPECT_EQ(a, c);
}

// --- a handle never used ----------------------------------------------------------------
// A default-built handle makes its container only when first used or copied; nothing of
// that may show.

using List = ECS::Shared<std::vector<int32_t>>;

TEST(NeverUsedHandle, ACopyOfADefaultBuiltRecordSharesItsContainers) {
  const Entity spear{4, nullptr};
  const Recipe original{};
  // Copied while no container has been used. If the copy took over just an empty handle, each side
  // would later make its own container and the writes below would not reach original.
  Recipe copy = original;
  copy.research->push_back(spear);
  copy.outputs->set(spear, 2);
  EXPECT_EQ(*original.research, ECS::EntityList{spear});
  EXPECT_EQ(*original.outputs, (ECS::RecipeTable{{spear, 2}}));
  EXPECT_TRUE(original.inputs->empty());
  EXPECT_TRUE(copy.inputs.shares_with(original.inputs));
  // Inputs and outputs have the same type, so only this check would notice the two handles leading
  // to one table.
  EXPECT_FALSE(copy.inputs.shares_with(original.outputs));
}

TEST(NeverUsedHandle, EveryWayOfCopyingItShares) {
  // Captureless lambdas convert to plain function pointers, so the four ways fit one table. They
  // take a non-const reference because the move cases need one.
  const std::pair<const char*, List (*)(List&)> ways[] = {
      {"copy", [](List& from) { return List(from); }},
      {"move", [](List& from) { return List(std::move(from)); }},
      {"copy assignment",
       [](List& from) {
         // The target already owns a list with 9 in it. The result must be {1} after the later
         // push, which shows that assignment drops the old list and does not merge or write into
         // it.
         List to(std::vector<int32_t>{9});
         to = from;
         return to;
       }},
      {"move assignment",
       [](List& from) {
         List to(std::vector<int32_t>{9});
         to = std::move(from);
         return to;
       }},
  };
  for (const auto& [way, copy_of] : ways) {
    List from;
    List to = copy_of(from);
    // The write comes after the transfer and is read back through from, also in the move cases: a
    // moved-from handle here stays usable and shares with its target.
    to->push_back(1);
    EXPECT_EQ(*from, std::vector<int32_t>{1}) << way;
    EXPECT_TRUE(from.shares_with(to)) << way;
  }
}

TEST(NeverUsedHandle, SharesWithItselfAloneAndComparesAsAnEmptyContainer) {
  // Both operand orders and both kinds of empty handle, default-built and made from an empty
  // vector, are tried, since equality has to treat an unused handle on either side as an empty
  // list.
  List a;
  const List b;
  EXPECT_TRUE(a.shares_with(a));
  EXPECT_FALSE(a.shares_with(b));
  EXPECT_FALSE(b.shares_with(a));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, List(std::vector<int32_t>{}));
  EXPECT_EQ(List(std::vector<int32_t>{}), b);
  EXPECT_NE(a, List(std::vector<int32_t>{0}));
  EXPECT_NE(List(std::vector<int32_t>{0}), b);
  a->push_back(3);
  EXPECT_TRUE(b->empty());  // two default-built handles never share
  EXPECT_FALSE(a.shares_with(b));
}

// --- defaults and start values ----------------------------------------------------------

TEST(ComponentDefaults, RenderingRecordsDrawLikeMissingOnes) {
  EXPECT_EQ(RenderScale{}, (RenderScale{.x = 1.0, .y = 1.0}));
  EXPECT_EQ(RenderRotation{}.angle, 0.0f);
  EXPECT_EQ(RenderLayer{}.layer, 1);
  // The colour is stored as a signed Int32, so opaque white with all 32 bits set reads as -1; the
  // cast shows the bits.
  EXPECT_EQ(static_cast<uint32_t>(RenderColor{}.color), 0xFFFFFFFFu);
  EXPECT_EQ(RenderColor::kWhite, -1);
}

TEST(ComponentDefaults, StartValues) {
  EXPECT_EQ(CameraPosition{},
            (CameraPosition{.x = 0.0, .y = 0.0, .scale_x = 1.0, .scale_y = 1.0, .angle = 0.0f}));
  EXPECT_EQ(GlobalResearchMultiplier{}, (GlobalResearchMultiplier{.speed = 1, .max_team = 10}));
  EXPECT_EQ(Management::CurWindow{}.window, 0);
  // The array's length is part of the type compared, so this pins the six slots as well as their
  // zeros.
  EXPECT_EQ(Management::Statistics{}.values->slots(), (std::array<int32_t, 6>{}));
  EXPECT_EQ(Management::Reserves{}.values->slots(), (std::array<int32_t, 7>{}));
  const Combat::CombatResults results{.scenario = Combat::kRaidBattle};
  EXPECT_EQ(results.tally->slots(), (std::array<int32_t, 5>{}));
  EXPECT_EQ(Combat::AttackStats::kNoWeapon, -1);
  EXPECT_TRUE(Combat::Equip{}.items->empty());
  EXPECT_TRUE(LootStored{}.stored->empty());
  EXPECT_TRUE(ResearchTable{}.entries->empty());
}

TEST(ComponentDefaults, ABlankMapHasEveryGridOfItsSize) {
  const Combat::MapData map = Combat::MapData::blank(3);
  EXPECT_EQ(map.width, 3);
  EXPECT_EQ(map.height, 3);
  // Plain pointers to the three grids; map outlives the loop and its handles keep the grids alive.
  for (const ECS::BoolGrid* g : {&*map.blocked, &*map.attacked, &*map.exits}) {
    EXPECT_EQ(g->size(), (ECS::v2i{3, 3}));
    EXPECT_EQ(*g, ECS::BoolGrid(3, 3));
  }
  EXPECT_EQ(*map.units, ECS::EntityGrid(3, 3));
  EXPECT_EQ(*map.loot, ECS::EntityGrid(3, 3));
  EXPECT_EQ(*map.terrain, ECS::IntGrid(3, 3));
  // Units and loot are both blank and compare equal, so the handles are checked too: a common grid
  // would make a unit appear as loot on its cell.
  EXPECT_FALSE(map.units.shares_with(map.loot));
  // Without blank() a map has no cells at all.
  EXPECT_EQ(Combat::MapData{}.blocked->cell_count(), 0);
}

// Each slot gets a different value, so two swapped slots would show in the array. In the last
// block, 1 and 2 must land at positions 5 and 6 of seven, with the rest still zero.
TEST(ComponentDefaults, SlotTablesHoldTheirSlotsInStoredOrder) {
  using Combat::TallySlot;
  Combat::CombatResults results;
  results.tally->add(TallySlot::hunters_home, 1);
  results.tally->add(TallySlot::members_lost, 2);
  results.tally->add(TallySlot::loot_home, 3);
  results.tally->add(TallySlot::children_home, 4);
  results.tally->add(TallySlot::elders_home, 5);
  EXPECT_EQ(results.tally->slots(), (std::array<int32_t, 5>{1, 2, 3, 4, 5}));

  using Management::StatisticKind;
  Management::Statistics stats;
  stats.values->add(StatisticKind::raids, 1);    // the tribe's attacks: slot 3
  stats.values->add(StatisticKind::attacks, 2);  // the aliens' attacks on the camp: slot 5
  EXPECT_EQ(stats.values->slots(), (std::array<int32_t, 6>{0, 0, 0, 1, 0, 2}));

  using Management::ReserveKind;
  Management::Reserves reserves;
  reserves.values->set(ReserveKind::child_work_bonus, 1);
  reserves.values->set(ReserveKind::child_work_used, 2);
  EXPECT_EQ(reserves.values->slots(), (std::array<int32_t, 7>{0, 0, 0, 0, 0, 1, 2}));
}

}  // namespace

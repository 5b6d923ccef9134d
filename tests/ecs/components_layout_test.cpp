// The stored layout of every record, against the save format's per-kind table.

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ecs/registry.hpp"
#include "tests/ecs/components_field_types.hpp"

namespace {

// One row of the save format's table: the stored fields as "name type" separated by "; ",
// and the record's own field names where they differ (a `v2i` or a `vector` is two fields of
// the record, x then y, with the same bytes).
struct Row {
  // Compared with the kind's kKindIndex. Rows are also paired with the registry's kinds by
  // position, so a row has to sit in the array at the place its kind has in the registry walk.
  int32_t index;
  std::string_view kind;
  // Either "singleton" or "normal", the two words all_layouts() derives from kSingleton; another
  // spelling would fail the comparison.
  std::string_view pool;
  // The name ends at the first space and the rest is the type, which may hold spaces itself. An
  // empty string stands for a record with no fields. The separator is the semicolon with its
  // space, since types such as "Hash(Entity, Int32)" contain commas.
  std::string_view stored;
  // Separated by single spaces, one name for each field after v2i and vector are split in two.
  // "cell v2i; by nilable Entity" therefore needs three names: "x y selected".
  std::string_view record_names;  // empty: the stored names
};

// clang-format off
const Row kSaveTable[] = {
    {0, "RenderSprite", "normal", "picture engine resource handle; offset vector", "sprite dx dy"},
    {1, "RenderTile", "normal", "sheet Int32; tile Int32; offset vector", "sprite tile dx dy"},
    {2, "RenderPosition", "normal", "x Float64; y Float64", ""},
    {3, "RenderRotation", "normal", "angle Float32", ""},
    {4, "RenderScale", "normal", "x Float64; y Float64", ""},
    {5, "RenderLayer", "normal", "layer Int32", ""},
    {6, "RenderColor", "normal", "colour Int32", "color"},
    {7, "CameraPosition", "singleton", "position vector; scale vector; angle Float32",
     "x y scale_x scale_y angle"},
    {8, "GameWon", "singleton", "", ""},
    {9, "Combat::MapData", "singleton",
     "size v2i; obstacles Array2D(Bool); units Array2D(nilable Entity); "
     "loot Array2D(nilable Entity); attacked Array2D(Bool); exits Array2D(Bool); "
     "pictures Array2D(Int32)",
     "width height blocked units loot attacked exits terrain"},
    {10, "Combat::MapCoords", "singleton",
     "origin_x Float64; origin_y Float64; width_px Float64; height_px Float64; cell Float64",
     "left top width_px height_px cell_size"},
    {11, "Combat::InCombat", "singleton", "", ""},
    {12, "Combat::EndTurn", "normal", "", ""},
    {13, "Combat::DeferredEndTurn", "normal", "", ""},
    {14, "Combat::CellClick", "normal", "cell v2i; by nilable Entity", "x y selected"},
    {15, "Combat::Unit", "normal", "tile Int32; name String; name_acc String; pos v2i",
     "picture name name_accusative x y"},
    {16, "Combat::Loot", "normal", "pos v2i", "x y"},
    {17, "Combat::Warrior", "normal", "actions Int32; loot_carried Int32",
     "actions_left loot_carried"},
    {18, "Combat::Wolf", "normal", "item Entity", ""},
    {19, "Combat::IsWoman", "normal", "", ""},
    {20, "Combat::Civilian", "normal", "age Int32", "group"},
    {21, "Combat::Equip", "normal", "items pair list (Entity, Int32)", ""},
    {22, "Combat::RaidSavings", "singleton", "saved Hash(Entity, Int32)", "items"},
    {23, "Combat::Shielded", "normal", "shield Entity", "shield_item"},
    {24, "Combat::ShieldGoingToBreak", "normal", "", ""},
    {25, "Combat::MoveStats", "normal", "speed Int32; can_jump Bool", "range can_jump"},
    {26, "Combat::AttackStats", "normal", "range Int32; weapon_tile Int32", "range weapon_icon"},
    {27, "Combat::UFOAttackStats", "normal", "range Int32", ""},
    {28, "Combat::OnlyMelee", "normal", "", ""},
    {29, "Combat::DoubleSpeed", "normal", "", ""},
    {30, "Combat::AutoMove", "normal", "", ""},
    {31, "Combat::Enemy", "normal", "hp Int32; max_hp Int32", "health max_health"},
    {32, "Combat::Attacker", "normal", "", ""},
    {33, "Combat::Flying", "normal", "", ""},
    {34, "Combat::Stunned", "normal", "", ""},
    {35, "Combat::SelectedWarrior", "normal", "", ""},
    {36, "Combat::HideInfo", "singleton", "", ""},
    {37, "LootItem", "normal", "name String; text String; rarity Int32; tile Int32",
     "name description rarity icon"},
    {38, "FindableAfter", "normal", "research Entity", ""},
    {39, "FindableBefore", "normal", "research Entity", ""},
    {40, "FindableInSeek", "normal", "", ""},
    {41, "FindableInHunt", "normal", "", ""},
    {42, "FindableInUFO", "normal", "", ""},
    {43, "ForestItem", "normal", "", ""},
    {44, "MountainItem", "normal", "", ""},
    {45, "Unspiritual", "normal", "", ""},
    {46, "Unmovable", "normal", "", ""},
    {47, "HelpReproduce", "normal", "", ""},
    {48, "SaveItems", "normal", "count Int32", "safe_units"},
    {49, "Stackable", "normal", "stack Int32", "stack_size"},
    {50, "FoodValue", "normal", "food Int32", ""},
    {51, "IsSafeFood", "normal", "", ""},
    {52, "Medicine", "normal", "saves Array(Int32); chance Float64", "groups chance"},
    {53, "HelpCraft", "normal", "bonus Int32", "work_bonus"},
    {54, "Radioactive", "normal", "", ""},
    {55, "Wearable", "normal", "", ""},
    {56, "RequireResearch", "normal", "research Entity", ""},
    {57, "AddSpeed", "normal", "speed Int32", ""},
    {58, "CreateWolf", "normal", "", ""},
    {59, "AllowJump", "normal", "becomes Entity", "spent_item"},
    {60, "Shield", "normal", "strength Float64; becomes Entity", "drain_chance spent_item"},
    {61, "Launcher", "normal", "radius Int32; hit_chance Float64; ammo_kind Int32",
     "range hit_chance ammo_type"},
    {62, "Ammo", "normal", "ammo_kind Int32; damage Int32", "ammo_type damage"},
    {63, "AmmoStuns", "normal", "", ""},
    {64, "AmmoHitsUFO", "normal", "", ""},
    {65, "AmmoInfinite", "normal", "", ""},
    {66, "AmmoTransform", "normal", "becomes Entity", "spent_item"},
    {67, "AmmoCanMelee", "normal", "", ""},
    {68, "AmmoCharge", "normal", "", ""},
    {69, "GrantsOnlyMelee", "normal", "", ""},
    {70, "GrantsDoubleSpeed", "normal", "", ""},
    {71, "GrantsAutoMove", "normal", "", ""},
    {72, "UnlocksResearch", "normal", "research Entity", ""},
    {73, "Recipe", "normal",
     "name String; text String; work Int32; research Array(Entity); "
     "inputs Hash(Entity, Int32); outputs Hash(Entity, Int32)",
     "name description work research inputs outputs"},
    {74, "SeekRecipe", "normal",
     "name String; text String; place Int32; min_rarity Int32; efficiency Int32",
     "name description place min_rarity efficiency"},
    {75, "FireRecipe", "normal", "name String; text String; item Entity; research Entity",
     "name description fuel research"},
    {76, "CanKill", "normal", "chance Int32; message String", "chance death_text"},
    {77, "CanExplode", "normal", "", ""},
    {78, "CanRadiate", "normal", "", ""},
    {79, "LimitedByPop", "normal", "group Int32", "population_index"},
    {80, "FireBurning", "singleton", "", ""},
    {81, "LootStored", "singleton", "items Hash(Entity, Int32)", "stored"},
    {82, "LootTable", "singleton", "table Hash(Symbol, Entity)", "items"},
    {83, "Log", "singleton", "lines Array(String)", ""},
    {84, "NewGame", "normal", "", ""},
    {85, "Management::Population", "singleton", "total Array(Int32); free Array(Int32)", ""},
    {86, "Management::Reserves", "singleton", "slots fixed Int32 table (7 slots)", "values"},
    {87, "Management::Statistics", "singleton", "slots fixed Int32 table (6 slots)", "values"},
    {88, "Management::NextMonth", "normal", "", ""},
    {89, "Management::RecalculateTotalWorkpower", "normal", "", ""},
    {90, "ResearchArea", "normal", "name String; text String; cost Int32; requires Array(Entity)",
     "name description cost requires"},
    {91, "ResearchComplete", "normal", "", ""},
    {92, "ResearchJustComplete", "normal", "", ""},
    {93, "ResearchWorkers", "normal", "workers Int32", ""},
    {94, "ResearchProgress", "normal", "progress Int32", ""},
    {95, "ResearchPossible", "normal", "", ""},
    {96, "ResearchLocks", "normal", "other Entity", ""},
    {97, "ResearchUnlocks", "normal", "target Entity", ""},
    {98, "ResearchLocked", "normal", "", ""},
    {99, "ResearchEvil", "normal", "", ""},
    {100, "ResearchMultiplier", "normal", "multiplier Int32; max_team Int32", "speed max_team"},
    {101, "ResearchFire", "normal", "", ""},
    {102, "ResearchCannibalism", "normal", "", ""},
    {103, "ResearchSafeCharge", "normal", "", ""},
    {104, "ResearchChargeChance", "normal", "factor Int32", ""},
    {105, "ResearchRadiationProtect", "normal", "", ""},
    {106, "ResearchEconomy", "normal", "", ""},
    {107, "ResearchDetectPatience", "normal", "", ""},
    {108, "ResearchSacrificeItems", "normal", "share Int32", "rate"},
    {109, "ResearchSacrificePeople", "normal", "share Int32", "rate"},
    {110, "ResearchCave", "normal", "", ""},
    {111, "GlobalResearchMultiplier", "singleton", "multiplier Int32; max_team Int32",
     "speed max_team"},
    {112, "ResearchTable", "singleton", "table Hash(Symbol, Entity)", "entries"},
    {113, "Combat::ScenarioRecord", "normal",
     "name String; kind Int32; level Int32; min_fighters Int32; max_fighters Int32; "
     "max_exclusive Bool; requires nilable Entity",
     "name scenario level min_hunters max_hunters max_exclusive required_research"},
    {114, "Combat::InitiateScenario", "normal", "kind Int32; fighters Int32; level Int32",
     "scenario hunters level"},
    {115, "Combat::CombatResults", "singleton", "kind Int32; counters fixed Int32 table (5 slots)",
     "scenario tally"},
    {116, "Combat::FinalBattle", "singleton", "", ""},
    {117, "Management::CurWindow", "singleton", "window Int32", ""},
    {118, "Management::JustShown", "normal", "", ""},
    {119, "Management::ShowInventory", "singleton", "kind Int32; fighters Int32; level Int32",
     "scenario hunters level"},
    {120, "Management::DraggedItem", "normal", "count Int32", "amount"},
    {121, "Management::ShowPromo", "singleton", "", ""},
    {122, "QuitEvent", "normal", "", ""},
};
// clang-format on

struct Field {
  // Both strings are owned, because the expected names are put together from pieces at run time
  // and could not be views into the table.
  std::string name;
  std::string type;
  // Compares name and type. Comparing two vectors of Field then also checks the number and order
  // of the fields, so two swapped fields of a record make a mismatch.
  friend bool operator==(const Field&, const Field&) = default;
};

// Cuts text at each separator and copies the pieces out. Empty text gives no parts at all, not one
// empty part, which is what makes a tag's row expect zero fields. "x Float64; y Float64" cut at ";
// " gives "x Float64" and "y Float64".
std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    const std::size_t at = text.find(separator);
    // When no separator is left, at is npos and substr takes the whole remainder, so the last
    // piece needs no case of its own.
    parts.emplace_back(text.substr(0, at));
    // Has to come before the removal below: npos plus the separator's size would wrap round to a
    // small number and the loop would go on with a wrong remainder.
    if (at == std::string_view::npos) break;
    // Skips the piece and the whole separator, so the next piece starts with its name and not with
    // a space.
    text.remove_prefix(at + separator.size());
  }
  return parts;
}

// The record fields that the row's stored fields stand for, with the record's names.
std::vector<Field> expected_fields(const Row& row) {
  // Built in two passes: first the stored fields are expanded with names made from the stored
  // ones, then the record's own names replace those where the row gives them.
  std::vector<Field> fields;
  for (const std::string& stored : split(row.stored, "; ")) {
    // The first space is the border, not the last: "items pair list (Entity, Int32)" splits into
    // the name "items" and the type "pair list (Entity, Int32)".
    const std::size_t space = stored.find(' ');
    const std::string name = stored.substr(0, space);
    const std::string type = stored.substr(space + 1);
    // A v2i is a pair of integers and a vector a pair of doubles, so the two differ in the
    // expected type as well as in the stored word. Only a type that is exactly one of these words
    // is expanded.
    if (type == "v2i") {
      fields.push_back({name + ".x", "Int32"});
      fields.push_back({name + ".y", "Int32"});
    } else if (type == "vector") {
      // For RenderSprite, "offset vector" becomes offset.x and offset.y, both Float64; the row's
      // record names then turn them into dx and dy.
      fields.push_back({name + ".x", "Float64"});
      fields.push_back({name + ".y", "Float64"});
    } else {
      fields.push_back({name, type});
    }
  }
  // Renaming goes by position and leaves the types alone. For RenderTile the four expanded fields
  // sheet, tile, offset.x, offset.y become sprite, tile, dx, dy.
  if (!row.record_names.empty()) {
    const std::vector<std::string> names = split(row.record_names, " ");
    // A wrong number of names is reported with the kind but does not stop the function. An ASSERT
    // could not stand here, since it returns without a value and this function returns a vector.
    EXPECT_EQ(names.size(), fields.size()) << row.kind;
    // Bounded by both sizes, so a row with too few or too many names cannot index past either
    // vector after the check above has failed.
    for (std::size_t i = 0; i < fields.size() && i < names.size(); ++i) fields[i].name = names[i];
  }
  return fields;
}

// Lists the fields a record reports through its own T::fields visitor, in the order of the visit.
// A member the visitor does not pass on is not seen here, so the layout test covers what fields()
// lists, not what the struct declares.
template <class T>
std::vector<Field> record_fields() {
  std::vector<Field> fields;
  // The visitor needs an object to walk, but only the names and static types are used; the values
  // play no part.
  const T record{};
  // The explicit template parameter gives the callback the field's type. F is deduced from const
  // F&, so it carries neither const nor a reference.
  T::fields(record, [&]<class F>(std::string_view name, const F&) {
    // The name is copied into an owned string. A field type without a FieldType specialisation
    // stops the build at this call.
    fields.push_back({std::string(name), test::field_type_name<F>()});
  });
  return fields;
}

// What the registry reports for one kind, with the same four facts as a table row, so the two can
// be compared member by member.
struct KindLayout {
  int32_t index;
  std::string kind;
  std::string pool;
  std::vector<Field> fields;
};

// One entry per kind, in the order for_each_kind visits them. The layout test relies on that order
// when it pairs entry i with row i.
std::vector<KindLayout> all_layouts() {
  std::vector<KindLayout> layouts;
  ECS::for_each_kind([&]<class T>() {
    layouts.push_back({T::kKindIndex, std::string(T::kKindName),
                       T::kSingleton ? "singleton" : "normal", record_fields<T>()});
  });
  return layouts;
}

// Walks registry and table side by side. CameraPosition shows the whole path: "position vector;
// scale vector; angle Float32" expands to four Float64 fields and one Float32, is renamed to x, y,
// scale_x, scale_y, angle, and must equal what the record's visitor lists.
TEST(ComponentLayout, EveryKindStoresTheFieldsOfTheSaveFormat) {
  // A kind added to the registry without a row here, or a row without a kind, already stops the
  // build.
  static_assert(std::size(kSaveTable) == ECS::kKindCount);
  const std::vector<KindLayout> layouts = all_layouts();
  // Fatal on purpose of the loop below, which indexes the table with the layouts' count; a longer
  // list would read past the table's end.
  ASSERT_EQ(layouts.size(), std::size(kSaveTable));
  // Collects a readable dump of the layouts as the code has them. It is filled before the checks
  // of each kind, so a mismatch still leaves the full listing to compare with the table.
  std::ostringstream out;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    const KindLayout& got = layouts[i];
    const Row& row = kSaveTable[i];
    out << got.index << ' ' << got.kind << " (" << got.pool << ")";
    for (const Field& f : got.fields) out << ' ' << f.name << ':' << f.type;
    out << '\n';
    // These are EXPECTs, so one wrong kind does not hide the ones after it. A kind inserted in the
    // middle shifts the pairing and makes the following rows fail as well.
    EXPECT_EQ(got.index, row.index);
    EXPECT_EQ(got.kind, row.kind);
    EXPECT_EQ(got.pool, row.pool) << row.kind;
    EXPECT_EQ(got.fields, expected_fields(row)) << row.kind;
  }
  std::cout << out.str();
}

// A tag has no fields and says so; every kind with fields is no tag.
TEST(ComponentLayout, TagsAreExactlyTheKindsWithoutFields) {
  ECS::for_each_kind([&]<class T>() {
    // Asks only whether the name kTag exists in T, not what it holds. T is a template parameter
    // here, so a missing member makes the expression false instead of an error.
    constexpr bool tag = requires { T::kTag; };
    // Equality checks both directions at once: a tag that lists a field fails, and so does a
    // fieldless record without kTag.
    EXPECT_EQ(tag, record_fields<T>().empty()) << T::kKindName;
  });
}

// The item-count table, the recipe tables and the equipment list store alike but stay apart.
static_assert(std::is_same_v<decltype(LootStored::stored), ECS::Shared<ECS::CountMap>>);
// Checked at compile time on the declared member types, because the layout test compares names,
// and CountMap and RecipeTable share the name "Hash(Entity, Int32)".
static_assert(std::is_same_v<decltype(Combat::RaidSavings::items), ECS::Shared<ECS::CountMap>>);
static_assert(std::is_same_v<decltype(Recipe::inputs), ECS::Shared<ECS::RecipeTable>>);
static_assert(std::is_same_v<decltype(Recipe::outputs), ECS::Shared<ECS::RecipeTable>>);
static_assert(
    std::is_same_v<decltype(Combat::Equip::items), ECS::Shared<std::vector<ECS::ItemStack>>>);
// The key type is not part of the name either: KeyMap<ItemKey> and KeyMap<ResearchKey> both read
// "Hash(Symbol, Entity)", so a mix-up of the two would pass the layout test.
static_assert(std::is_same_v<decltype(LootTable::items), ECS::Shared<ECS::KeyMap<ItemKey>>>);
static_assert(
    std::is_same_v<decltype(ResearchTable::entries), ECS::Shared<ECS::KeyMap<ResearchKey>>>);

}  // namespace

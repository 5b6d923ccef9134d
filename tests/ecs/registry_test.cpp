/*
 * Checks the table of component kinds against a hand-written copy, first as static descriptions
 * and then as the pools a new world builds from them. Both tests walk the same rows and use a
 * row's index as the key, so the table is the one place where the expected order, names and pool
 * kinds are spelled out. The first test reads the registry alone and needs no world. The second
 * makes an empty world and asks its pools the same questions through their common base, adding
 * what must hold before any entity exists. Adding, moving or renaming a kind means changing the
 * rows here as well.
 */
#include "ecs/registry.hpp"

#include <gtest/gtest.h>

#include <string>

#include "ecs/world.hpp"

namespace {

// One expected kind. Rows are filled by position, so the order of these fields must match the
// columns of the table; the two flags are both bool, and swapping them would still compile.
struct Row {
  // The key for both look-ups, not the row's place in the array: a repeated index would check one
  // kind twice and leave another unchecked, even with the right number of rows.
  int32_t index;
  // Written with its namespace, as in Combat::Wolf, because it is also pasted unchanged into the
  // expected pool name.
  const char* name;
  // Chooses the prefix of the expected pool name: ECS::SingletonPool when true, ECS::NormalPool
  // when false.
  bool singleton;
  // Compared in the registry test only. QuitEvent has false here despite its name, which agrees
  // with the pool tests, where it can be added without a remover while Combat::EndTurn can't.
  bool event;
};

// The catalogue of kinds as the game defines it: index, name, pool kind, event mark.
const Row kGolden[] = {
    {0, "RenderSprite", false, false},
    {1, "RenderTile", false, false},
    {2, "RenderPosition", false, false},
    {3, "RenderRotation", false, false},
    {4, "RenderScale", false, false},
    {5, "RenderLayer", false, false},
    {6, "RenderColor", false, false},
    {7, "CameraPosition", true, false},
    {8, "GameWon", true, false},
    {9, "Combat::MapData", true, false},
    {10, "Combat::MapCoords", true, false},
    {11, "Combat::InCombat", true, false},
    {12, "Combat::EndTurn", false, true},
    {13, "Combat::DeferredEndTurn", false, true},
    {14, "Combat::CellClick", false, true},
    {15, "Combat::Unit", false, false},
    {16, "Combat::Loot", false, false},
    {17, "Combat::Warrior", false, false},
    {18, "Combat::Wolf", false, false},
    {19, "Combat::IsWoman", false, false},
    {20, "Combat::Civilian", false, false},
    {21, "Combat::Equip", false, false},
    {22, "Combat::RaidSavings", true, false},
    {23, "Combat::Shielded", false, false},
    {24, "Combat::ShieldGoingToBreak", false, false},
    {25, "Combat::MoveStats", false, false},
    {26, "Combat::AttackStats", false, false},
    {27, "Combat::UFOAttackStats", false, false},
    {28, "Combat::OnlyMelee", false, false},
    {29, "Combat::DoubleSpeed", false, false},
    {30, "Combat::AutoMove", false, false},
    {31, "Combat::Enemy", false, false},
    {32, "Combat::Attacker", false, false},
    {33, "Combat::Flying", false, false},
    {34, "Combat::Stunned", false, false},
    {35, "Combat::SelectedWarrior", false, false},
    {36, "Combat::HideInfo", true, false},
    {37, "LootItem", false, false},
    {38, "FindableAfter", false, false},
    {39, "FindableBefore", false, false},
    {40, "FindableInSeek", false, false},
    {41, "FindableInHunt", false, false},
    {42, "FindableInUFO", false, false},
    {43, "ForestItem", false, false},
    {44, "MountainItem", false, false},
    {45, "Unspiritual", false, false},
    {46, "Unmovable", false, false},
    {47, "HelpReproduce", false, false},
    {48, "SaveItems", false, false},
    {49, "Stackable", false, false},
    {50, "FoodValue", false, false},
    {51, "IsSafeFood", false, false},
    {52, "Medicine", false, false},
    {53, "HelpCraft", false, false},
    {54, "Radioactive", false, false},
    {55, "Wearable", false, false},
    {56, "RequireResearch", false, false},
    {57, "AddSpeed", false, false},
    {58, "CreateWolf", false, false},
    {59, "AllowJump", false, false},
    {60, "Shield", false, false},
    {61, "Launcher", false, false},
    {62, "Ammo", false, false},
    {63, "AmmoStuns", false, false},
    {64, "AmmoHitsUFO", false, false},
    {65, "AmmoInfinite", false, false},
    {66, "AmmoTransform", false, false},
    {67, "AmmoCanMelee", false, false},
    {68, "AmmoCharge", false, false},
    {69, "GrantsOnlyMelee", false, false},
    {70, "GrantsDoubleSpeed", false, false},
    {71, "GrantsAutoMove", false, false},
    {72, "UnlocksResearch", false, false},
    {73, "Recipe", false, false},
    {74, "SeekRecipe", false, false},
    {75, "FireRecipe", false, false},
    {76, "CanKill", false, false},
    {77, "CanExplode", false, false},
    {78, "CanRadiate", false, false},
    {79, "LimitedByPop", false, false},
    {80, "FireBurning", true, false},
    {81, "LootStored", true, false},
    {82, "LootTable", true, false},
    {83, "Log", true, false},
    {84, "NewGame", false, true},
    {85, "Management::Population", true, false},
    {86, "Management::Reserves", true, false},
    {87, "Management::Statistics", true, false},
    {88, "Management::NextMonth", false, true},
    {89, "Management::RecalculateTotalWorkpower", false, true},
    {90, "ResearchArea", false, false},
    {91, "ResearchComplete", false, false},
    {92, "ResearchJustComplete", false, true},
    {93, "ResearchWorkers", false, false},
    {94, "ResearchProgress", false, false},
    {95, "ResearchPossible", false, true},
    {96, "ResearchLocks", false, false},
    {97, "ResearchUnlocks", false, false},
    {98, "ResearchLocked", false, false},
    {99, "ResearchEvil", false, false},
    {100, "ResearchMultiplier", false, false},
    {101, "ResearchFire", false, false},
    {102, "ResearchCannibalism", false, false},
    {103, "ResearchSafeCharge", false, false},
    {104, "ResearchChargeChance", false, false},
    {105, "ResearchRadiationProtect", false, false},
    {106, "ResearchEconomy", false, false},
    {107, "ResearchDetectPatience", false, false},
    {108, "ResearchSacrificeItems", false, false},
    {109, "ResearchSacrificePeople", false, false},
    {110, "ResearchCave", false, false},
    {111, "GlobalResearchMultiplier", true, false},
    {112, "ResearchTable", true, false},
    {113, "Combat::ScenarioRecord", false, false},
    {114, "Combat::InitiateScenario", false, true},
    {115, "Combat::CombatResults", true, false},
    {116, "Combat::FinalBattle", true, false},
    {117, "Management::CurWindow", true, false},
    {118, "Management::JustShown", false, true},
    {119, "Management::ShowInventory", true, false},
    {120, "Management::DraggedItem", false, false},
    {121, "Management::ShowPromo", true, false},
    {122, "QuitEvent", false, false},
};

TEST(Registry, MatchesTheGoldenTable) {
  // Fatal, unlike the checks below: the rows run from 0 to 122, so 123 kinds are expected, and
  // with a different count the loop could ask for an index the registry doesn't have or pass over
  // a kind at the end.
  ASSERT_EQ(std::size(kGolden), static_cast<std::size_t>(ECS::kKindCount));
  for (const Row& r : kGolden) {
    const ECS::KindInfo& k = ECS::kind_info(r.index);
    // Labelled with the index, since the name is what is in doubt here; the next checks use the
    // name.
    EXPECT_EQ(k.name, r.name) << r.index;
    EXPECT_EQ(k.singleton, r.singleton) << r.name;
    EXPECT_EQ(k.event, r.event) << r.name;
    // Row 7 gives "ECS::SingletonPool(CameraPosition)". The same form appears in the error text
    // for removing an absent component, so a change to it shows up there too.
    EXPECT_EQ(k.pool_name,
              std::string(r.singleton ? "ECS::SingletonPool(" : "ECS::NormalPool(") + r.name + ")");
  }
}

TEST(Registry, WorldMakesOnePoolPerKindInIndexOrder) {
  ECS::World w;
  for (const Row& r : kGolden) {
    const ECS::BasePool& pool = w.pool_for(r.index);
    // The pool's own idea of its index must match the slot it was fetched from; this is what
    // catches pools built in the wrong order.
    EXPECT_EQ(pool.kind(), r.index);
    EXPECT_EQ(pool.is_singleton(), r.singleton);
    EXPECT_EQ(pool.count(), 0);
    // True of event kinds as well: a remover has to be marked in each world before such a kind can
    // be added.
    EXPECT_FALSE(pool.has_remover());
    // A pool counts one page even with nothing stored, and the pool tests still find one after the
    // first add.
    EXPECT_EQ(pool.page_count(), 1u);
  }
  // Whole names as literals, checked on the pools themselves and not built from the rows. Index
  // 122 is the last kind, and 120 and 121 are neighbours with different pool kinds, so a shift by
  // one would change the prefix as well as the name.
  EXPECT_EQ(w.pool_for(7).pool_name(), "ECS::SingletonPool(CameraPosition)");
  EXPECT_EQ(w.pool_for(15).pool_name(), "ECS::NormalPool(Combat::Unit)");
  EXPECT_EQ(w.pool_for(122).pool_name(), "ECS::NormalPool(QuitEvent)");
  EXPECT_EQ(w.pool_for(121).pool_name(), "ECS::SingletonPool(Management::ShowPromo)");
  EXPECT_EQ(w.pool_for(120).pool_name(), "ECS::NormalPool(Management::DraggedItem)");
}

}  // namespace

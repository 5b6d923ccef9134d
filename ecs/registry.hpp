/*
 * Ties component types to integer kind indexes at compile time. `AllKinds` holds the types in
 * order, `for_each_kind` walks them, and the `detail` checks compare the list with the constants
 * the kinds declare, so a mismatch stops the build. `KindInfo` carries those constants to code
 * that has just an index. A new kind therefore touches the list, `kKindCount` and the kind's own
 * index together, and also the expected singleton or event count if it is one of those.
 */
#pragma once
// The registry: the 123 component kinds in index order.
//
// The order is the order of the world's pools and of the save file; it never changes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ecs/components/battle.hpp"
#include "ecs/components/camp.hpp"
#include "ecs/components/equipment.hpp"
#include "ecs/components/items.hpp"
#include "ecs/components/rendering.hpp"
#include "ecs/components/research.hpp"
#include "ecs/components/scenarios.hpp"
#include "ecs/components/units.hpp"

namespace ECS {

// An empty type that carries its kinds as template arguments, so passing one by value costs
// nothing and lets a function deduce `Ts`.
template <class... Ts>
struct KindList {
  static constexpr int32_t size = sizeof...(Ts);
};

// clang-format off
using AllKinds = KindList<
    RenderSprite,
    RenderTile,
    RenderPosition,
    RenderRotation,
    RenderScale,
    RenderLayer,
    RenderColor,
    CameraPosition,
    GameWon,
    Combat::MapData,
    Combat::MapCoords,
    Combat::InCombat,
    Combat::EndTurn,
    Combat::DeferredEndTurn,
    Combat::CellClick,
    Combat::Unit,
    Combat::Loot,
    Combat::Warrior,
    Combat::Wolf,
    Combat::IsWoman,
    Combat::Civilian,
    Combat::Equip,
    Combat::RaidSavings,
    Combat::Shielded,
    Combat::ShieldGoingToBreak,
    Combat::MoveStats,
    Combat::AttackStats,
    Combat::UFOAttackStats,
    Combat::OnlyMelee,
    Combat::DoubleSpeed,
    Combat::AutoMove,
    Combat::Enemy,
    Combat::Attacker,
    Combat::Flying,
    Combat::Stunned,
    Combat::SelectedWarrior,
    Combat::HideInfo,
    LootItem,
    FindableAfter,
    FindableBefore,
    FindableInSeek,
    FindableInHunt,
    FindableInUFO,
    ForestItem,
    MountainItem,
    Unspiritual,
    Unmovable,
    HelpReproduce,
    SaveItems,
    Stackable,
    FoodValue,
    IsSafeFood,
    Medicine,
    HelpCraft,
    Radioactive,
    Wearable,
    RequireResearch,
    AddSpeed,
    CreateWolf,
    AllowJump,
    Shield,
    Launcher,
    Ammo,
    AmmoStuns,
    AmmoHitsUFO,
    AmmoInfinite,
    AmmoTransform,
    AmmoCanMelee,
    AmmoCharge,
    GrantsOnlyMelee,
    GrantsDoubleSpeed,
    GrantsAutoMove,
    UnlocksResearch,
    Recipe,
    SeekRecipe,
    FireRecipe,
    CanKill,
    CanExplode,
    CanRadiate,
    LimitedByPop,
    FireBurning,
    LootStored,
    LootTable,
    Log,
    NewGame,
    Management::Population,
    Management::Reserves,
    Management::Statistics,
    Management::NextMonth,
    Management::RecalculateTotalWorkpower,
    ResearchArea,
    ResearchComplete,
    ResearchJustComplete,
    ResearchWorkers,
    ResearchProgress,
    ResearchPossible,
    ResearchLocks,
    ResearchUnlocks,
    ResearchLocked,
    ResearchEvil,
    ResearchMultiplier,
    ResearchFire,
    ResearchCannibalism,
    ResearchSafeCharge,
    ResearchChargeChance,
    ResearchRadiationProtect,
    ResearchEconomy,
    ResearchDetectPatience,
    ResearchSacrificeItems,
    ResearchSacrificePeople,
    ResearchCave,
    GlobalResearchMultiplier,
    ResearchTable,
    Combat::ScenarioRecord,
    Combat::InitiateScenario,
    Combat::CombatResults,
    Combat::FinalBattle,
    Management::CurWindow,
    Management::JustShown,
    Management::ShowInventory,
    Management::DraggedItem,
    Management::ShowPromo,
    QuitEvent>;
// clang-format on

inline constexpr int32_t kKindCount = 123;

// Calls `f.template operator()<T>()` for every kind in index order.
template <class F, class... Ts>
constexpr void for_each_kind(KindList<Ts...>, F&& f) {
  (f.template operator()<Ts>(), ...);
}
template <class F>
constexpr void for_each_kind(F&& f) {
  // The two-argument overload deduces the kinds from the `AllKinds{}` value; the cast forwards `f`
  // as `std::forward` would.
  for_each_kind(AllKinds{}, static_cast<F&&>(f));
}

namespace detail {
// The fold over `&&` runs left to right and stops at the first mismatch, so `i` is the list
// position of the kind under test: `RenderSprite` must declare 0, `RenderTile` 1, and `QuitEvent`,
// the last, 122.
template <class... Ts>
constexpr bool indices_in_order(KindList<Ts...>) {
  int32_t i = 0;
  return ((Ts::kKindIndex == i++) && ...);
}
template <class... Ts>
constexpr int32_t count_singletons(KindList<Ts...>) {
  // Each flag becomes 0 or 1 before the sum. A fold over `+` has no value for an empty pack, so
  // the list needs at least one kind.
  return (int32_t{Ts::kSingleton} + ...);
}
template <class... Ts>
constexpr int32_t count_events(KindList<Ts...>) {
  return (int32_t{Ts::kEvent} + ...);
}
template <class... Ts>
constexpr bool no_singleton_events(KindList<Ts...>) {
  // A kind may be neither singleton nor event; only both at once fails.
  return (!(Ts::kSingleton && Ts::kEvent) && ...);
}
}  // namespace detail

static_assert(AllKinds::size == kKindCount);
static_assert(detail::indices_in_order(AllKinds{}), "every kind sits at its own index");
// This total and the next catch a flag changed by accident. With 21 singletons, 10 events and no
// overlap, 123 - 31 = 92 kinds are neither.
static_assert(detail::count_singletons(AllKinds{}) == 21);
static_assert(detail::count_events(AllKinds{}) == 10);
static_assert(detail::no_singleton_events(AllKinds{}));

// What the store knows of a kind at run time.
struct KindInfo {
  // A view that owns no characters: it points at those of the kind's `kKindName`, whereas
  // `pool_name` is put together at run time and so owns its text.
  std::string_view name;  // the kind name, namespace included
  bool singleton;
  bool event;
  std::string pool_name;  // "ECS::NormalPool(X)" or "ECS::SingletonPool(X)"
};

// The identity of kind `index`; `index` must lie in 0..122.
const KindInfo& kind_info(int32_t index);

// Accepts 0 to 122 and refuses -1 and 123. `kind_info` does no such test itself, so an index of
// uncertain origin goes through here first.
inline bool is_valid_kind(int32_t index) { return index >= 0 && index < kKindCount; }

}  // namespace ECS

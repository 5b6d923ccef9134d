#pragma once
// The checks of a whole save image that make it a world the game can run: a file the game
// wrote always passes, and one that the rules could never make and that would fail in a
// later frame, a later year or at a battle's end is refused at load like any damaged file.
//
//  - every record the system trees read unconditionally is there, the battle's records in
//    a battle (`Combat::InCombat`), and no unit or loot of a battle outside one;
//  - the records that go together are held together, and stored references name entities
//    of the kind they must;
//  - every stored number lies in its record's range (the tables of record_checks.hpp).
//
// Run by the reader on the pool images after every pool is read, before the world is
// touched (save/world_file.cpp).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "ecs/checked.hpp"
#include "ecs/registry.hpp"
#include "save/camp_checks.hpp"
#include "save/errors.hpp"
#include "save/record_checks.hpp"

struct GameConstants;

namespace Save {

// The bounds of the constants in use: the program's, or when none are loaded (the save
// file's own tools and tests) the widest that every rate the constants reader takes holds.
LoadBounds bounds_of_constants(const GameConstants* constants);
// The same with the constants in use, if the program has loaded them.
LoadBounds bounds_in_use();

// The first key of `constants` whose new game the reader would refuse, or "" if none:
// `start_pop` when the new tribe exceeds the people the reader allows with these constants,
// `free_food_limit` when the gathering's room of the new tribe's food leaves Int32.
std::string_view first_refused_constant(const GameConstants& constants);
// Fails with a line naming that key.
void check_new_game_constants(const GameConstants& constants);

// The sums the rules make of the whole store, in Int32: the raid's end counts the movable
// units (those without `Unmovable`) and the units the dugouts shelter (count times
// `SaveItems::safe_units`); the yearly offerings take a per-mille share of the store's
// worth (count times rarity of the kinds without `Unspiritual`) at the highest rate that
// research may put in force.
struct StoreSums {
  std::span<const int32_t> unmovable;        // the holders of `Unmovable`, in order
  std::span<const int32_t> dugouts;          // the holders of `SaveItems`, in order
  std::span<const SaveItems> dugout_values;  // and their values
  std::span<const int32_t> items;            // the holders of `LootItem`, in order
  std::span<const LootItem> item_values;     // and their values
  std::span<const int32_t> unspiritual;      // the holders of `Unspiritual`
  std::span<const ResearchSacrificeItems> offering_rates;
  const LootStored* store = nullptr;
};
void check_store_sums(const StoreSums& sums);

namespace game_detail {

template <class C>
struct IsShared : std::false_type {};
template <class C>
struct IsShared<ECS::Shared<C>> : std::true_type {};

inline void check_value(std::string_view kind, const FieldRange& r, int64_t value) {
  if (value < r.low || value > r.high) {
    throw errors::field_out_of_range(kind, r.slot_name.empty() ? r.field : r.slot_name, value);
  }
}

// The numbers of `value` that range `r` covers.
template <class V>
void check_field(std::string_view kind, const FieldRange& r, const V& value) {
  if constexpr (std::is_same_v<V, int32_t>) {
    check_value(kind, r, value);
  } else if constexpr (IsShared<V>::value) {
    using C = std::remove_cvref_t<decltype(*value)>;
    if constexpr (std::is_same_v<C, std::vector<int32_t>>) {
      for (int32_t n : *value) check_value(kind, r, n);
    } else if constexpr (requires { value->slots(); }) {
      check_value(kind, r, ECS::checked_at(value->slots(), r.slot));
    } else if constexpr (std::is_base_of_v<ECS::ItemCounts, C>) {
      for (const auto& [item, count] : *value) check_value(kind, r, count);
    } else if constexpr (std::is_same_v<C, std::vector<ECS::ItemStack>>) {
      for (const ECS::ItemStack& s : *value) check_value(kind, r, s.count);
    }
  }
  // The tables name fields that hold numbers only (tests/save/game_checks_test.cpp).
}

// The position of field `name` in T's list of fields; -1 if it has none of that name. The
// names are the same for every record of a kind, so a check finds its fields once per kind
// and then compares no names record by record.
template <class T>
int32_t field_position(const T& record, std::string_view name) {
  int32_t at = -1;
  int32_t i = 0;
  T::fields(record, [&](const char* field, const auto&) {
    if (at < 0 && name == field) at = i;
    ++i;
  });
  return at;
}

// Calls f with each field of `record` and its position.
template <class T, class F>
void each_field(const T& record, F&& f) {
  int32_t i = 0;
  T::fields(record, [&](const char*, const auto& value) { f(i++, value); });
}

// The entities that the field at `position` of `record` names.
template <class T, class F>
void each_named(const T& record, int32_t position, F&& f) {
  each_field(record, [&](int32_t at, const auto& value) {
    if (at != position) return;
    using V = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<V, ECS::Entity>) {
      f(value.id);
    } else if constexpr (std::is_same_v<V, ECS::MaybeEntity>) {
      if (value) f(value->id);
    } else if constexpr (IsShared<V>::value) {
      using C = std::remove_cvref_t<decltype(*value)>;
      if constexpr (std::is_base_of_v<ECS::ItemCounts, C>) {
        for (const auto& [item, count] : *value) f(item.id);
      } else if constexpr (std::is_same_v<C, std::vector<ECS::ItemStack>>) {
        for (const ECS::ItemStack& s : *value) f(s.item.id);
      } else if constexpr (requires { typename C::key_type; }) {
        for (const auto& [key, e] : *value) f(e.id);
      } else if constexpr (std::is_same_v<C, ECS::EntityList>) {
        for (const ECS::Entity& e : *value) f(e.id);
      }
    }
  });
}

// "Kind field", the holder an error names.
template <class T>
std::string holder_name(std::string_view field) {
  return std::string(T::kKindName) + " " + std::string(field);
}

// Checks `records` against a kind's table of ranges.
template <class T>
void check_ranges(std::span<const T> records, const FieldRanges& ranges) {
  if (records.empty()) return;
  ECS::InlineVector<int32_t, 8> positions;
  for (const FieldRange& r : ranges) positions.push_back(field_position(records.front(), r.field));
  for (const T& record : records) {
    each_field(record, [&](int32_t at, const auto& value) {
      for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (positions.begin()[i] == at) check_field(T::kKindName, ranges.begin()[i], value);
      }
    });
  }
}

}  // namespace game_detail

template <class Images>
void check_store_sums(const Images& images) {
  using camp_detail::image_of;
  const auto& store = image_of<LootStored>(images).value;
  const auto& dugouts = image_of<SaveItems>(images);
  const auto& items = image_of<LootItem>(images);
  check_store_sums({.unmovable = image_of<Unmovable>(images).ids(),
                    .dugouts = dugouts.ids(),
                    .dugout_values = dugouts.values(),
                    .items = items.ids(),
                    .item_values = items.values(),
                    .unspiritual = image_of<Unspiritual>(images).ids(),
                    .offering_rates = image_of<ResearchSacrificeItems>(images).values(),
                    .store = store ? &*store : nullptr});
}

// Refuses the image unless it is a world the game can run (see the top of this file).
template <class Images>
void check_game_image(const Images& images, camp_detail::HolderCache<Images>& holders,
                      LoadBounds bounds) {
  using camp_detail::check_holds;
  using camp_detail::image_of;

  const auto present = [&]<class T>() { return image_of<T>(images).value.has_value(); };
  const auto require = [&]<class T>() {
    if (!present.template operator()<T>()) throw errors::missing_record(T::kKindName);
  };
  // Read in every camp frame, in every year or at every battle's end.
  [&]<class... Ts>(ECS::KindList<Ts...>) {
    (require.template operator()<Ts>(), ...);
  }(ECS::KindList<Log, LootStored, Management::Population, Management::Reserves,
                  Management::Statistics, Management::CurWindow, CameraPosition,
                  GlobalResearchMultiplier, Combat::RaidSavings>{});
  // A battle has its map and its tally; the camp keeps the last battle's, but the field is
  // cleared of its units and loot when the battle ends.
  if (present.template operator()<Combat::InCombat>()) {
    require.template operator()<Combat::MapData>();
    require.template operator()<Combat::CombatResults>();
  } else {
    const auto cleared = [&]<class T>() {
      if (const auto ids = image_of<T>(images).ids(); !ids.empty()) {
        throw errors::battle_record_outside_battle(T::kKindName, ids.front());
      }
    };
    cleared.template operator()<Combat::Unit>();
    cleared.template operator()<Combat::Loot>();
  }
  if (const auto& map = image_of<Combat::MapData>(images).value) {
    bounds.map_width = map->width;
    bounds.map_height = map->height;
  }
  // The ranges of every record's table.
  ECS::for_each_kind([&]<class T>() {
    const FieldRanges ranges = RecordRanges<T>::of(bounds);
    if (ranges.empty()) return;
    if constexpr (T::kSingleton) {
      if (const auto& v = image_of<T>(images).value) {
        game_detail::check_ranges(std::span<const T>(&*v, 1), ranges);
      }
    } else {
      game_detail::check_ranges(image_of<T>(images).values(), ranges);
    }
  });

  // Records that go together: a fighter or an enemy is a unit on the map; a research entry
  // has its crew and its progress.
  const auto needs = [&]<class Holder, class Needed>() {
    const Holders& needed = holders.template of<Needed>();
    for (int32_t id : image_of<Holder>(images).ids()) {
      check_holds<Needed>(needed, Holder::kKindName, id);
    }
  };
  needs.template operator()<Combat::Warrior, Combat::Unit>();
  needs.template operator()<Combat::Enemy, Combat::Unit>();
  needs.template operator()<ResearchArea, ResearchWorkers>();
  needs.template operator()<ResearchArea, ResearchProgress>();

  // The references of every record's table.
  ECS::for_each_kind([&]<class T>() {
    RecordReferences<T>::each([&]<class Needed>(std::string_view field) {
      const Holders& needed = holders.template of<Needed>();
      const auto check = [&](std::span<const T> records) {
        if (records.empty()) return;
        const int32_t at = game_detail::field_position(records.front(), field);
        for (const T& record : records) {
          game_detail::each_named(record, at, [&](int32_t id) {
            if (!needed.contains(id)) {
              throw errors::missing_component(game_detail::holder_name<T>(field), id,
                                              Needed::kKindName);
            }
          });
        }
      };
      if constexpr (T::kSingleton) {
        if (const auto& v = image_of<T>(images).value) check(std::span<const T>(&*v, 1));
      } else {
        check(image_of<T>(images).values());
      }
    });
  });

  // The raid's end and the offerings count the whole store.
  check_store_sums(images);
}

}  // namespace Save

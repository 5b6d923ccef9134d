// The load's checks that a world is one the game can run: the range and reference tables
// name real fields, the bounds follow the constants in use, and the fewest records of a
// camp load where anything less is refused.

#include "save/game_checks.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "ecs/world.hpp"
#include "save/world_file.hpp"
#include "shell/constants.hpp"
#include "tests/save/sample_world.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::World;
using Save::game_detail::IsShared;

// The fields of T whose values hold numbers a range can cover, and those that name
// entities.
template <class T>
std::set<std::string> number_fields() {
  std::set<std::string> names;
  T probe{};
  T::fields(probe, [&](const char* name, auto& value) {
    using V = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<V, int32_t>) {
      names.insert(name);
    } else if constexpr (IsShared<V>::value) {
      using C = std::remove_cvref_t<decltype(*value)>;
      if constexpr (std::is_same_v<C, std::vector<int32_t>> ||
                    std::is_base_of_v<ECS::ItemCounts, C> ||
                    std::is_same_v<C, std::vector<ECS::ItemStack>> ||
                    requires { value->slots(); }) {
        names.insert(name);
      }
    }
  });
  return names;
}

template <class T>
std::set<std::string> entity_fields() {
  std::set<std::string> names;
  T probe{};
  T::fields(probe, [&](const char* name, auto& value) {
    using V = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<V, ECS::Entity> || std::is_same_v<V, ECS::MaybeEntity>) {
      names.insert(name);
    } else if constexpr (IsShared<V>::value) {
      using C = std::remove_cvref_t<decltype(*value)>;
      if constexpr (std::is_base_of_v<ECS::ItemCounts, C> ||
                    std::is_same_v<C, std::vector<ECS::ItemStack>> ||
                    std::is_same_v<C, ECS::EntityList> || requires { typename C::key_type; }) {
        names.insert(name);
      }
    }
  });
  return names;
}

// A field named in a table that the record lacks, or that holds nothing the check reads,
// would leave the record unchecked without a word.
TEST(GameChecks, EveryTableNamesAFieldOfItsRecord) {
  const Save::LoadBounds bounds{.people = 100, .gathering = 30, .map_width = 5, .map_height = 5};
  int ranges = 0;
  int references = 0;
  ECS::for_each_kind([&]<class T>() {
    const std::set<std::string> numbers = number_fields<T>();
    for (const Save::FieldRange& r : Save::RecordRanges<T>::of(bounds)) {
      ++ranges;
      EXPECT_TRUE(numbers.contains(std::string(r.field))) << T::kKindName << " " << r.field;
      EXPECT_LE(r.low, r.high) << T::kKindName << " " << r.field;
      EXPECT_EQ(r.slot >= 0, !r.slot_name.empty()) << T::kKindName << " " << r.field;
    }
    const std::set<std::string> entities = entity_fields<T>();
    Save::RecordReferences<T>::each([&]<class Needed>(std::string_view field) {
      ++references;
      EXPECT_TRUE(entities.contains(std::string(field))) << T::kKindName << " " << field;
    });
  });
  EXPECT_GT(ranges, 0);
  EXPECT_GT(references, 0);
}

// The year multiplies the free people by the food 1000 of them gather, and every head count
// by per-mille rates of at most 1000.
TEST(GameChecks, ThePeopleBoundFollowsTheGatheredFood) {
  GameConstants c;
  c.start_pop = {14, 6, 8};
  c.free_food_limit = 30;
  for (const auto& [food, people] : {std::pair{4000, 536870}, std::pair{-4000, 536870},
                                     std::pair{1000, 2147483}, std::pair{10, 2147483}}) {
    c.free_food = food;
    EXPECT_EQ(Save::bounds_of_constants(&c).people, people) << food;
  }
  EXPECT_EQ(Save::bounds_of_constants(nullptr).people, 2147483);
  EXPECT_EQ(Save::bounds_of_constants(&c).gathering, 30);
  c.free_food_limit = -5;
  EXPECT_EQ(Save::bounds_of_constants(&c).gathering, 0);
}

TEST(GameChecks, ANewGameTheSaveWouldRefuseNamesItsKey) {
  GameConstants c;
  c.free_food = 4000;
  for (const auto& [start, key] : {std::pair{std::vector<int32_t>{14, 6, 8}, ""},
                                   std::pair{std::vector<int32_t>{536870, 0, 0}, ""},
                                   std::pair{std::vector<int32_t>{536860, 5, 6}, "start_pop"},
                                   std::pair{std::vector<int32_t>{2147484, 0, 0}, "start_pop"}}) {
    c.start_pop = start;
    EXPECT_EQ(Save::first_refused_constant(c), key) << start[0];
  }
  EXPECT_EQ(test::error_of([&] { Save::check_new_game_constants(c); }),
            "constants: start_pop makes a new game that the save file cannot hold");
  // Every camp frame takes the free food off the land's limit.
  c.start_pop = {14, 6, 8};
  for (const auto& [limit, key] :
       {std::pair{-2147483600, ""}, std::pair{-2147483647, "free_food_limit"}}) {
    c.free_food_limit = limit;
    EXPECT_EQ(Save::first_refused_constant(c), key) << limit;
  }
}

// The game's load asks for the records the trees read; a tool's load of a few records does
// not.
TEST(GameChecks, TheFewestRecordsOfACampLoad) {
  World camp;
  test::fill_whole_camp(camp);
  const std::vector<uint8_t> image = Save::save(camp);
  World w;
  EXPECT_EQ(test::error_of([&] { Save::load(w, image); }), "(no error)");

  World empty;
  const std::vector<uint8_t> nothing = Save::save(empty);
  EXPECT_EQ(test::error_of([&] { Save::load(w, nothing); }), "Log is missing");
  EXPECT_EQ(test::error_of([&] { Save::load(w, nothing, Save::Loading::kAnyWorld); }),
            "(no error)");
}

}  // namespace

// Two hundred years of the camp on the whole tree, without a player: every year keeps the
// camp's records sound, and the same seed plays the same game to the byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/game_systems.hpp"
#include "ecs/world.hpp"
#include "save/save_game.hpp"
#include "shell/constants.hpp"
#include "shell/random.hpp"
#include "tests/support/shell_fixture.hpp"

namespace {

constexpr int kYears = 200;

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// No negative head count or store count, no more free members than members.
void expect_sound(const ECS::World& w, int year) {
  SCOPED_TRACE("year " + std::to_string(year));
  const auto& pop = w.get<Management::Population>();
  ASSERT_EQ(pop.total->size(), 3u);
  ASSERT_EQ(pop.free->size(), 3u);
  for (std::size_t g = 0; g < 3; ++g) {
    EXPECT_GE((*pop.total)[g], 0);
    EXPECT_GE((*pop.free)[g], 0);
    EXPECT_LE((*pop.free)[g], (*pop.total)[g]);
  }
  for (const auto& [item, count] : *w.get<LootStored>().stored) EXPECT_GE(count, 0);
  const auto& reserves = *w.get<Management::Reserves>().values;
  for (auto k : {Management::ReserveKind::free_food, Management::ReserveKind::total_food,
                 Management::ReserveKind::radiated, Management::ReserveKind::child_work_bonus}) {
    EXPECT_GE(reserves.get(k), 0);
  }
  for (int32_t s : w.get<Management::Statistics>().values->slots()) EXPECT_GE(s, 0);
}

struct LongRunTest : ::testing::TestWithParam<bool> {
  void SetUp() override { test::start_headless_shell(); }

  // A new game, then one "Следующий год" per frame; the save file of the end.
  std::string play(bool debug_mode) {
    ECS::World world;
    auto root = make_root_systems(world);
    root->init();
    GameConstants c = constants();
    c.debug_mode = debug_mode;
    set_constants(c);
    Random::seed(20240601, 7);
    Save::mark_new_game(world);
    root->execute();
    // A tribe that dies out starts anew in the next frame, whose reset takes that year's event.
    for (int year = 1; year <= kYears && !HasFatalFailure(); ++year) {
      world.new_entity().add(Management::NextMonth{});
      root->execute();
      expect_sound(world, year);
    }
    Save::save_game(world);
    root->teardown();
    return read_file("save");
  }

  test::TempCwd cwd;
};

TEST_P(LongRunTest, TwoHundredYearsKeepTheCampSoundAndPlayTheSameTwice) {
  const std::string first = play(GetParam());
  test::start_headless_shell();
  const std::string second = play(GetParam());
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(first == second);
}

INSTANTIATE_TEST_SUITE_P(DebugMode, LongRunTest, ::testing::Bool());

}  // namespace

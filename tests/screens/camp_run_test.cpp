// Ten years of the camp played through the real program: the camp menu, the children's and
// the elders' windows driven by a scripted mouse (ten_camp_years.input), on the headless
// engine with a fixed seed.
//
// The camp alone cannot feed its tribe for ten years: a gatherer finds half of what one
// person eats, and the rest comes from the hunts. The run's pack is therefore the real one
// with more food around the camp, so that one tribe lives through the ten years.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "save/world_file.hpp"
#include "tests/support/shell_fixture.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(TRIBE_TEST_SOURCES) / "screens" / "ten_camp_years.input";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The real pack with the constants `free_food` and `free_food_limit` raised, and the tribe,
// its rates and the search chance the script was written for (a key given again further
// down wins).
void make_pack(const fs::path& to) {
  fs::copy(test::pack_dir(), to, fs::copy_options::recursive);
  std::istringstream in(read_file(to / "raw" / "0.yaml"));
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("free_food:")) line = "free_food: 5000";
    if (line.starts_with("free_food_limit:")) line = "free_food_limit: 200";
    out << line << "\n";
  }
  out << "pop_matrix: [[0, 100, 0, 50], [300, 0, 50, 30], [0, 0, 0, 150]]\n"
      << "start_pop: [10, 5, 3]\n"
      << "seek_chance: 500\n";
  std::ofstream(to / "raw" / "0.yaml", std::ios::binary) << out.str();
}

struct Played {
  int status = -1;
  std::string save;
  std::vector<std::string> log;  // the engine log, echoed to standard error
};

// One run in a fresh working directory of its own.
Played play() {
  test::TempCwd cwd;
  make_pack(cwd.dir() / "pack");
  const std::string command = "'" + test::tribe_exe().string() + "' --headless --input '" +
                              kScript.string() + "' --seed 7:11 --resources pack 2>log.txt";
  const int status = std::system(command.c_str());
  Played run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.save = read_file("save");
  std::istringstream log(read_file("log.txt"));
  for (std::string line; std::getline(log, line);) run.log.push_back(line);
  return run;
}

bool logged(const Played& run, const std::string& line) {
  return std::find(run.log.begin(), run.log.end(), line) != run.log.end();
}

TEST(CampRun, TenYearsThroughTheMenuPlayTheSameGameEveryTime) {
  const Played first = play();
  ASSERT_EQ(first.status, 0);
  ASSERT_FALSE(first.save.empty());
  const Played second = play();
  EXPECT_EQ(second.status, 0);
  EXPECT_TRUE(first.save == second.save);

  // What the script did, as the log tells it.
  EXPECT_TRUE(logged(first, "5 человек собрали 25 еды"));
  EXPECT_TRUE(logged(first, "Старики открыли \"Приручение огня\". Позволяет разводить костер"));
  EXPECT_TRUE(logged(first, "Дети нашли: зародыш огня - 1"));
  EXPECT_TRUE(logged(first, "Костер живет!"));
  EXPECT_TRUE(logged(first, "Дети нашли: кремень - 2"));
  EXPECT_TRUE(logged(first, "Создано: кремневая копалка - 1"));
  EXPECT_EQ(std::count(first.log.begin(), first.log.end(), "Прошел год..."), 10);
  EXPECT_FALSE(logged(first, "Племя вымерло."));

  // The game the program saved loads back: ten years, the fire and flint known, the digger
  // in the store.
  ECS::World w;
  Save::load(w, {reinterpret_cast<const uint8_t*>(first.save.data()), first.save.size()});
  EXPECT_EQ(w.get<Management::Statistics>().values->get(Management::StatisticKind::years), 10);
  const auto& research = *w.get<ResearchTable>().entries;
  EXPECT_TRUE(research.at(ResearchKey::fire).has<ResearchComplete>());
  EXPECT_TRUE(research.at(ResearchKey::flint).has<ResearchComplete>());
  const ECS::Entity digger = w.get<LootTable>().items->at(ItemKey::flint_digger);
  EXPECT_EQ(w.get<LootStored>().stored->get(digger), 1);
}

}  // namespace

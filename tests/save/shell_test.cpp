// The game itself, run headless in a folder of its own: the quit save, the resumed game and
// the damaged save.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "save/world_file.hpp"

namespace {

namespace fs = std::filesystem;

// The game, at the top of the build folder, beside its resource pack.
fs::path tribe() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "tribe"; }

class GameFolder : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tribe_save_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs five frames and returns what the game logged.
  std::string run() {
    const std::string command = "cd '" + dir_.string() + "' && '" + tribe().string() +
                                "' --headless --frames 5 --seed 7:9 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << out;
    return out;
  }

  std::vector<uint8_t> read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  // Runs the game on `file` as its save: it is reported with `reason`, kept as save.bad and
  // replaced by a new game's save, which loads.
  void expect_refused(const std::vector<uint8_t>& file, const std::string& reason) {
    write("save", file);
    const std::string log = run();
    EXPECT_NE(log.find("Сейв испорчен: \n" + reason), std::string::npos) << log;
    EXPECT_NE(
        log.find("Испорченный сейв сохранён как " + (fs::canonical(dir_) / "save.bad").string()),
        std::string::npos)
        << log;
    EXPECT_EQ(read("save.bad"), file);
    ECS::World w;
    Save::load(w, read("save"));
  }

  fs::path dir_;
};

TEST_F(GameFolder, QuitSavesAndTheNextRunResumes) {
  if (!fs::exists(tribe())) GTEST_SKIP() << "the game is not built";
  run();
  const std::vector<uint8_t> first = read("save");
  ASSERT_FALSE(first.empty());
  ECS::World w;
  Save::load(w, first);
  EXPECT_TRUE(w.pool<QuitEvent>().is_empty());
  EXPECT_TRUE(w.pool<NewGame>().is_empty());

  const std::string log = run();
  EXPECT_EQ(log.find("Сейв испорчен: "), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(dir_ / "save.bad"));
}

TEST_F(GameFolder, DamagedSaveIsReportedKeptAndReplacedByANewGame) {
  if (!fs::exists(tribe())) GTEST_SKIP() << "the game is not built";
  run();
  std::vector<uint8_t> cut = read("save");
  cut.resize(cut.size() / 2);
  expect_refused(cut, "End of file reached");
}

// The camp of a save that passes the reader but that no game can make: refused like a
// damaged file, where it would have failed at every yearly turn.
TEST_F(GameFolder, ImpossibleCampIsReportedKeptAndReplacedByANewGame) {
  if (!fs::exists(tribe())) GTEST_SKIP() << "the game is not built";
  run();
  ECS::World w;
  Save::load(w, read("save"));
  const Management::Population& tribe = w.get<Management::Population>();
  const std::vector<int32_t> start = *tribe.total;
  (*tribe.total)[Management::kHunters] = 4;
  (*tribe.free)[Management::kHunters] = 13369344;
  expect_refused(Save::save(w), "Management::Population has 13369344 free hunters but 4 in all");
  ECS::World fresh;
  Save::load(fresh, read("save"));  // the tribe of a new game
  EXPECT_EQ(*fresh.get<Management::Population>().total, start);
  EXPECT_EQ(*fresh.get<Management::Population>().free, start);
}

}  // namespace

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
  write("save", cut);

  const std::string log = run();
  EXPECT_NE(log.find("Сейв испорчен: \nEnd of file reached"), std::string::npos) << log;
  EXPECT_NE(
      log.find("Испорченный сейв сохранён как " + (fs::canonical(dir_) / "save.bad").string()),
      std::string::npos)
      << log;
  EXPECT_EQ(read("save.bad"), cut);
  ECS::World w;
  Save::load(w, read("save"));  // the new game's save
}

}  // namespace

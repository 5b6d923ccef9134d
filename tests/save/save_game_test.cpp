// Saving the game and loading it at the start, on files in memory and on the disk.

#include "save/save_game.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "save/world_file.hpp"
#include "tests/save/memory_files.hpp"
#include "tests/save/sample_world.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::Entity;
using ECS::World;
using Save::StartState;
using test::error_of;
using test::MemoryFiles;

const std::string kSave = "/game/save";

World& with_events(World& w) {
  w.pool<NewGame>().mark_remover();
  return w;
}

// Entity 0 holds a FoodValue, 1 only a QuitEvent, 2 a NewGame, 3 a RenderLayer and a
// QuitEvent.
void add_game_and_events(World& w) {
  w.new_entity().add(FoodValue{3});
  w.new_entity().add(QuitEvent{});
  w.new_entity().add(NewGame{});
  w.new_entity().add(RenderLayer{2}).add(QuitEvent{});
}

TEST(SaveGame, QuitSaveHoldsNeitherEventAndKeepsTheQuitRequest) {
  World w;
  add_game_and_events(with_events(w));
  MemoryFiles files;
  Save::save_game(w, files, kSave);

  World loaded;
  Save::load(loaded, files.files.at(kSave));
  EXPECT_TRUE(loaded.pool<QuitEvent>().is_empty());
  EXPECT_TRUE(loaded.pool<NewGame>().is_empty());
  EXPECT_EQ(loaded.ids().free_ids, (std::vector<int32_t>{1, 2}));  // the event entities
  EXPECT_EQ(loaded.counter(3), 2);                                 // its RenderLayer stays
  EXPECT_EQ(files.files.size(), 1u);                               // no temporary file left
  EXPECT_TRUE(files.all_closed());

  // The game that goes on still quits; the new-game request is spent.
  EXPECT_TRUE((Entity{3, &w}.has<QuitEvent>()));
  EXPECT_EQ(w.pool<QuitEvent>().count(), 2);
  EXPECT_TRUE(w.pool<NewGame>().is_empty());

  // Saving again changes nothing in the file.
  const std::vector<uint8_t> first = files.files.at(kSave);
  Save::save_game(w, files, kSave);
  EXPECT_EQ(files.files.at(kSave), first);
}

TEST(SaveGame, FailedSaveLeavesThePreviousFileAsItWas) {
  const std::vector<uint8_t> previous = {1, 2, 3, 4};
  for (const std::string step : {"create", "write", "sync", "close", "rename"}) {
    World w;
    w.new_entity().add(FoodValue{3});
    MemoryFiles files;
    files.files[kSave] = previous;
    files.fail_at = step;
    EXPECT_EQ(error_of([&] { Save::save_game(w, files, kSave); }),
              "cannot " + step + " /game/save.tmp: No space left on device");
    EXPECT_EQ(files.files.at(kSave), previous) << step;
    EXPECT_EQ(files.files.size(), 1u) << step;  // the temporary file is gone
    EXPECT_TRUE(files.all_closed()) << step;
  }
}

// The save goes to the file a link names; the link stays.
TEST(SaveGame, SaveFollowsLinksOnTheDisk) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("tribe_save_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "real") << "old";
  fs::create_symlink(dir / "data" / "real", dir / "save");

  World w;
  w.new_entity().add(FoodValue{3});
  Save::save_game(w, Save::real_files(), (dir / "save").string());
  EXPECT_TRUE(fs::is_symlink(dir / "save"));
  std::ifstream in(dir / "data" / "real", std::ios::binary);
  const std::vector<uint8_t> written{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(written, Save::save(w));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "data"), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

struct Start {
  StartState state;
  std::vector<std::string> log;
};

Start start(World& w, MemoryFiles& files) {
  Start s;
  s.state = Save::load_at_start(
      w, [&](const std::string& line) { s.log.push_back(line); },
      [](const std::exception_ptr& e) {
        return "described: " + error_of([&] { std::rethrow_exception(e); });
      },
      files, "./save");
  return s;
}

TEST(LoadAtStart, MissingOrEmptyFileStartsANewGameSilently) {
  for (bool empty : {false, true}) {
    MemoryFiles files;
    if (empty) {
      files.files[kSave] = {};
      files.links["./save"] = kSave;
    }
    World w;
    const Start s = start(w, files);
    EXPECT_EQ(s.state, StartState::kNewGame);
    EXPECT_TRUE(s.log.empty());
    EXPECT_EQ(w.ids().issued, 0);
  }
}

TEST(LoadAtStart, SavedGameContinues) {
  World saved;
  test::fill_every_kind(saved);
  MemoryFiles files;
  files.files[kSave] = Save::save(saved);
  files.links["./save"] = kSave;

  World w;
  const Start s = start(w, files);
  EXPECT_EQ(s.state, StartState::kLoaded);
  EXPECT_TRUE(s.log.empty());
  test::expect_same_worlds(saved, w);
}

// A damaged file is logged, copied beside itself and left alone; the world is untouched.
TEST(LoadAtStart, UnreadableFileIsLoggedAndKept) {
  World saved;
  saved.new_entity().add(FoodValue{3});
  std::vector<uint8_t> image = Save::save(saved);
  image.resize(image.size() - 3);
  MemoryFiles files;
  files.files[kSave] = image;
  files.links["./save"] = kSave;

  World w;
  w.new_entity().add(Stackable{2});
  const std::vector<uint8_t> before = Save::save(w);
  const Start s = start(w, files);
  EXPECT_EQ(s.state, StartState::kUnreadable);
  EXPECT_EQ(s.log, (std::vector<std::string>{"Сейв испорчен: ", "described: End of file reached",
                                             "Испорченный сейв сохранён как /game/save.bad"}));
  EXPECT_EQ(files.files.at(kSave), image);
  EXPECT_EQ(files.files.at("/game/save.bad"), image);
  EXPECT_EQ(Save::save(w), before);

  Save::mark_new_game(with_events(w));
  EXPECT_EQ(w.pool<NewGame>().count(), 1);
}

// Only the reading of the world is guarded: a file that cannot be read, or a copy that
// cannot be made, ends the start with its error and keeps the file.
TEST(LoadAtStart, FileErrorsAreNotCaught) {
  World saved;
  std::vector<uint8_t> image = Save::save(saved);
  image.pop_back();
  for (const std::string step : {"size", "read", "create"}) {
    MemoryFiles files;
    files.files[kSave] = image;
    files.links["./save"] = kSave;
    files.fail_at = step;
    World w;
    const std::string target = step == "create" ? "/game/save.bad.tmp" : kSave;
    EXPECT_EQ(error_of([&] { start(w, files); }),
              "cannot " + step + " " + target + ": No space left on device");
    EXPECT_EQ(files.files.at(kSave), image);
  }
}

}  // namespace

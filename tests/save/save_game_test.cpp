// Saving the game and loading it at the start, on files in memory and on the disk.

#include "save/save_game.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "save/world_file.hpp"
#include "tests/save/memory_files.hpp"
#include "tests/save/same_worlds.hpp"
#include "tests/save/sample_world.hpp"
#include "tests/support/error_text.hpp"
#include "tests/support/temp_cwd.hpp"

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
  Save::load(loaded, files.files.at(kSave), Save::Loading::kAnyWorld);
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

// In memory: when every name for the temporary file is taken by a folder, the save is refused
// and nothing is touched.
TEST(SaveGame, TemporaryNamesAllTakenRefuseTheSave) {
  World w;
  MemoryFiles files;
  files.files[kSave] = {1, 2};
  for (const char* tail : {".tmp", ".tmp.1", ".tmp.2", ".tmp.3"}) {
    files.others[kSave + tail] = Save::FileKind::kFolder;
  }
  EXPECT_EQ(error_of([&] { Save::save_game(w, files, kSave); }),
            "cannot create /game/save.tmp: that name and the next three are taken");
  EXPECT_EQ(files.files.size(), 1u);
  EXPECT_EQ(files.others.size(), 4u);
  files.others.erase(kSave + ".tmp.3");
  Save::save_game(w, files, kSave);
  EXPECT_EQ(files.files.at(kSave), Save::save(w));
  EXPECT_EQ(files.files.size(), 1u);
}

// ----- on the disk, in a folder of the test's own ------------------------------------------

namespace fs = std::filesystem;

std::vector<uint8_t> bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The names in the working folder, sorted.
std::vector<std::string> names_here() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct DiskSave : testing::Test {
  test::TempCwd cwd;
  const std::string dir = fs::canonical(cwd.dir()).string();
  World world;
  DiskSave() { world.new_entity().add(FoodValue{3}); }
  void save() { Save::save_game(world, Save::real_files(), "./save"); }
};

// A `./save` that is, or leads to, something other than a regular file is never opened,
// renamed over or deleted: the save and the start are refused with a message naming it.
TEST_F(DiskSave, TargetThatIsNoRegularFileIsRefusedAtTheSaveAndAtTheStart) {
  const struct {
    const char* name;
    const char* target;  // what ./save leads to, made below
    const char* kind;
    bool link;
  } cases[] = {
      {"a pipe", "pipe", "a pipe", false},
      {"a link to a pipe", "pipe", "a pipe", true},
      {"a folder", "folder", "a folder", false},
      {"a link to a folder", "folder", "a folder", true},
  };
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  fs::create_directory("folder");
  // Held open for reading, so a write into the pipe would show instead of blocking the test.
  const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.link) {
      fs::create_symlink(c.target, "save");
    } else {
      fs::rename(c.target, "save");
    }
    const std::string message = "cannot keep the save in ./save: " + dir + "/" +
                                (c.link ? c.target : "save") + " is " + c.kind +
                                ", not a regular file";
    EXPECT_EQ(error_of([&] { save(); }), message);
    World loaded;
    EXPECT_EQ(error_of([&] {
                Save::load_at_start(
                    loaded, [](const std::string&) {}, {}, Save::real_files(), "./save");
              }),
              message);
    EXPECT_EQ(loaded.ids().issued, 0);
    if (c.link) {
      EXPECT_TRUE(fs::is_symlink("save"));
      fs::remove("save");
    } else {
      fs::rename("save", c.target);
    }
    EXPECT_EQ(names_here(), (std::vector<std::string>{"folder", "pipe"}));
  }
  EXPECT_TRUE(fs::is_fifo("pipe"));
  EXPECT_TRUE(fs::is_empty("folder"));
  char byte;
  EXPECT_LE(::read(reader, &byte, 1), 0);  // nothing was written into the pipe
  ::close(reader);
}

// A dangling link is no save yet; the save creates the file it names, as a write through the
// link would, and the link stays.
TEST_F(DiskSave, DanglingLinkGetsItsFileAndStaysALink) {
  fs::create_directory("data");
  fs::create_symlink("data/real", "save");
  World loaded;
  EXPECT_EQ(Save::load_at_start(
                loaded, [](const std::string&) {}, {}, Save::real_files(), "./save"),
            StartState::kNewGame);
  save();
  EXPECT_TRUE(fs::is_symlink("save"));
  EXPECT_EQ(bytes_of("data/real"), Save::save(world));
  EXPECT_EQ(std::distance(fs::directory_iterator("data"), fs::directory_iterator()), 1);
  EXPECT_EQ(names_here(), (std::vector<std::string>{"data", "save"}));
}

// Whatever stands under the temporary file's name can neither redirect the save nor block it,
// and nothing is left beside the save afterwards.
TEST_F(DiskSave, WhateverStandsUnderTheTemporaryNameCannotRedirectOrBlockTheSave) {
  const std::vector<uint8_t> image = Save::save(world);
  std::ofstream("victim") << "precious";
  const struct {
    const char* name;
    std::function<void()> plant;
    std::vector<std::string> left;  // beside the save and the victim
  } cases[] = {
      {"a stale temporary file", [] { std::ofstream("save.tmp") << "half a save"; }, {}},
      {"a link to another file", [] { fs::create_symlink("victim", "save.tmp"); }, {}},
      {"a dangling link", [] { fs::create_symlink("nowhere", "save.tmp"); }, {}},
      {"a folder",
       [] {
         fs::create_directory("save.tmp");
         std::ofstream("save.tmp/inside") << "kept";
       },
       {"save.tmp"}},
      {"a folder and a stale second name",
       [] {
         fs::create_directory("save.tmp");
         std::ofstream("save.tmp/inside") << "kept";
         std::ofstream("save.tmp.1") << "half a save";
       },
       {"save.tmp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream("save") << "old";
    c.plant();
    save();
    EXPECT_EQ(bytes_of("save"), image);
    EXPECT_EQ(bytes_of("victim"), (std::vector<uint8_t>{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
    std::vector<std::string> names = c.left;
    names.push_back("save");
    names.push_back("victim");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names_here(), names);
    EXPECT_FALSE(fs::exists("nowhere"));
    for (const std::string& left : c.left) {
      EXPECT_EQ(bytes_of(left + "/inside"), (std::vector<uint8_t>{'k', 'e', 'p', 't'}));
      fs::remove_all(left);
    }
  }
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
  test::fill_whole_camp(saved);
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

// A loaded game that failed before it saved has its file set aside in one rename, as
// `<file>.bad` beside the file the links lead to (replacing an older one): the link is left
// dangling, so the next start finds no save and the next save writes that file again. What
// cannot be renamed stays, and the error is raised.
TEST(SetAside, FileGoesAsideInOneRenameOrStays) {
  const std::vector<uint8_t> image = {1, 2, 3};
  const struct {
    const char* name;
    bool file;        // ./save leads to a file
    bool bad_folder;  // /game/save.bad is a folder
    const char* fail_at;
    std::string outcome;  // the line, or the error
  } cases[] = {
      {"a file", true, false, "", "Испорченный сейв сохранён как /game/save.bad"},
      {"no file", false, false, "", "(nothing)"},
      {"a folder in the way", true, true, "",
       "cannot keep the save in /game/save.bad: /game/save.bad is a folder, not a regular file"},
      {"a rename that fails", true, false, "rename",
       "cannot rename /game/save: No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFiles files;
    files.links["./save"] = kSave;
    if (c.file) files.files[kSave] = image;
    files.files["/game/save.bad"] = {9};  // an older one
    if (c.bad_folder) {
      files.files.erase("/game/save.bad");
      files.others["/game/save.bad"] = Save::FileKind::kFolder;
    }
    files.fail_at = c.fail_at;
    std::string outcome;
    const std::string error =
        error_of([&] { outcome = Save::set_aside(files, "./save").value_or("(nothing)"); });
    EXPECT_EQ(error == "(no error)" ? outcome : error, c.outcome);
    const bool moved = c.outcome.starts_with("Испорченный");
    EXPECT_EQ(files.files.count(kSave), c.file && !moved ? 1u : 0u);
    EXPECT_EQ(files.links.at("./save"), kSave);
    if (moved) {
      EXPECT_EQ(files.files.at("/game/save.bad"), image);
      World w;
      EXPECT_EQ(start(w, files).state, StartState::kNewGame);
    }
  }
}

}  // namespace

#include "app/program.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/basic_systems.hpp"
#include "app/game_systems.hpp"
#include "app/shell_errors.hpp"
#include "ecs/world.hpp"
#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/input_script.hpp"
#include "save/save_game.hpp"
#include "shell/fonts.hpp"
#include "tests/support/shell_fixture.hpp"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kWhite = 0xFFFFFFFF;
const std::string kPressAnyKey = "Нажмите любую клавишу для продолжения";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool logged(const std::string& line) {
  for (const auto& l : Engine::Headless::log()) {
    if (l == line) return true;
  }
  return false;
}

// The whole run on the headless engine, in a working directory of its own.
struct RunTest : ::testing::Test {
  void SetUp() override {
    test::start_headless_shell();
    set_promo_clock([] { return 0.0; });  // the line is shown
    set_after_frame([this] { shown.push_back(Engine::Headless::previous()); });
  }
  void script(const std::string& text) {
    Engine::set_input_script(Engine::parse_input_script(text));
  }
  // The drawing that the k-th engine frame showed.
  const Engine::FrameRecord& frame(std::size_t k) const { return shown.at(k - 1); }

  test::TempCwd cwd;
  std::vector<Engine::FrameRecord> shown;
};

bool shows_promo(const Engine::FrameRecord& r) {
  for (const auto& s : r.sprites()) {
    if (s.picture == 1) return true;
  }
  return false;
}

TEST_F(RunTest, PromoScreenUntilAKeyThenTheGameUntilTheCloseRequest) {
  script("2 key 5");
  Engine::close_in_frame(6);
  EXPECT_EQ(run_program(), 0);
  EXPECT_EQ(Engine::Headless::frames(), 6);
  // The picture centred, the line centred at the bottom in the black font.
  EXPECT_EQ(frame(1).sprites(),
            (std::vector<Engine::SpriteCall>{{0, 1, 512, 384, 1, 1, 0, kWhite}}));
  EXPECT_EQ(
      frame(1).texts(),
      (std::vector<Engine::TextCall>{{0, font(kBlackFont).id, kPressAnyKey, 364, 752, 296, 16}}));
  EXPECT_TRUE(shows_promo(frame(2)));
  // The key of frame 2 ended it: the next frame is the empty one before the game's first.
  EXPECT_TRUE(frame(3).calls.empty());
  for (std::size_t k = 4; k <= 6; ++k) EXPECT_FALSE(shows_promo(frame(k))) << k;
  EXPECT_FALSE(read_file("save").empty());
}

TEST_F(RunTest, PromoLineBlinksByTheClockAlone) {
  const struct {
    double ms;
    bool shown;
  } cases[] = {{0, true},     {499.9, true},  {500, false},       {999.9, false},     {1000, true},
               {-0.1, false}, {-500.1, true}, {1e12 + 250, true}, {1e12 + 750, false}};
  for (const auto& c : cases) EXPECT_EQ(promo_line_shown(c.ms), c.shown) << c.ms;

  std::vector<double> clock = {499.9, 500, 1000};
  std::size_t next = 0;
  set_promo_clock([&] { return clock.at(next++); });
  script("3 key 0");
  ECS::World w;
  EngineSystem(w).init();
  promo_screen();
  ASSERT_EQ(shown.size(), 3u);
  std::vector<std::size_t> texts;
  for (const auto& r : shown) texts.push_back(r.texts().size());
  EXPECT_EQ(texts, (std::vector<std::size_t>{1, 0, 1}));
}

TEST_F(RunTest, PromoEndsOnAnyKeyACloseRequestOrALeftClick) {
  const struct {
    const char* script;
    int64_t frames;
  } cases[] = {
      {"3 key 57", 3},
      {"2 click 5 5", 2},
      {"4 close", 4},
      {"1 move 3 3\n2 mousedown 1\n3 mouseup 1\n5 key 94", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    test::start_headless_shell();
    ECS::World w;
    EngineSystem(w).init();
    script(c.script);
    promo_screen();
    EXPECT_EQ(Engine::Headless::frames(), c.frames);
  }
}

TEST_F(RunTest, EmptySaveStartsANewGameAndLogsNothingOfIt) {
  std::ofstream("save").close();
  Engine::close_in_frame(1);
  EXPECT_EQ(run_program(), 0);
  EXPECT_FALSE(logged("Сейв испорчен: "));
  EXPECT_FALSE(read_file("save").empty());
}

TEST_F(RunTest, UnreadableSaveIsLoggedAndANewGameIsPlayedAndSaved) {
  const std::string junk(64, '\x7f');
  std::ofstream("save", std::ios::binary) << junk;
  Engine::close_in_frame(3);
  EXPECT_EQ(run_program(), 0);
  const auto& log = Engine::Headless::log();
  const auto it = std::find(log.begin(), log.end(), "Сейв испорчен: ");
  ASSERT_NE(it, log.end());
  ASSERT_NE(it + 1, log.end());
  EXPECT_NE(it[1].find(")\n  from "), std::string::npos) << it[1];  // the full failure text
  ECS::World w;
  auto root = make_root_systems(w);
  EXPECT_EQ(Save::load_at_start(w, [](const std::string&) {}), Save::StartState::kLoaded);
}

// What would make the run fail later or hang ends it before the engine starts or as it starts,
// with its reason: a named pack folder without a manifest, a pack without the font (the game
// would show no text), and a `./save` that is not a regular file (as in the game's source
// folder, which holds a folder `save`).
TEST_F(RunTest, RunThatCannotWorkEndsBeforeTheEngineStarts) {
  fs::create_directory("empty_pack");
  const fs::path fontless = test::copy_of_pack("fontless_pack");
  {
    std::string manifest = read_file(fontless / "manifest");
    const std::size_t font = manifest.find("\nfont 0 ");
    ASSERT_NE(font, std::string::npos);
    manifest.erase(font, manifest.find('\n', font + 1) - font);
    std::ofstream(fontless / "manifest") << manifest;
  }
  const std::string dir = fs::canonical(cwd.dir()).string();
  const struct {
    const char* name;
    std::string pack;
    bool save_folder;
    std::string message;
  } cases[] = {
      {"a pack folder without a manifest", "empty_pack", false,
       "no resource pack in empty_pack: it holds no file named manifest (EngineStartError)"},
      {"a pack without the font", fontless.string(), false,
       "resource pack: " + fontless.string() + "/manifest lists no font 0 (EngineStartError)"},
      {"a folder for ./save", test::pack_dir().string(), true,
       "cannot keep the save in ./save: " + dir +
           "/save is a folder, not a regular file (ECS::Error)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::start_headless_shell();
    Engine::set_resource_folder(c.pack);  // as --resources does
    if (c.save_folder) fs::create_directory("save");
    EXPECT_EQ(run_program(c.pack), 1);
    EXPECT_EQ(Engine::Headless::frames(), 0);
    ASSERT_EQ(Engine::Headless::log().size(), 1u);
    EXPECT_EQ(Engine::Headless::log()[0].substr(0, c.message.size() + 8), c.message + "\n  from ");
    if (!c.save_folder) {
      EXPECT_FALSE(fs::exists("save"));
    }
  }
  EXPECT_TRUE(fs::is_directory("save"));
  EXPECT_TRUE(fs::is_empty("save"));
}

// One log line of the full text, status 1, no save written and no teardown.
TEST_F(RunTest, FailureOfTheRunIsLoggedInOneLineAndEndsItWithoutSaving) {
  const auto last_line_starts = [](const std::string& head) {
    const std::string prefix = head + "\n  from ";
    return Engine::Headless::log().back().substr(0, prefix.size()) == prefix;
  };

  // At the engine start.
  Engine::set_resource_folder("");
  Engine::Headless::set_raw_resource(0, "");
  EXPECT_EQ(run_program(), 1);
  EXPECT_TRUE(
      last_line_starts("Missing YAML attribute: pop_matrix at line 1, column 1 (ConstantsError)"));
  EXPECT_FALSE(fs::exists("save"));

  // In a frame of a saved game: the load refuses every world that a frame would fail on,
  // so the frame after the promo and the load fails by hand.
  test::start_headless_shell();
  {
    ECS::World saved;
    std::unique_ptr<ECS::Systems> root = make_root_systems(saved);
    root->init();
    Save::mark_new_game(saved);
    root->execute();  // the new game saves itself
    root->teardown();
  }
  const std::string before = read_file("save");
  test::start_headless_shell();
  set_after_frame([] {
    if (Engine::Headless::frames() >= 3) throw ECS::Error("a frame fails");
  });
  script("1 key 0");
  EXPECT_EQ(run_program(), 1);
  EXPECT_TRUE(last_line_starts("a frame fails (ECS::Error)"));
  EXPECT_EQ(read_file("save.bad"), before);  // set aside: the game had not saved since
  fs::remove("save.bad");

  // At the load: a save that exists but cannot be read.
  test::start_headless_shell();
  fs::remove("save");
  fs::create_directory("save");
  script("1 key 0");
  EXPECT_EQ(run_program(), 1);
  EXPECT_TRUE(fs::is_directory("save"));
  EXPECT_FALSE(fs::exists("save.bad"));
}

// The backstop for a saved world that fails in a way no check of the load foresaw: a failure
// before the game saved since it loaded `./save` sets the file aside as `save.bad` and says so
// at the end of the failure's text, so that the next start is a new game. The failure here is
// one the tests make in a frame, as no saved world the load accepts is known to fail.
TEST_F(RunTest, SaveThatFailsBeforeTheGameSavesIsSetAside) {
  // A game saved on quitting.
  script("1 key 0");
  Engine::close_in_frame(4);
  ASSERT_EQ(run_program(), 0);
  const std::string saved = read_file("save");
  ASSERT_FALSE(saved.empty());
  const std::string dir = fs::canonical(cwd.dir()).string();
  const std::string kept_as = "\nИспорченный сейв сохранён как " + dir + "/save.bad";

  const struct {
    const char* name;
    const char* script;
    int64_t failing_frame;  // 0: the engine start fails
    bool screenshot;        // the failure is a screenshot not written
    bool bad_is_folder;     // `save.bad` is a folder
    std::string last_line;  // of the logged failure; empty: the text ends with its calls
  } cases[] = {
      // Frame 1 is the promo, 2 the frame after it, 3 the loaded game's first.
      {"in the loaded game's first frame", "1 key 0", 3, false, false, kept_as},
      // F10 starts a new game, which saves before the frame fails.
      {"after the game saved", "1 key 0\n3 key 94", 6, false, false, ""},
      {"before the save was loaded", "", 0, false, false, ""},
      {"a screenshot, which says nothing of the world", "1 key 0", 3, true, false, ""},
      {"where the save cannot be set aside", "1 key 0", 3, false, true,
       "\nthe save was not set aside: cannot keep the save in " + dir + "/save.bad: " + dir +
           "/save.bad is a folder, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::start_headless_shell();
    fs::remove_all("save.bad");
    std::ofstream("save", std::ios::binary) << saved;
    if (c.bad_is_folder) fs::create_directory("save.bad");
    if (c.failing_frame == 0) {
      Engine::set_resource_folder("");
      Engine::Headless::set_raw_resource(0, "");
    }
    script(c.script);
    Engine::close_in_frame(20);  // a run that does not fail quits
    set_after_frame([&c] {
      if (Engine::Headless::frames() != c.failing_frame) return;
      if (c.screenshot) throw shell_text::screenshot_not_written("cannot write the screenshot");
      throw std::runtime_error("a rule no check foresaw");
    });
    const uint64_t saves = Save::saves_made();

    EXPECT_EQ(run_program(), 1);

    const std::string& text = Engine::Headless::log().back();
    EXPECT_TRUE(text.ends_with(c.last_line.empty() ? "" : c.last_line)) << text;
    EXPECT_EQ(text.find("сохранён как") != std::string::npos, c.last_line == kept_as) << text;
    const bool set_aside = c.last_line == kept_as;
    EXPECT_EQ(fs::exists("save"), !set_aside);
    if (set_aside) {
      EXPECT_EQ(read_file("save.bad"), saved);
    } else {
      EXPECT_EQ(read_file("save") == saved, Save::saves_made() == saves);
    }
    EXPECT_EQ(fs::is_directory("save.bad"), c.bad_is_folder);
  }

  // After the set-aside the next start is a new game: nothing to load, nothing logged of it.
  test::start_headless_shell();
  fs::remove_all("save.bad");
  std::ofstream("save", std::ios::binary) << saved;
  script("1 key 0");
  set_after_frame([] {
    if (Engine::Headless::frames() == 3) throw std::runtime_error("a rule no check foresaw");
  });
  ASSERT_EQ(run_program(), 1);
  test::start_headless_shell();
  script("1 key 0");
  Engine::close_in_frame(4);
  EXPECT_EQ(run_program(), 0);
  EXPECT_FALSE(logged("Сейв испорчен: "));
  EXPECT_FALSE(read_file("save").empty());
  EXPECT_EQ(read_file("save.bad"), saved);
}

}  // namespace

#include "app/command_line.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "app/shell_errors.hpp"
#include "engine/backend.hpp"
#include "engine/headless.hpp"
#include "tests/support/error_text.hpp"
#include "tests/support/shell_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using test::error_of;

TEST(CommandLineTest, EveryOptionIsRead) {
  const CommandLine cl =
      parse_command_line({"--headless", "--input", "in.txt", "--frames", "12", "--seed",
                          "18446744073709551615:7", "--resources", "pack"});
  CommandLine want;
  want.headless = true;
  want.input = "in.txt";
  want.frames = 12;
  want.seed = std::pair<uint64_t, uint64_t>{18446744073709551615u, 7};
  want.resources = "pack";
  EXPECT_EQ(cl, want);
  EXPECT_EQ(parse_command_line({"--screenshot", "5:b.png", "--screenshot", "0:a.png"}).screenshots,
            (std::vector<Screenshot>{{0, "a.png"}, {5, "b.png"}}));
  EXPECT_EQ(parse_command_line({}), CommandLine{});
}

TEST(CommandLineTest, BadArgumentsAreNamed) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"save"}, "unknown option: save"},
      {{"--frames"}, "missing value after --frames"},
      {{"--frames", "0"}, "bad value for --frames: 0"},
      {{"--frames", "3x"}, "bad value for --frames: 3x"},
      {{"--frames", "-2"}, "bad value for --frames: -2"},
      {{"--seed", "1"}, "bad value for --seed: 1"},
      {{"--seed", "1:"}, "bad value for --seed: 1:"},
      {{"--seed", "-1:2"}, "bad value for --seed: -1:2"},
      {{"--seed", "18446744073709551616:2"}, "bad value for --seed: 18446744073709551616:2"},
      {{"--screenshot", "a:b.png"}, "bad value for --screenshot: a:b.png"},
      {{"--screenshot", "1:"}, "bad value for --screenshot: 1:"},
      {{"--screenshot", "1:a.png", "--screenshot", "1:b.png"},
       "bad value for --screenshot: 1:b.png"},
      {{"--input", ""}, "bad value for --input: "},
      {{"--headless", "--screenshot", "1:a.png"},
       "--screenshot needs the window: it cannot be used with --headless"},
      // A second value would silently replace the first.
      {{"--input", "a.txt", "--input", "b.txt"}, "option given twice: --input"},
      {{"--frames", "3", "--headless", "--frames", "3"}, "option given twice: --frames"},
      {{"--seed", "1:2", "--seed", "x"}, "option given twice: --seed"},
      {{"--resources", "a", "--resources", "a"}, "option given twice: --resources"},
      // A flag twice is refused alike: it is as likely a slip as a repeated value.
      {{"--headless", "--headless"}, "option given twice: --headless"},
      {{"--help", "--frames", "2", "--help"}, "option given twice: --help"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of([&] { parse_command_line(c.args); }), c.message);
}

int tribe(std::vector<std::string> args) {
  args.insert(args.begin(), "tribe");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return tribe_main(static_cast<int>(args.size()), argv.data());
}

struct ProgramTest : ::testing::Test {
  void SetUp() override { test::start_headless_shell(); }
  test::TempCwd cwd;
};

TEST_F(ProgramTest, UsageErrorsExitWithStatusTwo) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--frames", "x"}, "bad value for --frames: x"},
      {{"--help", "--help"}, "option given twice: --help"},
      {{"--headless", "--headless"}, "option given twice: --headless"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(tribe(c.args), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "tribe: " + std::string(c.message) + "\n" + shell_text::usage());
  }
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(tribe({"--input", "missing.txt"}), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr().substr(0, 7), "tribe: ");
  EXPECT_FALSE(fs::exists("save"));
}

TEST_F(ProgramTest, ScriptedHeadlessRunEndsInTheFrameGivenAndSaves) {
  std::ofstream("keys.txt") << "2 key 57\n";
  EXPECT_EQ(tribe({"--headless", "--input", "keys.txt", "--frames", "5", "--seed", "1:2",
                   "--resources", test::pack_dir().string()}),
            0);
  EXPECT_EQ(Engine::Headless::frames(), 5);
  EXPECT_TRUE(fs::file_size("save") > 0);
}

// ----- the real program --------------------------------------------------------------------

// Runs the game in the working directory; its exit status.
int run_tribe(const std::string& env, const std::string& args) {
  const std::string command =
      env + " '" + test::tribe_exe().string() + "' " + args + " 2>stderr.txt >/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_text(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string stderr_text() { return read_text("stderr.txt"); }

TEST_F(ProgramTest, RealProgramExitsWithTheStatusOfItsRun) {
  EXPECT_EQ(run_tribe("", "--headless --frames 3"), 0);
  EXPECT_TRUE(fs::file_size("save") > 0);
  EXPECT_EQ(run_tribe("", "--headless --frames 3 --resources /nonexistent"), 1);
  const std::string err = stderr_text();
  EXPECT_NE(err.find("no resource pack in /nonexistent: it holds no file named manifest "
                     "(EngineStartError)\n  from "),
            std::string::npos)
      << err;
  EXPECT_EQ(run_tribe("", "--bogus"), 2);
}

// A quit save that cannot be written ends the run, but the disk failed, not the game: the file
// the player loaded is not set aside, so the next start, with the disk mended, goes on with it.
// (A loaded world that fails before the game saves is set aside: program_test.cpp.)
TEST_F(ProgramTest, RealProgramKeepsTheLoadedSaveWhenItsQuitSaveCannotBeWritten) {
  ASSERT_EQ(run_tribe("", "--headless --frames 3"), 0);
  const std::string saved = read_text("save");
  const std::vector<std::string> taken = {"save.tmp", "save.tmp.1", "save.tmp.2", "save.tmp.3"};
  for (const std::string& name : taken) fs::create_directory(name);
  EXPECT_EQ(run_tribe("", "--headless --frames 1"), 1);
  const std::string dir = fs::canonical(cwd.dir()).string();
  const std::string err = stderr_text();
  EXPECT_EQ(err.substr(0, err.find('\n')), "cannot create " + dir +
                                               "/save.tmp: that name and the next three are "
                                               "taken (ECS::Error)");
  EXPECT_EQ(err.find("save.bad"), std::string::npos) << err;
  EXPECT_EQ(read_text("save"), saved);
  EXPECT_FALSE(fs::exists("save.bad"));

  for (const std::string& name : taken) fs::remove(name);
  EXPECT_EQ(run_tribe("", "--headless --frames 1"), 0);
  EXPECT_EQ(stderr_text().find("Сейв испорчен"), std::string::npos);
  EXPECT_FALSE(fs::exists("save.bad"));
}

// Headless, nobody can quit: without --frames the run ends in the frame after the last event
// of its script, or at once without one, and saves as any quit does.
TEST_F(ProgramTest, HeadlessRunWithoutFramesEndsAfterItsScript) {
  const struct {
    const char* script;
    int64_t frames;
  } cases[] = {
      {nullptr, 3},  // the close request of frame 1 ends the promo, then the first frame quits
      {"2 key Space\n", 4},
      {"2 key Space\n7 move 1 1\n", 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script ? c.script : "no script");
    test::start_headless_shell();
    fs::remove("save");
    std::vector<std::string> args = {"--headless", "--resources", test::pack_dir().string()};
    if (c.script) {
      std::ofstream("keys.txt") << c.script;
      args.insert(args.end(), {"--input", "keys.txt"});
    }
    EXPECT_EQ(tribe(args), 0);
    EXPECT_EQ(Engine::Headless::frames(), c.frames);
    EXPECT_TRUE(fs::file_size("save") > 0);
  }
}

// Without a screen, the window is refused at once instead of opening off-screen and waiting for
// a key nobody can press; a video driver the user chose is used as it is.
TEST_F(ProgramTest, WindowWithoutAScreenFailsAtOnce) {
  const int status =
      run_tribe("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 2");
  if (status == 0) GTEST_SKIP() << "this machine has a screen without a display server";
  EXPECT_EQ(status, 1);
  const std::string err = stderr_text();
  EXPECT_NE(err.find("no screen to show the window on: start the game in a desktop session, or "
                     "choose a video driver with SDL_VIDEODRIVER (dummy draws off-screen, for "
                     "scripted runs) (EngineStartError)\n  from "),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists("save"));
  EXPECT_EQ(run_tribe("SDL_VIDEODRIVER=dummy", "--frames 2"), 0);
}

// A pack whose figures are cut short ends the window's start with one line naming the file,
// as the log writes a failure: the message and kind, then the calls. Nothing is saved.
TEST_F(ProgramTest, WindowRefusesAPackItCannotDraw) {
  const fs::path pack = test::copy_of_pack("pack");
  const fs::path figures = pack / "sheets" / "figures.png";
  fs::resize_file(figures, fs::file_size(figures) / 2);
  EXPECT_EQ(run_tribe("SDL_VIDEODRIVER=dummy", "--frames 3 --resources " + pack.string()), 1);
  const std::string err = stderr_text();
  const std::string head = "resource pack: " + figures.string() + " does not decode: ";
  const std::size_t at = err.find(head);
  ASSERT_NE(at, std::string::npos) << err;
  const std::string line = err.substr(at, err.find('\n', at) - at);
  EXPECT_TRUE(line.ends_with(" (EngineStartError)")) << err;
  EXPECT_EQ(err.substr(at + line.size(), 8), "\n  from ") << err;
  EXPECT_FALSE(fs::exists("save"));
}

// A picture as RGBA pixels.
class Picture {
 public:
  explicit Picture(const fs::path& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return surface_ != nullptr; }
  int w() const { return surface_->w; }
  int h() const { return surface_->h; }
  uint32_t at(int x, int y) const {
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4, 4);
    return v;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// The pixels of rows [y0, y1) that differ from `b` by more than a rounding step.
int differing(const Picture& a, const Picture& b, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < a.w(); ++x) {
      const uint32_t p = a.at(x, y), q = b.at(x, y);
      for (int shift = 8; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((p >> shift) & 0xFF) -
                     static_cast<int>((q >> shift) & 0xFF)) > 8) {
          ++n;
          break;
        }
      }
    }
  }
  return n;
}

// The promo line is drawn in the lowest 40 rows of the 768.
constexpr int kTextTop = 728;

TEST_F(ProgramTest, WindowWritesTheFramesNamedAsPictures) {
  EXPECT_EQ(run_tribe("SDL_VIDEODRIVER=dummy",
                      "--frames 3 --screenshot 0:promo.png --screenshot 3:after.png"),
            0);
  const Picture art(test::pack_dir() / "pictures" / "promo.png");
  const Picture promo("promo.png");
  const Picture after("after.png");
  ASSERT_TRUE(art.ok() && promo.ok() && after.ok());
  ASSERT_EQ(promo.w(), 1024);
  ASSERT_EQ(promo.h(), 768);
  EXPECT_EQ(differing(promo, art, 0, kTextTop), 0);  // the pack's picture, centred
  EXPECT_GT(differing(after, art, 0, kTextTop), 1024 * 600);
}

// A screenshot that cannot be written ends the run as a failure naming the file, before the
// game is saved; the pictures before it are written.
TEST_F(ProgramTest, ScreenshotThatCannotBeWrittenFailsTheRun) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  fs::create_directory("folder.png");
  for (const std::string path : {"missing/x.png", "folder.png"}) {
    SCOPED_TRACE(path);
    test::start_headless_shell();
    fs::remove("first.png");
    EXPECT_EQ(tribe({"--frames", "9", "--resources", test::pack_dir().string(), "--screenshot",
                     "0:first.png", "--screenshot", "1:" + path}),
              1);
    const std::string& last = Engine::Headless::log().back();
    EXPECT_EQ(last.rfind("cannot write the screenshot " + path + ": ", 0), 0u) << last;
    EXPECT_NE(last.find(" (ScreenshotError)\n  from "), std::string::npos) << last;
    EXPECT_TRUE(fs::exists("first.png"));
    EXPECT_FALSE(fs::exists("save"));
  }
  EXPECT_FALSE(fs::exists("missing"));
  EXPECT_TRUE(fs::is_empty("folder.png"));
}

// A picture of a frame the run never shows fails the run after its quit, naming the frames it
// showed: the game is saved as on any quit, and the pictures before it are written. The run
// shows fewer frames than --frames asks when the player quits first, here by the script's close
// request in the promo (frame 5), after which the game's first frame (7) quits. Without a key
// the promo lasts until the close request of --frames; two frames follow it.
TEST_F(ProgramTest, ScreenshotOfAFrameTheRunNeverShowsFailsIt) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::ofstream("quit.txt") << "5 close\n";
  const struct {
    const char* name;
    std::vector<std::string> args;
    int64_t frame, shown;
  } cases[] = {
      {"--frames 10", {"--frames", "10"}, 50, 12},
      {"the last frame shown and the next", {"--frames", "10"}, 12, 12},
      {"the player quits first", {"--frames", "10", "--input", "quit.txt"}, 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::start_headless_shell();
    for (const char* file : {"first.png", "last.png", "late.png", "save"}) fs::remove(file);
    std::vector<std::string> args = c.args;
    args.insert(args.end(),
                {"--resources", test::pack_dir().string(), "--screenshot", "0:first.png",
                 "--screenshot", std::to_string(c.shown - 1) + ":last.png", "--screenshot",
                 std::to_string(c.frame) + ":late.png"});
    EXPECT_EQ(tribe(args), 1);
    const std::string head = "cannot write the screenshot late.png: the run ended after " +
                             std::to_string(c.shown) + " frames, before frame " +
                             std::to_string(c.frame) + " (ScreenshotError)\n  from ";
    const std::string& last = Engine::Headless::log().back();
    EXPECT_EQ(last.substr(0, head.size()), head);
    EXPECT_TRUE(fs::exists("first.png"));
    EXPECT_TRUE(fs::exists("last.png"));
    EXPECT_FALSE(fs::exists("late.png"));
    EXPECT_GT(fs::file_size("save"), 0u);
  }
}

// With the clock under control: the line is there in one frame and gone in the next.
TEST_F(ProgramTest, WindowShowsThePromoLineWhileTheClockSaysSo) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::vector<double> clock = {0, 500};
  std::size_t next = 0;
  set_promo_clock([&] { return clock.at(next++ % 2); });
  EXPECT_EQ(tribe({"--frames", "2", "--resources", test::pack_dir().string(), "--screenshot",
                   "0:shown.png", "--screenshot", "1:hidden.png"}),
            0);
  const Picture art(test::pack_dir() / "pictures" / "promo.png");
  const Picture shown("shown.png");
  const Picture hidden("hidden.png");
  ASSERT_TRUE(art.ok() && shown.ok() && hidden.ok());
  EXPECT_EQ(differing(hidden, art, 0, 768), 0);
  EXPECT_EQ(differing(shown, art, 0, kTextTop), 0);
  EXPECT_GT(differing(shown, art, kTextTop, 768), 500);  // the letters
}

}  // namespace

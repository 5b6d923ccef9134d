// The start refuses a pack without what the game draws from it, before any window opens, with
// one line naming the file; the window backend also decodes every picture and opens the
// fonts, which the headless backend never does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/resource_pack.hpp"
#include "tests/engine/pack_folder.hpp"

namespace {

const char* const kManifest =
    "font 0 font.ttf\n"
    "picture 0 picture.png\n"
    "sheet 0 sheet.png 16 16\n";

// Font 0 at size 16, a 30 x 20 picture and a sheet of two 16 x 16 tiles side by side.
Engine::PackNeeds needs() {
  Engine::PackNeeds n;
  n.fonts = {{0, 16}};
  n.pictures = {{0, 30, 20}};
  n.sheets = {{0, 16, 16, 2, 1}};
  return n;
}

class PackCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    folder_.copy_font("font.ttf");
    folder_.write_png("picture.png", 30, 20, 0xFF0000FF, 0xFF0000FF);
    folder_.write_png("sheet.png", 32, 16, 0x0000FFFF, 0x0000FFFF);
    folder_.write_png("small.png", 16, 16, 0x0000FFFF, 0x0000FFFF);
    folder_.write_png("wider.png", 48, 16, 0x0000FFFF, 0x0000FFFF);
    folder_.write_png("taller.png", 32, 32, 0x0000FFFF, 0x0000FFFF);
    folder_.write_png("part_wider.png", 40, 16, 0x0000FFFF, 0x0000FFFF);
    folder_.write_png("wide.png", 40, 20, 0xFF0000FF, 0xFF0000FF);
    folder_.write("text.ttf", "not a font, but a file of the right name");
    folder_.write("gif.png", "GIF89a...................");
    cut("sheet.png", "cut.png");
    cut("picture.png", "cut_picture.png");
  }
  // `to` holds the header of `from` and part of the rest.
  void cut(const std::string& from, const std::string& to) const {
    std::ifstream in(folder_.path() / from, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    folder_.write(to, png.substr(0, png.size() / 2));
  }
  void TearDown() override { Engine::Headless::start_fresh(); }

  // Starts `backend` over the folder with `manifest`: "" when it started, else why not.
  std::string start(Engine::Backend backend, const std::string& manifest) {
    Engine::reset();
    Engine::use_backend(backend);
    Engine::require_pack(needs());
    folder_.write("manifest", manifest);
    if (EngineInit(folder_.path().c_str())) return "";
    EXPECT_FALSE(Engine::start_failure().empty());
    return Engine::start_failure();
  }

  std::string file(const std::string& name) const { return (folder_.path() / name).string(); }

  engine_test::PackFolder folder_{"check"};
};

TEST_F(PackCheckTest, SoundPackStartsBothBackends) {
  for (const auto backend : {Engine::Backend::Headless, Engine::Backend::Window}) {
    EXPECT_EQ(start(backend, kManifest), "");
    EXPECT_EQ(FontCreate(0, 16, 0xFFFFFFFF, 1, 1, 1), 1);
    EXPECT_TRUE(Engine::Headless::log().empty()) << Engine::Headless::log()[0];
  }
}

TEST_F(PackCheckTest, WhatTheGameDrawsMustBeThereInItsSize) {
  const std::string manifest = file("manifest");
  const struct {
    const char* name;
    std::string manifest;
    std::string failure;  // the same for both backends
  } cases[] = {
      {"no font", "picture 0 picture.png\nsheet 0 sheet.png 16 16\n",
       "resource pack: " + manifest + " lists no font 0"},
      {"a font file missing", "font 0 gone.ttf\npicture 0 picture.png\nsheet 0 sheet.png 16 16\n",
       "resource pack: cannot read " + file("gone.ttf")},
      {"no picture", "font 0 font.ttf\nsheet 0 sheet.png 16 16\n",
       "resource pack: " + manifest + " lists no picture 0"},
      {"a picture that is no PNG", "font 0 font.ttf\npicture 0 gif.png\nsheet 0 sheet.png 16 16\n",
       "resource pack: " + file("gif.png") + " is not a PNG picture"},
      {"a picture of the wrong size",
       "font 0 font.ttf\npicture 0 wide.png\nsheet 0 sheet.png 16 16\n",
       "resource pack: " + file("wide.png") + " is 40 x 20 pixels, not 30 x 20"},
      // A sheet of other rows or columns shows other tiles in their places: larger is
      // refused like smaller.
      {"a sheet a tile narrower",
       "font 0 font.ttf\npicture 0 picture.png\nsheet 0 small.png 16 16\n",
       "resource pack: " + file("small.png") + " is 16 x 16 pixels, not 32 x 16 (2 x 1 tiles)"},
      {"a sheet a tile wider", "font 0 font.ttf\npicture 0 picture.png\nsheet 0 wider.png 16 16\n",
       "resource pack: " + file("wider.png") + " is 48 x 16 pixels, not 32 x 16 (2 x 1 tiles)"},
      {"a sheet a tile taller",
       "font 0 font.ttf\npicture 0 picture.png\nsheet 0 taller.png 16 16\n",
       "resource pack: " + file("taller.png") + " is 32 x 32 pixels, not 32 x 16 (2 x 1 tiles)"},
      {"a sheet part of a tile wider",
       "font 0 font.ttf\npicture 0 picture.png\nsheet 0 part_wider.png 16 16\n",
       "resource pack: " + file("part_wider.png") +
           " is 40 x 16 pixels, not 32 x 16 (2 x 1 tiles)"},
      {"a sheet of other tiles", "font 0 font.ttf\npicture 0 picture.png\nsheet 0 sheet.png 8 16\n",
       "resource pack: " + file("sheet.png") + " is cut in tiles of 8 x 16 pixels, not 16 x 16"},
      // Of several faults one is named: a bad file in the manifest's order first, then what is
      // missing or of another size, fonts before pictures before sheets.
      {"a picture of the wrong size and a sheet's file missing",
       "font 0 font.ttf\npicture 0 wide.png\nsheet 0 gone.png 16 16\n",
       "resource pack: cannot read " + file("gone.png")},
      {"a picture of the wrong size and no sheet", "font 0 font.ttf\npicture 0 wide.png\n",
       "resource pack: " + file("wide.png") + " is 40 x 20 pixels, not 30 x 20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto backend : {Engine::Backend::Headless, Engine::Backend::Window}) {
      EXPECT_EQ(start(backend, c.manifest), c.failure);
      EXPECT_TRUE(Engine::Headless::log().empty()) << Engine::Headless::log()[0];
    }
  }
}

// Only the window decodes: the headless backend draws no pixel and measures text by a fixed
// rule, so a file that does not decode cannot change its run.
TEST_F(PackCheckTest, WindowRefusesFilesThatDoNotDecode) {
  const struct {
    const char* name;
    std::string manifest;
    std::string failure_start;  // the decoder's reason follows
  } cases[] = {
      {"a font that is not one",
       "font 0 text.ttf\npicture 0 picture.png\nsheet 0 sheet.png 16 16\n",
       "resource pack: " + file("text.ttf") + " does not open as a font at size 16: "},
      {"a truncated sheet", "font 0 font.ttf\npicture 0 picture.png\nsheet 0 cut.png 16 16\n",
       "resource pack: " + file("cut.png") + " does not decode: "},
      {"a truncated picture",
       "font 0 font.ttf\npicture 0 cut_picture.png\nsheet 0 sheet.png 16 16\n",
       "resource pack: " + file("cut_picture.png") + " does not decode: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string failure = start(Engine::Backend::Window, c.manifest);
    EXPECT_EQ(failure.rfind(c.failure_start, 0), 0u) << failure;
    EXPECT_GT(failure.size(), c.failure_start.size()) << failure;
    EXPECT_TRUE(Engine::Headless::log().empty()) << Engine::Headless::log()[0];
  }
  EXPECT_EQ(start(Engine::Backend::Headless, cases[0].manifest), "");
  EXPECT_EQ(start(Engine::Backend::Headless, cases[1].manifest), "");
}

// What the game does not draw is still only skipped, with a line in the log.
TEST_F(PackCheckTest, BadResourcesTheGameDoesNotDrawAreSkipped) {
  EXPECT_EQ(start(Engine::Backend::Window, std::string(kManifest) + "font 1 text.ttf\n"
                                                                    "picture 1 cut.png\n"
                                                                    "sheet 1 gone.png 16 16\n"
                                                                    "sheet 2 small.png 32 32\n"),
            "");
  const std::vector<std::string>& log = Engine::Headless::log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "resource pack: cannot read " + file("gone.png") + ", entry skipped");
  EXPECT_EQ(log[1], "resource pack: sheet 2 holds no whole tile");
  EXPECT_EQ(log[2].rfind("engine: cannot load the picture " + file("cut.png") + ": ", 0), 0u)
      << log[2];
  EXPECT_EQ(FontCreate(1, 16, 0xFFFFFFFF, 1, 1, 1), 0);
}

}  // namespace

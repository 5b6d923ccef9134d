/*
 * Writes small packs into a temporary folder, starts the engine over them, and checks what can
 * then be read and drawn and what was logged. A bad manifest entry costs only that entry and a log
 * line, while a manifest that cannot be read fails the start and leaves its reason in
 * start_failure. The folder is filled before EngineInit, and each test begins from a fresh global
 * engine state.
 */
#include "engine/resource_pack.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "tests/engine/pack_folder.hpp"

namespace {

class ResourcePackTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Headless::start_fresh(); }
  // Built anew for each test, as gtest makes a new fixture object each time; its destructor
  // deletes the folder.
  engine_test::PackFolder folder_{"pack"};
};

TEST_F(ResourcePackTest, ReadsTheManifestAndSkipsBadEntries) {
  folder_.write("constants.yaml", "pop_matrix: []\n");
  folder_.write("empty.bin", "");
  // The name ends in .png but the bytes begin like a GIF, so it is the content that gets the entry
  // refused.
  folder_.write("notpng.png", "GIF89a...................");
  folder_.write("font.ttf", "not checked before use");
  folder_.write_png("pic.png", 30, 20, 0xFF0000FF, 0xFF0000FF);
  // At 5 x 4 pixels, tiles of 2 x 2 give 2 columns and 2 rows, numbered 0 to 3, with one pixel
  // column left over; a tile of 8 x 8 does not fit at all.
  folder_.write_png("tiles.png", 5, 4, 0x00FF00FF, 0x00FF00FF);
  folder_.write("manifest",
                "# the pack\n"
                "raw 0 constants.yaml\n"
                "raw 1 empty.bin   # may be empty\n"
                "\n"
                "raw 2 missing.bin\n"
                "picture 0 pic.png\n"
                "picture 1 notpng.png\n"
                "sheet 0 tiles.png 2 2\n"
                "sheet 1 tiles.png 0 2\n"
                "sheet 2 tiles.png 8 8\n"
                "sound 3 x.wav\n"
                "raw 0 pic.png\n"
                "picture -1 pic.png\n"
                "picture 2\n"
                "font 0 font.ttf\r\n");
  ASSERT_TRUE(EngineInit(folder_.path().c_str()));
  const std::string dir = folder_.path().string() + "/";
  // Compares the whole log, so the order must follow the manifest and the good entries must add
  // nothing.
  EXPECT_EQ(Engine::Headless::log(),
            (std::vector<std::string>{
                "resource pack: cannot read " + dir + "missing.bin, entry skipped",
                "resource pack: " + dir + "notpng.png is not a PNG picture, entry skipped",
                "resource pack: manifest line 9: bad number \"0\", entry skipped",
                "resource pack: sheet 2 holds no whole tile",
                "resource pack: manifest line 11: unknown entry \"sound\", entry skipped",
                "resource pack: manifest line 12: raw 0 given twice, entry skipped",
                "resource pack: manifest line 13: bad number \"-1\", entry skipped",
                "resource pack: manifest line 14: wrong number of values for \"picture\", "
                "entry skipped",
            }));
  int32_t size = 0;
  const uint8_t* bytes = RawResource(0, &size);
  ASSERT_NE(bytes, nullptr);
  // The first "raw 0" wins; the later one naming pic.png was skipped as a duplicate.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), size), "pop_matrix: []\n");
  // An empty file gives a pointer with size 0, which tells it apart from the missing raw 2, where
  // the pointer is null.
  EXPECT_NE(RawResource(1, &size), nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(RawResource(2, &size), nullptr);

  // Only what the pack holds is drawn: picture 0, sheet 0's four whole tiles, font 0.
  Sprite(0, 1, 1, 1, 1, 0, 1);
  // Picture 1 was refused and 5 is not listed. Below, tile 4 is one past the last and sheet 2 was
  // dropped, which leaves two recorded calls.
  Sprite(1, 1, 1, 1, 1, 0, 1);
  Sprite(5, 1, 1, 1, 1, 0, 1);
  DrawTiled(0, 3, 1, 1, 1, 1, 0, 1);
  DrawTiled(0, 4, 1, 1, 1, 1, 0, 1);
  DrawTiled(2, 0, 1, 1, 1, 1, 0, 1);
  EXPECT_EQ(Engine::Headless::current().calls.size(), 2u);
  EXPECT_EQ(FontCreate(0, 16, 1, 1, 1, 1), 1);
  EXPECT_EQ(FontCreate(1, 16, 1, 1, 1, 1), 0);
}

TEST_F(ResourcePackTest, HeadlessRunsWithoutAPack) {
  ASSERT_TRUE(EngineInit((folder_.path() / "nothing").c_str()));
  // A second start succeeds without doing the first one over, and leaves one log line.
  EXPECT_TRUE(EngineInit("resources"));  // started already
  EXPECT_EQ(Engine::Headless::log(), (std::vector<std::string>{"engine: already started"}));
  Engine::Headless::set_raw_resource(0, "debug_mode: 0\n");
  Engine::Headless::set_logical_size(800, 600);
  int32_t size = 0;
  ASSERT_NE(RawResource(0, &size), nullptr);
  EXPECT_EQ(size, 14);
  EXPECT_EQ(EngineGet(100), 800);
  EXPECT_EQ(EngineGet(101), 600);
  Panel(1, 0, 0, 0, 100, 100, 3, 3);
  // Anchor 3 sets the panel against the far edge, using the new logical width: 800 - 100 = 700.
  EXPECT_EQ(GetGUICoord(0), 700);
  Engine::Headless::clear_resources();
  Sprite(0, 1, 1, 1, 1, 0, 1);
  EXPECT_TRUE(Engine::Headless::current().calls.empty());
}

TEST_F(ResourcePackTest, UnreadableManifestFailsTheStart) {
  // The path exists but cannot be read as a file. That fails even the headless start, which does
  // accept a folder with no manifest.
  std::filesystem::create_directory(folder_.path() / "manifest");  // a folder, not a file
  EXPECT_FALSE(EngineInit(folder_.path().c_str()));
  EXPECT_EQ(Engine::start_failure(),
            "resource pack: cannot read " + folder_.path().string() + "/manifest");
  EXPECT_TRUE(Engine::Headless::log().empty());  // the reason is the caller's to report
  // The window needs a pack: no manifest, no start (and no window opened).
  Engine::reset();
  // The backend is chosen between the reset and the next EngineInit.
  Engine::use_backend(Engine::Backend::Window);
  EXPECT_FALSE(EngineInit((folder_.path() / "nothing").c_str()));
  EXPECT_EQ(Engine::start_failure(),
            "resource pack: cannot read " + folder_.path().string() + "/nothing/manifest");
  EXPECT_FALSE(EngineInit(nullptr));
  EXPECT_EQ(Engine::start_failure(), "resource pack: no folder given");
  // Leaves the headless backend selected for tests that run later in this process.
  Engine::use_backend(Engine::Backend::Headless);
}

TEST_F(ResourcePackTest, OverrideFolderWins) {
  folder_.write("manifest", "raw 4 data\n");
  folder_.write("data", "xyz");
  // Takes precedence over the folder passed to EngineInit: raw 4 comes from here although
  // "resources" is asked for.
  Engine::set_resource_folder(folder_.path().string());
  ASSERT_TRUE(EngineInit("resources"));
  int32_t size = 0;
  EXPECT_NE(RawResource(4, &size), nullptr);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(Engine::resolve_pack_folder("/abs/res", ""), "/abs/res");
  // A relative name that is not found comes back unchanged.
  EXPECT_EQ(Engine::resolve_pack_folder("no_such_pack", ""), "no_such_pack");
  EXPECT_EQ(Engine::resolve_pack_folder("x", "/given"), "/given");
}

}  // namespace

#include "app/basic_systems.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/key_react_system.hpp"
#include "ecs/runtime_kind.hpp"
#include "ecs/world.hpp"
#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/input_script.hpp"
#include "shell/constants.hpp"
#include "shell/fonts.hpp"
#include "tests/app/key_table.hpp"
#include "tests/support/error_text.hpp"
#include "tests/support/shell_fixture.hpp"

namespace {

using ECS::World;
using test::error_of;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0x000000FF;

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct BasicTest : ::testing::Test {
  void SetUp() override { test::start_headless_shell(); }
  void init(World& world) {
    ECS::Systems root(world);
    root.add<EngineSystem>().add<CameraSystem>();
    root.init();
  }
  World w;
};

TEST_F(BasicTest, EngineStartSetsTheWindowUpReadsTheConstantsAndMakesTheFourFonts) {
  EngineSet(Engine::kSetWidth, 640);
  EngineSet(Engine::kSetVsync, 0);
  EngineSet(Engine::kSetFullscreen, 1);
  init(w);
  EXPECT_EQ(EngineGet(Engine::kGetWidth), 1024);
  EXPECT_EQ(EngineGet(Engine::kGetHeight), 768);
  EXPECT_EQ(EngineGet(Engine::kSetVsync), 1);
  EXPECT_EQ(EngineGet(Engine::kSetFullscreen), 0);
  EXPECT_EQ(constants(), parse_constants(read_file(test::pack_dir() / "raw" / "0.yaml")));
  const std::vector<std::pair<int32_t, FontRecord>> fonts(font_table().begin(), font_table().end());
  EXPECT_EQ(fonts, (std::vector<std::pair<int32_t, FontRecord>>{
                       {0, {1, 16, kWhite, 1, 1.0f, 1.0f}},
                       {1, {2, 16, kBlack, 1, 1.0f, 1.0f}},
                       {2, {3, 48, kWhite, 1, 1.0f, 1.0f}},
                       {3, {4, 14, kWhite, 1, 1.0f, 1.0f}},
                   }));
  EXPECT_EQ(font(kBlackFont).id, 2);
  EXPECT_EQ(error_of([] { font(4); }), "Missing hash key: 4");
}

// A constants file whose new game the save file would refuse at the next start is refused
// at the engine start, naming the key: every start would otherwise lose the game before.
TEST_F(BasicTest, ConstantsWhoseNewGameTheSaveRefusesAreRefusedAtTheStart) {
  const std::string game = read_file(test::pack_dir() / "raw" / "0.yaml");
  const std::string line = "start_pop: [14, 6, 8]";
  ASSERT_NE(game.find(line), std::string::npos);
  // The year multiplies the free people by the 8000 food each 1000 of them gather.
  const std::pair<std::string, std::string> cases[] = {
      {"start_pop: [2147484, 0, 0]",
       "constants: start_pop makes a new game that the save file cannot hold"},
      {"start_pop: [268436, 0, 0]",
       "constants: start_pop makes a new game that the save file cannot hold"},
      {"start_pop: [0, 268435, 0]", "(no error)"},
  };
  for (const auto& [changed, error] : cases) {
    std::string text = game;
    text.replace(text.find(line), line.size(), changed);
    test::start_headless_shell();
    Engine::set_resource_folder("");  // the raw resource set here, not the pack's
    Engine::Headless::set_raw_resource(0, text);
    World fresh;
    EXPECT_EQ(error_of([&] { init(fresh); }), error) << changed;
    EXPECT_EQ(loaded_constants() != nullptr, error == "(no error)") << changed;  // kept only then
  }
}

// The tree made after a save failed to load starts nothing again but sets its own camera.
TEST_F(BasicTest, LaterInitsLeaveTheEngineTheConstantsAndTheFontsAsTheyWere) {
  init(w);
  const GameConstants first = constants();
  const std::size_t log_lines = Engine::Headless::log().size();
  Engine::Headless::set_raw_resource(0, "");
  World fresh;
  init(fresh);
  EXPECT_EQ(constants(), first);
  EXPECT_EQ(font_table().size(), 4u);
  EXPECT_EQ(Engine::Headless::log().size(), log_lines);  // no setting after the start
  EXPECT_EQ(FontCreate(0, 10, kWhite, 1, 1.0f, 1.0f), 5);
  EXPECT_EQ(fresh.get<CameraPosition>(), CameraPosition{});
}

TEST_F(BasicTest, FailedStartEndsWithItsErrorAndIsNotTriedAgain) {
  struct Case {
    const char* name;
    bool window;
    const char* constants;
    const char* message;
  } cases[] = {
      {"empty constants", false, "", "Missing YAML attribute: pop_matrix at line 1, column 1"},
      {"bad constants", false, "pop_matrix: 1",
       "Expected sequence, not scalar at line 1, column 13"},
      {"no pack for the window", true, nullptr, "resource pack: cannot read /nonexistent/manifest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::start_headless_shell();
    if (c.window) {
      Engine::use_backend(Engine::Backend::Window);
      Engine::set_resource_folder("/nonexistent");
    } else {
      Engine::set_resource_folder("");  // the built-in resources, with these constants
      Engine::Headless::set_raw_resource(0, c.constants);
    }
    World world;
    EXPECT_EQ(error_of([&] { init(world); }), c.message);
    World again;
    EXPECT_EQ(error_of([&] { init(again); }), "(no error)");
  }
  Engine::use_backend(Engine::Backend::Headless);
}

// The game enters no material of its own; one entered without its parameters or a rule for a
// class without an id fails the start.
TEST_F(BasicTest, MaterialsNeedTheirParametersAndCollisionRulesTheirClasses) {
  MaterialTables& t = material_tables();
  t.ids.set("Rock", 3);
  EXPECT_EQ(error_of([&] { init(w); }), "Missing hash key: Rock");
  t.params.set("Rock", {1, 2, 3, 4});
  t.collisions.set({"Rock", "Ice"}, 1);
  forget_engine_start();
  EXPECT_EQ(error_of([&] { init(w); }), "Missing hash key: Ice");
  t = MaterialTables{};
}

TEST_F(BasicTest, CameraHandsItsSingletonToTheEngine) {
  ECS::Systems root(w);
  root.add<CameraSystem>();
  root.init();
  EXPECT_EQ(w.get<CameraPosition>(), CameraPosition{});
  w.set(CameraPosition{.x = 10, .y = 20, .scale_x = 2, .scale_y = 3, .angle = 0});
  root.execute();
  Sprite(0, 15, 25, 1, 1, 0, kWhite);
  EXPECT_EQ(Engine::Headless::current().sprites(),
            (std::vector<Engine::SpriteCall>{{0, 0, 10, 15, 2, 3, 0, kWhite}}));
  w.remove<CameraPosition>();
  EXPECT_EQ(error_of([&] { root.execute(); }), "CameraPosition was not created");
}

TEST_F(BasicTest, RenderDrawsPositionedSpritesAndTilesWithTheirOptionalLooks) {
  using Engine::DrawCall;
  using Engine::SpriteCall;
  using Engine::TileCall;
  struct Case {
    const char* name;
    // A list, not a vector: a vector would copy the values, which compiles the copy of
    // every kind.
    std::initializer_list<ECS::ComponentValue> components;
    std::vector<DrawCall> drawn;
  } cases[] = {
      {"a tile alone: layer 1, white, scale 1",
       {RenderPosition{100, 50}, RenderTile{.sprite = 1, .tile = 3, .dx = 2, .dy = -1}},
       {TileCall{1, 1, 3, 102, 49, 1, 1, 0, kWhite}}},
      {"everything: the sprite first",
       {RenderPosition{100, 50}, RenderTile{}, RenderSprite{{2}, 5, 5}, RenderScale{2, 0.5},
        RenderRotation{90}, RenderLayer{7}, RenderColor{0x11223344}},
       {SpriteCall{7, 2, 105, 55, 2, 0.5, 90, 0x11223344},
        TileCall{7, 0, 0, 100, 50, 2, 0.5, 90, 0x11223344}}},
      {"no position", {RenderSprite{{2}, 0, 0}, RenderLayer{7}}, {}},
      {"nothing to draw", {RenderPosition{1, 1}, RenderColor{5}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    const ECS::Entity e = world.new_entity();
    for (const auto& v : c.components) ECS::add_value(e, v);
    ECS::Systems root(world);
    root.add<RenderSystem>();
    root.init();
    EngineProcess();
    root.execute();
    EXPECT_EQ(Engine::Headless::current().calls, c.drawn);
  }
}

// The game's tables are empty; with entries, a press sets its value once, a held key in every
// frame while it is down.
TEST_F(BasicTest, KeyReactionsSetTheirValuesOnTheSystemsOwnEntity) {
  KeyTable press = test::key_table(5, RenderLayer{4});
  KeyTable hold = test::key_table(57, RenderColor{1});
  ECS::Systems root(w);
  root.add<KeyReactSystem>(std::move(press), std::move(hold));
  root.init();
  const ECS::Entity e = dynamic_cast<const KeyReactSystem&>(*root.children()[0]).entity();
  Engine::set_input_script(Engine::parse_input_script("1 down 5\n1 down 57\n3 up 57"));
  const auto frame = [&] {
    EngineProcess();
    root.execute();
    return std::pair{e.get<RenderLayer>().layer, e.get<RenderColor>().color};
  };
  EXPECT_EQ(frame(), (std::pair{4, 1}));
  e.set(RenderLayer{0});
  e.set(RenderColor{0});
  EXPECT_EQ(frame(), (std::pair{0, 1}));  // both held: only the held key's value again
  e.set(RenderColor{0});
  EXPECT_EQ(frame(), (std::pair{0, 0}));  // released
}

}  // namespace

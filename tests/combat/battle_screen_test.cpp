// The battle screen as it is drawn and clicked: the map's systems of the battle tree, one
// frame at a time on the headless engine, with the calls each frame recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "combat/battle_hud.hpp"
#include "combat/map_caches.hpp"
#include "combat/map_view.hpp"
#include "ecs/world.hpp"
#include "engine/draw_list.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/input_script.hpp"
#include "engine/keys.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"
#include "tests/support/shell_services.hpp"

namespace {

using Engine::LineCall;
using Engine::RectCall;
using Engine::SpriteCall;
using Engine::TileCall;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0x808080FF;
constexpr uint32_t kGreen = 0x008000FF;
constexpr uint32_t kLightGreen = 0x64FF64FF;
constexpr uint32_t kYellow = 0xFFFF00FF;
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kBrightGreen = 0x00FF00FF;
constexpr uint32_t kBlue = 0x0000FFFF;
constexpr uint32_t kLightBlue = 0xA6CAF0FF;
constexpr uint32_t kPaleGreen = 0xC0DCC0FF;
constexpr int32_t kLayer = 1;

RectCall rect(float x, float y, float w, float h, bool filled, uint32_t c) {
  return {
      .layer = kLayer, .x = x, .y = y, .w = w, .h = h, .filled = filled, .colours = {c, c, c, c}};
}
SpriteCall sprite(int32_t picture, float x, float y, float scale, uint32_t colour) {
  return {.layer = kLayer,
          .picture = picture,
          .x = x,
          .y = y,
          .scale_x = scale,
          .scale_y = scale,
          .angle = 0,
          .colour = colour};
}
TileCall tile(int32_t sheet, int32_t index, float x, float y, float scale, uint32_t colour) {
  return {.layer = kLayer,
          .sheet = sheet,
          .tile = index,
          .x = x,
          .y = y,
          .scale_x = scale,
          .scale_y = scale,
          .angle = 0,
          .colour = colour};
}
LineCall line(float x1, float y1, float x2, float y2, uint32_t c) {
  return {.layer = kLayer, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour1 = c, .colour2 = c};
}

// The clicks of the frame, read before the remover at the end of the tree takes them.
struct ClickCollector : ECS::System {
  ClickCollector(ECS::World& world, std::vector<Combat::CellClick>* out)
      : System(world), out(out) {}
  std::optional<ECS::Filter> filter(ECS::World& world) override {
    return ECS::Filter::of<Combat::CellClick>(world);
  }
  void process(ECS::Entity e) override { out->push_back(e.get<Combat::CellClick>()); }
  std::vector<Combat::CellClick>* out;
};

// A battle world with the map systems of the battle tree in their order, and a clock the
// exit markers blink by.
struct BattleScreen : ::testing::Test {
  void SetUp() override {
    test::start_shell_services();
    create_font_table();
    systems.add<Combat::CacheUnits>().add<Combat::CacheLoot>().add<Combat::CacheAttacks>();
    systems.add<Combat::RenderMap>([this] { return clock_ms; });
    systems.add<Combat::RenderLoot>().add<Combat::RenderUnits>().add<Combat::RenderCanAttack>();
    systems.add<Combat::RenderAttacks>().add<Combat::RenderHUD>();
    systems.add<ClickCollector>(&clicks).add(ECS::RemoveAllOf::of<Combat::CellClick>(w));
    systems.init();
  }

  // One frame: the input events (script lines without their frame number) arrive, then the
  // systems run. Without events the input goes on as the last ones left it.
  void frame(const std::vector<std::string>& events = {}) {
    if (!events.empty()) {
      std::string script;
      for (const std::string& e : events) {
        script += std::to_string(Engine::Headless::frames() + 1) + " " + e + "\n";
      }
      Engine::set_input_script(Engine::parse_input_script(script));
    }
    EngineProcess();
    reset_panels();
    SetLayer(kLayer);
    clicks.clear();
    systems.execute();
  }
  const Engine::FrameRecord& drawn() const { return Engine::Headless::current(); }

  ECS::Entity unit(int32_t picture, int32_t x, int32_t y) {
    return w.new_entity().add(Combat::Unit{
        .picture = picture, .name = "Некто", .name_accusative = "некого", .x = x, .y = y});
  }
  ECS::Entity hunter(int32_t x, int32_t y, int32_t speed) {
    const ECS::Entity e = unit(0, x, y);
    e.add(Combat::Warrior{.actions_left = 1, .loot_carried = 0});
    e.add(Combat::MoveStats{.range = speed, .can_jump = false});
    return e;
  }
  ECS::Entity rhino(int32_t x, int32_t y, int32_t health, int32_t max_health) {
    return unit(3, x, y)
        .add(Combat::Enemy{.health = health, .max_health = max_health})
        .add(Combat::Attacker{});
  }
  std::vector<std::string> texts() const { return drawn().strings(); }

  ECS::World w;
  ECS::RemoveAllOf end_turns{w, Combat::EndTurn::kKindIndex};
  ECS::RemoveAllOf deferred{w, Combat::DeferredEndTurn::kKindIndex};
  ECS::Systems systems{w};
  double clock_ms = 0;
  std::vector<Combat::CellClick> clicks;
};

// A 6 x 6 map (cells of 100 at (150, 10)): a hunter at (1, 3) with a weapon, selected, a
// wounded stunned rhino beside it, an obstacle above the hunter, a floor tile below it, the
// exits in column 0 and a loot in the far corner.
struct SmallBattle : BattleScreen {
  void SetUp() override {
    BattleScreen::SetUp();
    Combat::MapData map = Combat::MapData::blank(6);
    for (int32_t y = 0; y < 6; ++y) map.exits->at(0, y) = true;
    map.blocked->at(1, 2) = true;
    map.terrain->at(1, 2) = 1;
    map.terrain->at(1, 4) = 3;
    w.set(map);
    fighter = hunter(1, 3, 1);
    fighter.add(Combat::AttackStats{.range = 1, .weapon_icon = 7}).add(Combat::SelectedWarrior{});
    beast = rhino(2, 3, 2, 4).add(Combat::Stunned{});
    w.new_entity().add(Combat::Loot{.x = 5, .y = 5});
  }
  ECS::Entity fighter, beast;
};

TEST_F(SmallBattle, OneFrameDrawsTheMapItsReachItsUnitsAndTheirMarkers) {
  clock_ms = 0;  // the exit marker's on phase
  frame();
  const auto rects = drawn().rects();
  ASSERT_GE(rects.size(), 5u);
  EXPECT_EQ(std::vector<RectCall>(rects.begin(), rects.begin() + 5),
            (std::vector<RectCall>{
                rect(150, 10, 600, 600, true, kGreen),        // the map
                rect(150, 310, 100, 100, true, kLightGreen),  // the exit (0, 3)
                rect(250, 310, 100, 100, true, kLightGreen),  // its own cell
                rect(250, 410, 100, 100, true, kLightGreen),  // (1, 4); not the
                                                              // obstacle, not the rhino
                rect(250, 310, 100, 100, false, kYellow),     // the selection
            }));
  EXPECT_EQ(drawn().sprites(), (std::vector<SpriteCall>{
                                   sprite(3, 200, 360, 1, kWhite),    // the reachable exit
                                   sprite(5, 300, 260, 1, kWhite),    // the obstacle
                                   sprite(2, 700, 560, 1, kWhite),    // the loot
                                   sprite(4, 400, 360, 0.25, kBlue),  // the rhino in reach
                               }));  // a stunned rhino threatens nothing
  EXPECT_EQ(drawn().tiles(),
            (std::vector<TileCall>{
                tile(0, 1, 300, 460, 100.0f / 32, kWhite),         // the floor tile 3 - 2
                tile(4, 0, 300, 360, 1, kWhite),                   // the hunter
                tile(2, 7, 300, 360, 100.0f / 48 * 0.5f, kWhite),  // its weapon, half a cell
                tile(4, 3, 400, 360, 1, kGrey),                    // the stunned rhino
                tile(4, 0, 820, 178, 1, kWhite),                   // the fighter panel
            }));
  // Half its health: green over the left half of the cell's bottom edge, red over the rest.
  EXPECT_EQ(drawn().lines(), (std::vector<LineCall>{line(350, 410, 400, 410, kBrightGreen),
                                                    line(450, 410, 400, 410, kRed)}));

  // A quarter second on the marker is off; the hunter has spent its action; the rhino has
  // come to and threatens its row and column, but not under itself.
  clock_ms = 250;
  fighter.get_ptr<Combat::Warrior>()->actions_left = 0;
  beast.remove<Combat::Stunned>();
  frame();
  const auto sprites = drawn().sprites();
  ASSERT_EQ(sprites.size(), 13u);
  EXPECT_EQ(sprites[0], sprite(5, 300, 260, 1, kWhite));  // no exit marker
  std::vector<SpriteCall> threats(sprites.begin() + 3, sprites.end());
  std::vector<SpriteCall> expected;
  const auto threat = [](int32_t x, int32_t y) {
    return sprite(4, 200 + 100 * x, 60 + 100 * y, 0.25, kRed);
  };
  for (int32_t y : {0, 1, 2, 4, 5}) expected.push_back(threat(2, y));
  for (int32_t x : {0, 1, 3, 4, 5}) expected.push_back(threat(x, 3));  // (1, 3): the hunter
  std::sort(expected.begin(), expected.end(), [](const SpriteCall& a, const SpriteCall& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  EXPECT_EQ(threats, expected);
  const auto tiles = drawn().tiles();
  EXPECT_EQ(tiles[1].colour, kGrey);  // the hunter without actions
  EXPECT_EQ(tiles[2].colour, kGrey);  // and its weapon
  EXPECT_EQ(tiles[3].colour, kWhite);

  clock_ms = 500;  // on again
  fighter.add(Combat::Shielded{.shield_item = beast});
  frame();
  EXPECT_EQ(drawn().sprites().size(), 4u);  // the marker back; a shielded fighter sees no threats
  EXPECT_EQ(drawn().sprites()[0], sprite(3, 200, 360, 1, kWhite));
}

TEST_F(SmallBattle, AnEnemyAtFullHealthHasNoBarAndOneOutOfReachNoTarget) {
  w.pool<Combat::Enemy>().set(beast, Combat::Enemy{.health = 4, .max_health = 4});
  beast.get_ptr<Combat::Unit>()->x = 3;  // two cells away; the hunter's reach is 1
  frame();
  EXPECT_TRUE(drawn().lines().empty());
  for (const SpriteCall& s : drawn().sprites()) EXPECT_NE(s.picture, 4);
}

TEST_F(SmallBattle, WithoutASelectedFighterThereIsNoReachNoTargetAndNoFighterPanel) {
  fighter.remove<Combat::SelectedWarrior>();
  frame();
  EXPECT_EQ(drawn().rects().size(), 2u);  // the map and the end-turn button
  for (const SpriteCall& s : drawn().sprites()) EXPECT_NE(s.picture, 4);
  for (const SpriteCall& s : drawn().sprites()) EXPECT_NE(s.picture, 3);
  EXPECT_EQ(drawn().tiles().size(), 4u);  // floor, hunter, weapon, rhino
}

TEST_F(BattleScreen, TheCachesHoldTheFramesUnitsLootAndActiveAttackersLines) {
  w.set(Combat::MapData::blank(4));
  const ECS::Entity first = hunter(1, 1, 1);
  const ECS::Entity second = unit(5, 1, 1);  // the same cell: the later one is kept
  const ECS::Entity loot = w.new_entity().add(Combat::Loot{.x = 3, .y = 0});
  rhino(0, 2, 3, 3);
  rhino(3, 3, 3, 3).add(Combat::Stunned{});  // marks nothing
  frame();
  const Combat::MapData& map = w.get<Combat::MapData>();
  EXPECT_EQ(map.units->at(1, 1), second);
  EXPECT_NE(map.units->at(1, 1), first);
  EXPECT_EQ(map.loot->at(3, 0), loot);
  std::vector<std::string> rows;
  for (int32_t y = 0; y < 4; ++y) {
    std::string row;
    for (int32_t x = 0; x < 4; ++x) row += map.attacked->at(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"#...", "#...", "####", "#..."}));
}

// Attackers sharing a row or a column threaten the same lines as each alone; the lines are
// worked out anew in every frame, on the map of that frame.
TEST_F(BattleScreen, AttackersSharingLinesThreatenTheirUnionInEveryFrame) {
  const auto threatened = [&] {
    const Combat::MapData& map = w.get<Combat::MapData>();
    std::vector<std::string> rows;
    for (int32_t y = 0; y < map.height; ++y) {
      std::string row;
      for (int32_t x = 0; x < map.width; ++x) row += map.attacked->at(x, y) ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  };
  w.set(Combat::MapData::blank(4));
  rhino(0, 2, 3, 3);
  const ECS::Entity moving = rhino(3, 2, 3, 3);  // the first one's row
  rhino(0, 0, 3, 3);                             // the first one's column
  frame();
  EXPECT_EQ(threatened(), (std::vector<std::string>{"####", "#..#", "####", "#..#"}));

  moving.get_ptr<Combat::Unit>()->x = 2;
  moving.get_ptr<Combat::Unit>()->y = 3;
  frame();
  EXPECT_EQ(threatened(), (std::vector<std::string>{"####", "#.#.", "####", "####"}));

  w.set(Combat::MapData::blank(5));
  frame();
  EXPECT_EQ(threatened(), (std::vector<std::string>{"#####", "#.#..", "#####", "#####", "#.#.."}));
}

TEST_F(BattleScreen, TheMapFillsTheSameSquareWhateverItsSize) {
  struct Case {
    int32_t n;
    double cell;
  };
  for (const Case c : {Case{6, 100}, Case{20, 30}, Case{4, 150}}) {
    w.set(Combat::MapData::blank(c.n));
    frame();
    EXPECT_EQ(w.get<Combat::MapCoords>(),
              (Combat::MapCoords{
                  .left = 150, .top = 10, .width_px = 600, .height_px = 600, .cell_size = c.cell}))
        << c.n;
    EXPECT_EQ(drawn().rects().front(), rect(150, 10, 600, 600, true, kGreen)) << c.n;
  }
}

// One press makes one action, on the first cell in the map's order (column by column) whose
// square, edges included, holds the mouse.
TEST_F(BattleScreen, APressMakesOneCellClickEvenOnABorderOrACorner) {
  struct Case {
    const char* name;
    int32_t n;
    const char* event;
    std::optional<Combat::CellClick> click;
  };
  const Case cases[] = {
      {"inside", 6, "click 320 270", Combat::CellClick{.x = 1, .y = 2}},
      {"between two columns", 6, "click 250 160", Combat::CellClick{.x = 0, .y = 1}},
      {"between two rows", 6, "click 300 210", Combat::CellClick{.x = 1, .y = 1}},
      {"on a corner of four cells", 6, "click 250 110", Combat::CellClick{.x = 0, .y = 0}},
      {"the map's far corner", 6, "click 750 610", Combat::CellClick{.x = 5, .y = 5}},
      {"a corner on a 20 x 20 map", 20, "click 180 40", Combat::CellClick{.x = 0, .y = 0}},
      {"beside the map", 6, "click 149 300", std::nullopt},
  };
  for (const Case& c : cases) {
    w.set(Combat::MapData::blank(c.n));
    frame({c.event});
    if (c.click) {
      ASSERT_EQ(clicks.size(), 1u) << c.name;
      EXPECT_EQ(clicks[0], *c.click) << c.name;
    } else {
      EXPECT_TRUE(clicks.empty()) << c.name;
    }
    frame();  // the button comes up
    EXPECT_TRUE(clicks.empty()) << c.name;
  }
}

TEST_F(SmallBattle, AClickCarriesTheSelectedFighterAndAHeldButtonClicksNothing) {
  frame({"mousedown 0", "move 320 370"});
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], (Combat::CellClick{.x = 1, .y = 3, .selected = fighter}));
  frame();  // still held
  EXPECT_TRUE(clicks.empty());
  fighter.remove<Combat::SelectedWarrior>();
  frame({"mouseup 0", "click 320 370"});
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].selected, std::nullopt);
}

// The help shows or hides by the state at the frame's start; F5 turns it for the next frame.
TEST_F(SmallBattle, F5HidesTheHelpFromTheNextFrameOnAndShowsItAgain) {
  const auto help_shown = [&] {
    const auto t = texts();
    return std::find(t.begin(), t.end(), "F5 - отключить подсказки") != t.end();
  };
  frame({"key 89"});
  EXPECT_TRUE(help_shown());
  EXPECT_TRUE(w.has<Combat::HideInfo>());
  frame();
  EXPECT_FALSE(help_shown());
  frame({"key 89"});
  EXPECT_FALSE(help_shown());
  EXPECT_FALSE(w.has<Combat::HideInfo>());
  frame();
  EXPECT_TRUE(help_shown());
}

TEST_F(SmallBattle, TheHelpNamesTheKeysOfTheSelectedFighter) {
  struct Case {
    const char* name;
    std::optional<int32_t> speed;  // nothing: no move statistics
    bool selected;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"speed 1",
       1,
       true,
       {"Пробел - ждать", "F - ударить ближайшего", "стрелки - ходить",
        "F5 - отключить подсказки"}},
      {"speed 2",
       2,
       true,
       {"Пробел - ждать", "F - ударить ближайшего", "F5 - отключить подсказки"}},
      {"no move statistics",
       std::nullopt,
       true,
       {"Пробел - ждать", "F - ударить ближайшего", "F5 - отключить подсказки"}},
      {"nobody selected", 1, false, {"Пробел - следующий", "F5 - отключить подсказки"}},
  };
  for (const Case& c : cases) {
    fighter.remove_if_present<Combat::MoveStats>();
    if (c.speed) fighter.add(Combat::MoveStats{.range = *c.speed, .can_jump = false});
    fighter.remove_if_present<Combat::SelectedWarrior>();
    if (c.selected) fighter.add(Combat::SelectedWarrior{});
    frame();
    std::vector<std::string> rows;
    std::vector<float> ys;
    for (const Engine::TextCall& t : drawn().texts()) {
      if (t.x == 775) {
        rows.push_back(t.text);
        ys.push_back(t.y);
      }
    }
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_EQ(ys.front(), 5) << c.name;  // rows of 24 stacked 5 apart
    EXPECT_EQ(ys.back(), 5 + 29 * (c.rows.size() - 1)) << c.name;
  }
}

// The button's click frame makes one end of turn; none while one is already on its way.
TEST_F(SmallBattle, TheEndTurnButtonMakesOneEndOfTurnPerClickFrame) {
  const auto end_turns = [&] { return w.pool<Combat::EndTurn>().count(); };
  frame({"click 845 575"});
  EXPECT_EQ(end_turns(), 1);
  const auto t = texts();
  EXPECT_EQ(std::count(t.begin(), t.end(), "Пропуск хода"), 1);
  frame();  // held, and the end of turn of the last frame still there
  EXPECT_EQ(end_turns(), 1);
  w.pool<Combat::EndTurn>().remove(*w.pool<Combat::EndTurn>().first_entity());
  frame();  // held
  EXPECT_EQ(end_turns(), 0);
  const ECS::Entity pending = w.new_entity().add(Combat::DeferredEndTurn{});
  frame({"mouseup 0", "click 845 575"});
  EXPECT_EQ(end_turns(), 0);  // the fighter's last action already ends the turn
  pending.remove<Combat::DeferredEndTurn>();
  frame({"mouseup 0", "click 920 600"});  // the button's far corner
  EXPECT_EQ(end_turns(), 1);
  EXPECT_TRUE(clicks.empty());  // the button lies beside the map
}

TEST_F(SmallBattle, TheFighterPanelShowsTheFigureAndOneIconAStackWithItsCount) {
  const ECS::Entity spear = w.new_entity().add(
      LootItem{.name = "копье", .description = "Острое.", .rarity = 1, .icon = 12});
  const ECS::Entity arrows = w.new_entity().add(
      LootItem{.name = "стрелы", .description = "Для лука.", .rarity = 1, .icon = 30});
  fighter.add(Combat::Equip{.items = ECS::Shared(std::vector<ECS::ItemStack>{
                                {.item = spear, .count = 1}, {.item = arrows, .count = 10}})});
  frame();
  const auto tiles = drawn().tiles();
  ASSERT_GE(tiles.size(), 3u);
  EXPECT_EQ((std::vector<TileCall>(tiles.end() - 3, tiles.end())),
            (std::vector<TileCall>{tile(4, 0, 820, 178, 1, kWhite),   // 100 x 100 at (770, 128)
                                   tile(2, 12, 820, 254, 1, kWhite),  // after a 2-pixel spacer
                                   tile(2, 30, 820, 302, 1, kWhite)}));
  const auto rects = drawn().rects();
  EXPECT_EQ((std::vector<RectCall>(rects.end() - 5, rects.end())),
            (std::vector<RectCall>{
                rect(770, 128, 100, 100, true, kLightBlue),
                rect(796, 230, 48, 48, true, kPaleGreen), rect(796, 230, 48, 48, false, kGreen),
                rect(796, 278, 48, 48, true, kPaleGreen), rect(796, 278, 48, 48, false, kGreen)}));
  // Only a stack of two or more shows its count, in the black font above its icon's corner.
  const auto t = drawn().texts();
  const auto count = std::find_if(t.begin(), t.end(), [](const auto& c) { return c.text == "10"; });
  ASSERT_NE(count, t.end());
  EXPECT_EQ(count->font, font(kBlackFont).id);
  EXPECT_EQ(count->x, 796);
  EXPECT_EQ(count->y, 272);
  EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const auto& c) { return c.text == "1"; }), 0);

  // The mouse resting on the arrows shows their description, pressing shows none.
  const auto shown = [&](const char* text) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  };
  EXPECT_FALSE(shown("Для лука."));
  frame({"move 820 302"});
  EXPECT_TRUE(shown("Для лука."));
  EXPECT_FALSE(shown("Острое."));
  const auto tooltip = drawn().rects().back();  // its outline, by the mouse
  EXPECT_EQ(tooltip.layer, 102);
  EXPECT_EQ(tooltip.y, 302 + 30);
  frame({"mousedown 0"});
  EXPECT_FALSE(shown("Для лука."));
  frame({"mouseup 0", "move 820 254"});
  EXPECT_TRUE(shown("Острое."));
}

}  // namespace

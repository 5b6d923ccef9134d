#include "screens/equipment_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/input_script.hpp"
#include "save/world_file.hpp"
#include "screens/window_with_scroll.hpp"
#include "shell/constants.hpp"
#include "shell/gui_panels.hpp"
#include "tests/screens/camp_world.hpp"
#include "tests/support/screen_harness.hpp"

namespace {

using namespace Management;
using Engine::PanelCall;
using Stacks = std::vector<ECS::ItemStack>;

class EquipmentScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.new_game();
    w().set(CurWindow{.window = kHuntersWindow});
    w().set(LootStored{});  // the test's own store
    test::camp::set_population(w(), {4, 9, 2}, {4, 9, 2});
  }
  ECS::World& w() { return h.world(); }
  ECS::CountMap& store() { return *w().get<LootStored>().stored; }

  // A kind the hunters can take along, with its picture and, if given, its stack size.
  ECS::Entity wearable(int32_t icon, int32_t units, int32_t stack = 0) {
    const ECS::Entity kind = w().new_entity().add(
        LootItem{.name = "вещь " + std::to_string(icon), .description = "", .icon = icon});
    kind.add(Wearable{});
    if (stack > 0) kind.add(Stackable{.stack_size = stack});
    store().add(kind, units);
    return kind;
  }

  // The screen as the hunters' window opens it: the battle chosen and a frame marked as the
  // one a window opened in.
  void open(int32_t hunters, int32_t scenario = 0, int32_t level = 1) {
    w().set(ShowInventory{.scenario = scenario, .hunters = hunters, .level = level});
    w().new_entity().add(JustShown{});
    h.frame();
  }

  std::vector<ECS::Entity> fighters() { return w().pool<Combat::Equip>().entities(); }
  Stacks carried(ECS::Entity fighter) { return *fighter.get<Combat::Equip>().items; }

  // The fighters' rows and the stock rows of the last frame, top down.
  std::vector<PanelCall> fighter_rows() { return h.panels_sized(200, 48); }
  std::vector<PanelCall> stock_rows() { return h.panels_sized(240, 32); }
  // The 32 x 32 icons inside a row.
  std::vector<PanelCall> icons(const PanelCall& row) {
    std::vector<PanelCall> out;
    for (const PanelCall& p : h.children(row)) {
      if (p.rect.w == 32 && p.rect.h == 32) out.push_back(p);
    }
    return out;
  }
  // The counts drawn over a row's icons, in order.
  std::vector<std::string> counts(const PanelCall& row) {
    std::vector<std::string> out;
    for (const auto& t : h.last().texts()) {
      if (t.font == font(kBlackFont).id && t.x >= row.rect.x && t.x < row.rect.x + row.rect.w &&
          t.y == row.rect.y + (row.rect.h - 32) / 2 - 6) {
        out.push_back(t.text);
      }
    }
    return out;
  }

  // The left button goes down on a panel and stays down for a frame, which picks its stack up.
  void pick_up(const PanelCall& icon) {
    h.mouse_down(test::centre_x(icon), test::centre_y(icon));
    h.frame();
  }
  // The held item is carried to (x, y) and let go there.
  void drop_at(double x, double y) {
    h.hover(x, y);
    h.mouse_up();
  }
  void drop_on(const PanelCall& p) { drop_at(test::centre_x(p), test::centre_y(p)); }

  int32_t dragged() {
    const auto kind = w().pool<DraggedItem>().first_entity();
    return kind ? kind->get<DraggedItem>().amount : 0;
  }

  test::ScreenHarness h;
};

// The k-th fighter made is a woman when k is even, and is drawn as the huntress.
TEST_F(EquipmentScreenTest, ThreeHuntersMakeThreeFightersWomenFirst) {
  wearable(5, 1);
  open(3);
  const auto all = fighters();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_TRUE(all[0].has<Combat::IsWoman>());
  EXPECT_FALSE(all[1].has<Combat::IsWoman>());
  EXPECT_TRUE(all[2].has<Combat::IsWoman>());
  for (const ECS::Entity f : all) EXPECT_TRUE(carried(f).empty());
  const auto rows = fighter_rows();
  ASSERT_EQ(rows.size(), 3u);
  std::vector<int32_t> figures;
  for (const PanelCall& row : rows) {
    const auto tiles = h.tiles_in(row);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].sheet, 4);
    EXPECT_FLOAT_EQ(tiles[0].scale_x, 0.48f);
    figures.push_back(tiles[0].tile);
    EXPECT_EQ(h.outline_of(row), Colour::kWhite);
  }
  EXPECT_EQ(figures, (std::vector<int32_t>{8, 0, 8}));
  // The next frames make no more.
  h.frame();
  EXPECT_EQ(fighters().size(), 3u);
}

TEST_F(EquipmentScreenTest, LayoutOfTheScreen) {
  wearable(5, 1);
  open(3);
  // Centred, 50 pixels above the middle of the 1024 x 768 view; everything else inside it.
  const auto one = [&](double w, double h) {
    const auto found = this->h.panels_sized(w, h);
    EXPECT_EQ(found.size(), 1u) << w << " x " << h;
    return found.at(0);
  };
  const PanelCall screen = one(474, 456);
  EXPECT_EQ(screen.rect, (Engine::PanelRect{275, 106, 474, 456}));
  EXPECT_EQ(h.fill_of(screen), 0x008000FFu);
  const PanelCall fighter_list = one(200, 288);
  EXPECT_EQ(fighter_list.rect, (Engine::PanelRect{283, 162, 200, 288}));
  EXPECT_EQ(h.fill_of(fighter_list), 0xA6CAF0FFu);
  EXPECT_EQ(fighter_rows().at(0).rect, (Engine::PanelRect{283, 162, 200, 48}));
  EXPECT_EQ(fighter_rows().at(1).rect, (Engine::PanelRect{283, 210, 200, 48}));
  const PanelCall stock_list = one(240, 306);
  EXPECT_EQ(stock_list.rect, (Engine::PanelRect{499, 154, 240, 306}));
  EXPECT_EQ(h.fill_of(stock_list), 0xC0DCC0FFu);
  EXPECT_EQ(stock_rows().at(0).rect, (Engine::PanelRect{499, 156, 240, 32}));
  EXPECT_EQ(h.panel_of_text("Начать бой").rect, (Engine::PanelRect{318, 514, 136, 38}));
  EXPECT_EQ(h.panel_of_text("Отмена").rect, (Engine::PanelRect{539, 514, 136, 38}));
  EXPECT_EQ(h.fill_of(h.panel_of_text("Начать бой")), Colour::kBlack);
  EXPECT_EQ(h.text("Начать бой").font, font(kDefaultFont).id);
  // The figure, a spacer, then the icons, centred in the row's height.
  const auto parts = h.children(fighter_rows().at(0));
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].rect, (Engine::PanelRect{283, 162, 48, 48}));
  EXPECT_EQ(parts[1].rect, (Engine::PanelRect{331, 162, 10, 10}));
  // No scroll button with three fighters and one listed item.
  EXPECT_FALSE(h.has_text("^"));
  EXPECT_FALSE(h.has_text("v"));
  EXPECT_FALSE(h.has_text("v  v  v  v  v  v  v  v  "));
}

// Full stacks of the stack size, then the rest; a press takes a full stack from any of them.
// Without a stack size every unit is a stack of its own and a press takes one.
TEST_F(EquipmentScreenTest, StoredUnitsShowAsStacksAndAPressTakesOne) {
  struct Case {
    const char* what;
    int32_t units;
    int32_t stack;
    std::vector<std::string> counts;  // drawn over the icons
    int icon;                         // pressed
    int32_t taken;
  };
  const std::vector<Case> cases = {
      {"25 by 10, the first", 25, 10, {"10", "10", "5"}, 0, 10},
      {"25 by 10, the last", 25, 10, {"10", "10", "5"}, 2, 10},
      {"5 by 10", 5, 10, {"5"}, 0, 5},
      {"3 of no stack", 3, 0, {}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const ECS::Entity kind = wearable(7, c.units, c.stack);
    open(1);
    const PanelCall row = stock_rows().at(0);
    const auto shown = icons(row);
    ASSERT_EQ(shown.size(), c.stack ? c.counts.size() : static_cast<std::size_t>(c.units));
    EXPECT_EQ(counts(row), c.counts);
    EXPECT_EQ(h.tiles_in(shown[0]).at(0).tile, 7);
    EXPECT_EQ(h.outline_of(shown[0]), 0x008000FFu);
    pick_up(shown[c.icon]);
    EXPECT_TRUE(kind.has<DraggedItem>());
    EXPECT_EQ(dragged(), c.taken);
    EXPECT_EQ(store().get(kind), c.units - c.taken);
    // On the cursor, above the screens, while the button stays down.
    h.hover(600, 300);
    const auto tiles = h.last().tiles();
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles.back().layer, 4);
    EXPECT_EQ(tiles.back().tile, 7);
    EXPECT_EQ(tiles.back().x, 600);
    EXPECT_EQ(h.count_text(std::to_string(c.taken)) >= 1, c.taken >= 2);
    h.mouse_up();  // over no fighter: back to the store
    EXPECT_EQ(store().get(kind), c.units);
    EXPECT_TRUE(w().pool<DraggedItem>().is_empty());
  }
}

TEST_F(EquipmentScreenTest, RowOfEightStacksShowsSevenAndTheEllipsis) {
  for (const auto& [units, ellipsis] : {std::pair{7, false}, std::pair{8, true}, {30, true}}) {
    SCOPED_TRACE(units);
    SetUp();
    wearable(3, units);
    open(1);
    const PanelCall row = stock_rows().at(0);
    EXPECT_EQ(icons(row).size(), 7u);
    // After the icons, past the row's right edge.
    const auto texts = h.last().texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [&](const Engine::TextCall& t) {
                              return t.text == "..." && t.x >= row.rect.x + 238 &&
                                     t.y >= row.rect.y && t.y + t.h <= row.rect.y + row.rect.h;
                            }),
              ellipsis ? 1 : 0);
  }
}

// The item under the mouse is described, in the store and on a fighter, but not while an item
// is being carried.
TEST_F(EquipmentScreenTest, IconUnderTheMouseIsDescribedUnlessAnItemIsCarried) {
  const auto described = [&] {
    const auto all = h.last().texts();
    return std::any_of(all.begin(), all.end(), [](const auto& t) { return t.layer == 102; });
  };
  wearable(9, 20, 10);
  open(1);
  const PanelCall stock_icon = icons(stock_rows().at(0)).at(1);
  h.hover(test::centre_x(stock_icon), test::centre_y(stock_icon));
  EXPECT_TRUE(described());
  pick_up(icons(stock_rows().at(0)).at(0));
  h.hover(test::centre_x(stock_icon), test::centre_y(stock_icon));
  EXPECT_FALSE(described());
  drop_on(fighter_rows().at(0));
  h.frame();  // the drop comes after the rows: they show it from the next frame on
  const PanelCall carried_icon = icons(fighter_rows().at(0)).at(0);
  h.hover(test::centre_x(carried_icon), test::centre_y(carried_icon));
  EXPECT_TRUE(described());
}

// A fighter holding `equip_size` stacks takes no more; a fighter with room takes a second
// stack of an item it already carries as a stack of its own.
TEST_F(EquipmentScreenTest, DropsGoOntoFightersWithRoomAsNewStacks) {
  const ECS::Entity arrows = wearable(9, 40, 10);
  open(2);
  for (int i = 0; i < 2; ++i) {
    pick_up(icons(stock_rows().at(0)).at(0));
    drop_on(fighter_rows().at(0));
  }
  const ECS::Entity first = fighters()[0];
  EXPECT_EQ(carried(first), (Stacks{{arrows, 10}, {arrows, 10}}));
  EXPECT_EQ(store().get(arrows), 20);
  // Shown in the fighter's row, after its figure, with their counts.
  h.frame();
  EXPECT_EQ(icons(fighter_rows().at(0)).size(), 2u);
  EXPECT_EQ(counts(fighter_rows().at(0)), (std::vector<std::string>{"10", "10"}));

  ASSERT_EQ(constants().equip_size, 4);
  const Combat::Equip& equip = first.get<Combat::Equip>();
  equip.items->push_back({arrows, 1});
  equip.items->push_back({arrows, 1});
  h.frame();
  pick_up(icons(stock_rows().at(0)).at(0));
  drop_on(fighter_rows().at(0));
  EXPECT_EQ(carried(first).size(), 4u);
  EXPECT_EQ(store().get(arrows), 20);  // back in the store
}

// A stack is taken off a fighter the same way; the rest of its stacks keep their order.
TEST_F(EquipmentScreenTest, PressOnTheFirstOfTwoStacksTakesItOnceTheRowIsDrawn) {
  const ECS::Entity arrows = wearable(9, 10, 10);
  const ECS::Entity spear = wearable(4, 1);
  open(1);
  const ECS::Entity fighter = fighters()[0];
  *fighter.get<Combat::Equip>().items = Stacks{{arrows, 7}, {spear, 1}};
  store().add(arrows, -10);
  store().add(spear, -1);
  h.frame();
  const auto shown = icons(fighter_rows().at(0));
  ASSERT_EQ(shown.size(), 2u);
  h.mouse_down(test::centre_x(shown[0]), test::centre_y(shown[0]));
  h.frame();  // held: the stack leaves after both icons were drawn from the whole list
  EXPECT_EQ(icons(fighter_rows().at(0)).size(), 2u);
  EXPECT_EQ(carried(fighter), (Stacks{{spear, 1}}));
  EXPECT_EQ(dragged(), 7);
  EXPECT_TRUE(arrows.has<DraggedItem>());
  drop_at(10, 10);  // beside the screen: back to the store
  EXPECT_EQ(store().get(arrows), 7);
  h.frame();
  EXPECT_EQ(icons(fighter_rows().at(0)).size(), 1u);
}

// Six rows show; "v" while a fighter lies below them, "^" while one is scrolled out above.
// A scrolled-out fighter's drop rectangle is the point (0, 0).
TEST_F(EquipmentScreenTest, EightFightersScrollSixRowsAtATime) {
  const ECS::Entity spear = wearable(4, 3);
  open(8);
  EXPECT_EQ(fighter_rows().size(), 6u);
  EXPECT_FALSE(h.has_text("^"));
  ASSERT_TRUE(h.has_text("v"));
  EXPECT_EQ(h.panel_of_text("v").rect, (Engine::PanelRect{290, 458, 48, 25}));
  for (int scroll = 1; scroll <= 2; ++scroll) {
    h.click_text("v");
    h.frame();
    EXPECT_EQ(fighter_rows().size(), 6u);
    EXPECT_TRUE(h.has_text("^"));
    EXPECT_EQ(h.has_text("v"), scroll < 2);
  }
  // The first row now shows fighter 2, a woman.
  EXPECT_EQ(h.tiles_in(fighter_rows().at(0)).at(0).tile, 8);
  pick_up(icons(stock_rows().at(0)).at(0));
  drop_at(0, 0);
  EXPECT_EQ(carried(fighters()[0]), (Stacks{{spear, 1}}));
  pick_up(icons(stock_rows().at(0)).at(0));
  drop_on(fighter_rows().at(5));
  EXPECT_EQ(carried(fighters()[7]), (Stacks{{spear, 1}}));
  h.click_text("^");
  h.frame();
  EXPECT_EQ(h.tiles_in(fighter_rows().at(0)).at(0).tile, 0);  // fighter 1
}

// Every stack of every fighter goes back, the fighters go, the hunters stay at home.
TEST_F(EquipmentScreenTest, CancelPutsEverythingBackAndLeavesTheHunters) {
  const ECS::Entity arrows = wearable(9, 30, 10);
  open(3);
  pick_up(icons(stock_rows().at(0)).at(0));
  drop_on(fighter_rows().at(1));
  const auto before = *w().get<Population>().total;
  h.click_text("Отмена");
  EXPECT_FALSE(w().has<ShowInventory>());
  EXPECT_TRUE(w().pool<Combat::Equip>().is_empty());
  EXPECT_EQ(store().get(arrows), 30);
  EXPECT_EQ(*w().get<Population>().total, before);
  EXPECT_EQ(*w().get<Population>().free, before);
  h.frame();
  EXPECT_FALSE(h.has_text("Отмена"));
}

// The click of the frame the screen opens in does nothing; "Начать бой" saves the game as it
// stands, then the hunters leave and the battle starts in the same frame. The saved game
// opens the screen again with the same fighters.
TEST_F(EquipmentScreenTest, StartSavesFirstAndTheSaveReopensTheScreen) {
  const ECS::Entity arrows = wearable(9, 30, 10);
  open(3);
  pick_up(icons(stock_rows().at(0)).at(0));
  drop_on(fighter_rows().at(2));
  h.click_text("Начать бой");
  EXPECT_FALSE(w().has<ShowInventory>());
  EXPECT_TRUE(w().has<Combat::InCombat>());  // the camp tree started it in this frame
  EXPECT_EQ(w().get<Combat::CombatResults>().scenario, 0);
  EXPECT_EQ(*w().get<Population>().total, (std::vector<int32_t>{4, 6, 2}));
  EXPECT_EQ(*w().get<Population>().free, (std::vector<int32_t>{4, 6, 2}));

  const std::string saved = h.save_bytes();
  Save::load(w(), std::span(reinterpret_cast<const uint8_t*>(saved.data()), saved.size()));
  EXPECT_EQ(*w().get<Population>().total, (std::vector<int32_t>{4, 9, 2}));
  EXPECT_FALSE(w().has<Combat::InCombat>());
  ASSERT_TRUE(w().has<ShowInventory>());
  EXPECT_EQ(w().get<ShowInventory>(),
            (ShowInventory{.scenario = Combat::kHuntBattle, .hunters = 3, .level = 1}));
  h.frame();
  EXPECT_EQ(fighter_rows().size(), 3u);
  const auto all = fighters();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(carried(all[2]), (Stacks{{arrows, 10}}));
  EXPECT_EQ(icons(fighter_rows().at(2)).size(), 1u);
  EXPECT_TRUE(h.has_text("Начать бой"));
}

// The click that opens the screen lands on it too: none of its buttons takes it.
TEST_F(EquipmentScreenTest, TheClickThatOpensTheScreenDoesNothingOnIt) {
  struct Case {
    const char* button;
    double x, y;
  };
  for (const Case& c :
       {Case{"Начать бой", 386, 533}, Case{"Отмена", 607, 533}, Case{"v", 314, 470}}) {
    SCOPED_TRACE(c.button);
    SetUp();
    const ECS::Entity spear = wearable(9, 1);
    w().set(ShowInventory{.scenario = Combat::kHuntBattle, .hunters = 8, .level = 1});
    w().new_entity().add(JustShown{});
    h.click(c.x, c.y);
    const PanelCall& button = h.panel_of_text(c.button);
    EXPECT_TRUE(h.panel_at(c.x, c.y) == button);
    EXPECT_TRUE(w().has<ShowInventory>());
    EXPECT_EQ(fighters().size(), 8u);
    EXPECT_EQ(h.tiles_in(fighter_rows().at(0)).at(0).tile, 8);  // not scrolled
    EXPECT_EQ(store().get(spear), 1);
    h.frame();
    EXPECT_TRUE(h.has_text("Начать бой"));
  }
}

// Nothing to take along: the hunters leave in the opening frame, without the screen and
// without a save.
TEST_F(EquipmentScreenTest, NothingListedStartsTheBattleAtOnceUnsaved) {
  const ECS::Entity unwearable = w().new_entity().add(LootItem{.name = "камень"});
  store().add(unwearable, 5);
  const ECS::Entity locked = wearable(2, 4);
  locked.add(RequireResearch{.research = test::camp::add_research(w(), "Ремесло")});
  wearable(3, 0);
  const std::string before = h.save_bytes();
  open(2, 1, 1);
  EXPECT_FALSE(w().has<ShowInventory>());
  EXPECT_TRUE(w().has<Combat::InCombat>());
  EXPECT_EQ(w().get<Combat::CombatResults>().scenario, 1);
  EXPECT_EQ(*w().get<Population>().total, (std::vector<int32_t>{4, 7, 2}));
  EXPECT_EQ(h.save_bytes(), before);
  EXPECT_FALSE(h.has_text("Начать бой"));
}

// A scroll left from an earlier, larger opening comes back within what the new one lists:
// the stock list still shows its items (the screen opens), the two fighters both show.
TEST_F(EquipmentScreenTest, ScrollsLeftFromALargerOpeningComeBackWithinTheNewOne) {
  std::vector<ECS::Entity> kinds;
  for (int32_t i = 0; i < 12; ++i) kinds.push_back(wearable(i, 1));
  open(8);
  const std::string down = "v  v  v  v  v  v  v  v  ";
  h.frame();  // the list did not fit: its down button shows
  for (int i = 0; i < 3; ++i) {
    h.click_text(down);
    h.frame();
  }
  h.click_text("v");
  h.frame();
  h.click_text("v");
  h.frame();
  EXPECT_FALSE(h.has_text(down));
  EXPECT_EQ(h.tiles_in(stock_rows().at(0)).at(0).tile, 3);
  h.click_text("Отмена");
  for (std::size_t i = 2; i < kinds.size(); ++i) store().erase(kinds[i]);

  open(2);
  ASSERT_TRUE(w().has<ShowInventory>());
  EXPECT_EQ(stock_rows().size(), 2u);
  EXPECT_EQ(fighter_rows().size(), 2u);
  EXPECT_EQ(h.tiles_in(fighter_rows().at(0)).at(0).tile, 8);
  EXPECT_FALSE(h.has_text("^"));
}

}  // namespace

// The work windows' frame: its steps, the left list's scrolling and the stock list, through
// the real windows of the camp tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "screens/window_with_scroll.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"
#include "tests/screens/camp_world.hpp"
#include "tests/support/screen_harness.hpp"

namespace {

using namespace Management;
using Engine::PanelRect;
using test::repeated;

const std::string kUp = repeated("^  ", 15);
const std::string kDown = repeated("v  ", 15);

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override { h.new_game(); }
  void open(int32_t window) {
    h.world().set(CurWindow{.window = window});
    h.frame();
  }
  int32_t window() { return h.world().get<CurWindow>().window; }
  // The elders' window over research of the test's own, all complete: one row each.
  void complete_research_rows(int n) {
    test::camp::destroy_all<ResearchArea>(h.world());
    for (int i = 0; i < n; ++i) {
      test::camp::add_research(h.world(), "R" + std::to_string(i)).add(ResearchComplete{});
    }
  }
  // The rows shown, by their research's name.
  std::vector<std::string> rows() {
    std::vector<std::string> names;
    for (const auto& t : h.texts_starting("R")) names.push_back(t.text.substr(0, 2));
    return names;
  }

  test::ScreenHarness h;
};

TEST_F(FrameTest, LayoutOfTheFrameAndTheLeftList) {
  test::camp::set_population(h.world(), {10, 5, 3}, {10, 5, 3});
  complete_research_rows(5);
  open(kEldersWindow);
  const auto& back = h.panel_of_text("Назад");
  EXPECT_EQ(back.rect, (PanelRect{865, 89, 80, 75}));
  EXPECT_EQ(h.fill_of(back), Colour::kBlack);
  const auto& frame = h.panel_at(940, 570);
  EXPECT_EQ(frame.rect, (PanelRect{50, 84, 900, 500}));
  EXPECT_EQ(h.fill_of(frame), FrameColour::kFrame);
  const auto& list = h.panel_at(55, 300);
  EXPECT_EQ(list.rect, (PanelRect{50, 84, 466, 500}));
  EXPECT_EQ(h.fill_of(list), FrameColour::kList);
  // A spacer where the up button would be, then four rows 8 pixels apart, then the button.
  const auto rows = h.panels_sized(448, 98);
  ASSERT_EQ(rows.size(), 4u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].rect, (PanelRect{59, 128 + 106 * static_cast<float>(i), 448, 98})) << i;
    EXPECT_EQ(h.fill_of(rows[i]), FrameColour::kRow);
    EXPECT_EQ(h.outline_of(rows[i]), Colour::kWhite);
  }
  const auto& down = h.panel_of_text(kDown);
  EXPECT_EQ(down.rect, (PanelRect{59, 550, 448, 30}));
  EXPECT_EQ(h.fill_of(down), Colour::kWhite);
  EXPECT_EQ(h.text(kDown).font, font(kBlackFont).id);
  // The header at the top of the right half.
  EXPECT_EQ(h.text("Стариков: 3").x, 530);
  EXPECT_EQ(h.text("Стариков: 3").y, 108);
}

TEST_F(FrameTest, AWindowDrawsOnlyWhileItIsOpenAndTheGameIsNotWon) {
  complete_research_rows(1);
  open(kMenuWindow);
  EXPECT_FALSE(h.has_text("Назад"));
  open(kChildrenWindow);
  EXPECT_EQ(h.count_text("Назад"), 1);
  EXPECT_FALSE(h.has_text("R0 (ЗАВЕРШЕНО)"));
  open(kEldersWindow);
  EXPECT_TRUE(h.has_text("R0 (ЗАВЕРШЕНО)"));
  h.world().set(GameWon{});
  h.frame();
  EXPECT_FALSE(h.has_text("Назад"));
  EXPECT_EQ(window(), kEldersWindow);
}

TEST_F(FrameTest, TheBackButtonClosesTheWindowButNotInItsOpeningFrameNorUnderTheEquipment) {
  complete_research_rows(1);
  h.frame();
  // The elders' card lies under the back button: the click that opens the window does not
  // also close it.
  h.click(900, 120);
  EXPECT_EQ(window(), kEldersWindow);
  EXPECT_TRUE(h.has_text("Назад"));

  h.world().set(ShowInventory{});
  h.frame();
  h.click_text("Назад");
  EXPECT_EQ(window(), kEldersWindow);
  h.world().remove<ShowInventory>();
  h.frame();

  h.click_text("Назад");
  EXPECT_EQ(window(), kMenuWindow);
  EXPECT_FALSE(h.has_text("Стариков: 3"));  // the drawing ends with the click
  h.frame();
  EXPECT_FALSE(h.has_text("Назад"));
}

TEST_F(FrameTest, TheListScrollsOneRowAtATimeAndOpensAtTheTop) {
  complete_research_rows(4);
  open(kEldersWindow);
  EXPECT_EQ(rows(), (std::vector<std::string>{"R0", "R1", "R2", "R3"}));
  EXPECT_FALSE(h.has_text(kDown));
  EXPECT_FALSE(h.has_text(kUp));

  test::camp::add_research(h.world(), "R4").add(ResearchComplete{});
  h.frame();
  h.click_text(kDown);
  h.frame();
  EXPECT_EQ(rows(), (std::vector<std::string>{"R1", "R2", "R3", "R4"}));
  EXPECT_FALSE(h.has_text(kDown));
  EXPECT_EQ(h.panel_of_text(kUp).rect, (PanelRect{59, 90, 448, 30}));
  h.click_text(kUp);
  EXPECT_EQ(rows(), (std::vector<std::string>{"R0", "R1", "R2", "R3"}));  // up acts first
  h.frame();
  EXPECT_FALSE(h.has_text(kUp));

  // Closed and opened again, the list starts at the top.
  h.frame();
  h.click_text(kDown);
  h.frame();
  ASSERT_EQ(rows().front(), "R1");
  h.click_text("Назад");
  h.frame();
  h.click_text("Шаман");
  EXPECT_EQ(rows().front(), "R0");

  // Nor does a list button take clicks under the equipment screen.
  h.frame();
  h.world().set(ShowInventory{});
  h.frame();
  h.click_text(kDown);
  h.frame();
  EXPECT_EQ(rows().front(), "R0");
}

// --- the stock list, in the children's window ----------------------------------------------

class StockTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    test::camp::complete_research<ResearchFire>(h.world());
    h.world().set(LootStored{});
    open(kChildrenWindow);
  }
  // The item pictures in the stock list.
  std::vector<Engine::TileCall> icons() {
    std::vector<Engine::TileCall> out;
    for (const auto& t : h.last().tiles()) {
      if (t.sheet == 2 && t.x > 534) out.push_back(t);
    }
    return out;
  }
  // The counts on the icons, in the black font.
  std::vector<std::string> counts() {
    std::vector<std::string> out;
    for (const auto& t : h.last().texts()) {
      if (t.font == font(kBlackFont).id &&
          t.text.find_first_not_of("0123456789") == std::string::npos) {
        out.push_back(t.text);
      }
    }
    return out;
  }
};

TEST_F(StockTest, IconsSplitTheCountIntoStacksAndShrinkWithTheirNumber) {
  const struct {
    int32_t count, stack;
    std::size_t icons;
    float size;
    std::vector<std::string> counts;
    bool cut;
  } cases[] = {
      {25, 10, 3, 48, {"10", "10", "5"}, false},
      {30, 10, 3, 48, {"10", "10", "10"}, false},
      {1, 0, 1, 48, {}, false},
      {7, 0, 7, 48, {}, false},
      {8, 0, 8, 32, {}, false},
      {11, 0, 11, 32, {}, false},
      {12, 0, 12, 16, {}, false},
      {22, 0, 22, 16, {}, false},
      {23, 0, 21, 16, {}, true},
      {230, 10, 21, 16, std::vector<std::string>(21, "10"), true},
      {0, 0, 0, 48, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " in stacks of " + std::to_string(c.stack));
    h.world().set(LootStored{});
    test::camp::store(h.world(), test::camp::add_item(h.world(), "камень", 7, c.stack), c.count);
    h.frame();
    const auto shown = icons();
    ASSERT_EQ(shown.size(), c.icons);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].tile, 7);
      EXPECT_EQ(shown[i].scale_x, c.size / 48);
      EXPECT_EQ(shown[i].x, 534 + c.size * (static_cast<float>(i) + 0.5f));
      EXPECT_EQ(shown[i].y, 246 + c.size / 2);
    }
    EXPECT_EQ(counts(), c.counts);
    EXPECT_EQ(h.has_text("..."), c.cut);
  }
}

TEST_F(StockTest, ACountStandsAboveTheLeftEdgeOfItsIcon) {
  test::camp::store(h.world(), test::camp::add_item(h.world(), "палка", 1, 10), 12);
  h.frame();
  const auto& ten = h.text("10");
  EXPECT_EQ(ten.x, 534);
  EXPECT_EQ(ten.y, 246 - 6);
  EXPECT_EQ(h.text("2").x, 534 + 48);
}

TEST_F(StockTest, TheListScrollsByRowsAndKeepsItsPlaceAcrossOpenings) {
  for (int i = 0; i < 8; ++i) {
    test::camp::store(h.world(), test::camp::add_item(h.world(), "вещь", i), 1);
  }
  h.frame();
  // Six rows of 50 pixels fit the 309 of the panel; the seventh does not, and the button
  // shows from the next frame on.
  EXPECT_EQ(icons().size(), 6u);
  EXPECT_FALSE(h.has_text(kDown));
  h.frame();
  const auto& down = h.panel_of_text(kDown);
  EXPECT_EQ(down.rect, (PanelRect{534, 556, 360, 25}));
  EXPECT_FALSE(h.has_text(kUp));

  // A window opened in this frame, or the equipment screen, makes the buttons deaf.
  h.world().new_entity().add(JustShown{});
  h.click_text(kDown);
  h.world().set(ShowInventory{});
  h.click_text(kDown);
  h.world().remove<ShowInventory>();
  h.frame();
  EXPECT_EQ(icons().front().tile, 0);

  h.click_text(kDown);
  h.frame();
  EXPECT_EQ(icons().front().tile, 1);
  EXPECT_EQ(icons().size(), 6u);  // rows 1 to 6 fit: the seventh is still cut
  EXPECT_EQ(h.panel_of_text(kUp).rect, (PanelRect{534, 216, 360, 25}));

  h.click_text("Назад");
  h.frame();
  h.click_text("Костер (не горит)");
  h.frame();
  EXPECT_EQ(icons().front().tile, 1);
  h.click_text(kUp);
  h.frame();
  EXPECT_EQ(icons().front().tile, 0);
  EXPECT_FALSE(h.has_text(kUp));
}

TEST_F(StockTest, TheItemUnderTheMouseIsDescribedWhileNoButtonIsDown) {
  ECS::Entity stone = test::camp::add_item(h.world(), "камень", 3);
  stone.get_ptr<LootItem>()->description = "Просто камень";
  test::camp::store(h.world(), stone, 2);
  h.frame();
  h.hover(534 + 24, 246 + 24);
  EXPECT_TRUE(h.has_text("Просто камень"));
  h.mouse_down(534 + 24, 246 + 24);
  EXPECT_FALSE(h.has_text("Просто камень"));
  h.frame();  // held
  EXPECT_FALSE(h.has_text("Просто камень"));
  h.mouse_up();
  EXPECT_TRUE(h.has_text("Просто камень"));
  h.hover(534 + 24, 246 + 60);
  EXPECT_FALSE(h.has_text("Просто камень"));
}

}  // namespace

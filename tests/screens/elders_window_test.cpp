/*
 * Drives the elders' window through a screen harness and checks both what a frame draws and what a
 * click does to the world. A test first fills the world with its own research, crews and elder
 * counts, then calls open(), which draws the first frame. Clicks run a frame of their own, so the
 * world and the drawn texts can be read straight after them, but a change made directly in the
 * world shows only after another h.frame(). The drawn output is found again by text, size or
 * position, so the helpers depend on the window's layout.
 */
#include "screens/elders_window.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "screens/window_with_scroll.hpp"
#include "shell/event_log.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"
#include "tests/screens/camp_world.hpp"
#include "tests/support/screen_harness.hpp"

namespace {

using namespace Management;
using ECS::Entity;
using Engine::PanelRect;

// The elders' window over research of the test's own.
class EldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.new_game();
    // The new game's own research and recipes would add rows and "Откроет" lines, so they go
    // before a test makes its own. Exact row lists and counts rely on this.
    test::camp::destroy_all<ResearchArea>(w());
    test::camp::destroy_all<Recipe>(w());
    test::camp::destroy_all<FireRecipe>(w());
  }
  ECS::World& w() { return h.world(); }
  void open() {
    w().set(CurWindow{.window = kEldersWindow});
    h.frame();
  }
  Entity research(const std::string& name, int32_t cost = 10, ECS::EntityList required = {},
                  std::string description = "") {
    return test::camp::add_research(w(), name, cost, std::move(required), std::move(description));
  }
  static void progress(Entity r, int32_t p) { r.get_ptr<ResearchProgress>()->progress = p; }
  static void workers(Entity r, int32_t n) { r.get_ptr<ResearchWorkers>()->workers = n; }
  // Only the last group differs between the two lists, total first and free second; the 10 and 5
  // stay the same, so a test's numbers come from the elders alone.
  void elders(int32_t total, int32_t free) {
    test::camp::set_population(w(), {10, 5, total}, {10, 5, free});
  }
  void research_speed(int32_t speed, int32_t max_team) {
    w().set(GlobalResearchMultiplier{.speed = speed, .max_team = max_team});
  }
  int32_t free_elders() { return (*w().get<Population>().free)[kElders]; }
  // The row panel of the research named `name`: the row that holds its name.
  Engine::PanelCall row_of(const std::string& name) {
    // Rows are recognised by their size, 448 by 98; a change to the row's size in the window must
    // be made here too.
    for (const auto& row : h.panels_sized(448, 98)) {
      for (const auto& t : h.texts_in(row)) {
        // The whole text must match: "Огонь" must not find the row of "Огонь и готово". A done row
        // carries the suffix, so both forms are tried.
        if (t.text == name || t.text == name + " (ЗАВЕРШЕНО)") return row;
      }
    }
    throw std::runtime_error("no row of " + name);
  }
  // The texts of the description panel, top to bottom: those after the header's last line,
  // up to the list on the left.
  std::vector<std::string> description() {
    std::vector<std::string> out;
    bool after_header = false;
    for (const auto& t : h.last().texts()) {
      // Relies on the draw order: header, description, list. The flag is set after the push, so
      // the header line itself is left out, and the first text left of the panel's edge at 534
      // ends the description.
      if (after_header && t.x < 534) break;
      if (after_header) out.push_back(t.text);
      after_header = after_header || t.text.starts_with("Максимальная команда: ");
    }
    return out;
  }
  // The rows' research names, top to bottom.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (const auto& t : h.last().texts()) {
      // A name is told from the row's other texts by its x alone.
      if (t.x == 67) out.push_back(t.text);
    }
    return out;
  }

  test::ScreenHarness h;
};

TEST_F(EldersTest, HeaderShowsTheEldersAndTheResearchSpeed) {
  elders(4, 2);
  research_speed(3, 12);
  open();
  const struct {
    const char* text;
    float y;
  } lines[] = {{"Стариков: 4", 108},
               {"Свободно: 2", 128},
               {"Скорость исследований: x3", 148},
               {"Максимальная команда: 12", 168}};
  for (const auto& l : lines) {
    EXPECT_EQ(h.text(l.text).x, 530) << l.text;
    EXPECT_EQ(h.text(l.text).y, l.y) << l.text;
  }
  const auto& panel = h.panel_at(540, 540);
  EXPECT_EQ(panel.rect, (PanelRect{534, 239, 360, 309}));
  EXPECT_EQ(h.fill_of(panel), Colour::kBlack);
}

TEST_F(EldersTest, TheListHoldsWhatMayBeStartedUnderWayFirstThenNewThenDone) {
  const Entity a = research("А"), b = research("Б"), c = research("В"), d = research("Г");
  const Entity e = research("Д");
  research("Закрытая", 10, {a, d});  // its prerequisites are not complete
  // It has no prerequisites, so the lock alone must keep it off the list.
  research("Запертая").add(ResearchLocked{});
  b.add(ResearchComplete{});
  progress(c, 5);
  progress(e, 1);
  open();
  // Only four rows are drawn at once, so the done Б, fifth in order, appears after one scroll
  // step, which pushes В out at the top.
  EXPECT_EQ(rows(), (std::vector<std::string>{"В", "Д", "А", "Г"}));
  std::string down;
  for (int i = 0; i < 15; ++i) down += "v  ";
  h.click_text(down);
  h.frame();
  EXPECT_EQ(rows(), (std::vector<std::string>{"Д", "А", "Г", "Б (ЗАВЕРШЕНО)"}));
  EXPECT_EQ(h.text("Б (ЗАВЕРШЕНО)").y, h.text("Г").y + 106 + 12);  // a done row is lower
}

TEST_F(EldersTest, ProgressLinesAndTheBoundOfTheCrew) {
  research_speed(2, 10);
  elders(9, 5);
  // Four cases: А can take more elders, Б lacks 1 point and its one elder yields 2, В already has
  // the full team of 10, and Г has not begun and shows no crew.
  const Entity a = research("А", 100), b = research("Б", 100), c = research("В", 100);
  research("Г", 100);
  progress(a, 20);
  workers(a, 3);
  progress(b, 99);
  workers(b, 1);
  workers(c, 10);
  open();
  EXPECT_TRUE(h.has_text("прогресс 20/100 , исследует 3"));
  EXPECT_TRUE(h.has_text("прогресс 99/100 , исследует 1"));
  EXPECT_TRUE(h.has_text("прогресс 0/100 , исследует 10"));
  const auto& line = h.text("прогресс 20/100 , исследует 3");
  const auto& row = row_of("А");
  EXPECT_EQ(line.x, row.rect.x + 38);
  EXPECT_EQ(line.y, row.rect.y + 24);
  EXPECT_EQ(h.text("А").y, row.rect.y + 4);
  EXPECT_TRUE(h.has_text("прогресс 0/100 "));
  // Б needs no more elders this year, В has the largest crew.
  EXPECT_EQ(h.count_text("Отправить"), 2);
  EXPECT_EQ(h.panel_of_text("Отправить", 0).rect,
            (PanelRect{row.rect.x + 296, row.rect.y + 53, 136, 38}));
  // need = 80 / 2 - 3 = 37; the bound is the five free elders.
  for (int i = 0; i < 7; ++i) {
    // Seven clicks are two more than the free elders, so a number that was not held at the bound
    // would read 7.
    h.click_text("+");
    h.frame();
  }
  EXPECT_TRUE(h.has_text("5"));
  h.click_text("Отправить");
  EXPECT_EQ(free_elders(), 0);
  // The sent elders join the crew already there: 3 + 5 = 8.
  EXPECT_EQ(a.get<ResearchWorkers>().workers, 8);
  h.frame();
  EXPECT_FALSE(h.has_text("+"));  // no free elders, no spinner
}

// The number set in the spinner may be out of date when the button is pressed, so the send is
// limited again by the need of that frame: 10 - 8 = 2 of the 5 go, and 9 - 2 = 7 stay free.
TEST_F(EldersTest, ASendNeverExceedsWhatTheResearchStillNeedsInThisFrame) {
  elders(9, 9);
  const Entity a = research("А", 10);
  open();
  for (int i = 0; i < 5; ++i) {
    h.click_text("+");
    h.frame();
  }
  ASSERT_TRUE(h.has_text("5"));
  progress(a, 8);  // two elders finish it now
  h.frame();
  EXPECT_TRUE(h.has_text("5"));  // the number stays as set
  h.click_text("Отправить");
  EXPECT_EQ(a.get<ResearchWorkers>().workers, 2);
  EXPECT_EQ(free_elders(), 7);
}

TEST_F(EldersTest, SendingNothingClearsTheNumbersAndEndsTheFrame) {
  elders(9, 9);
  research("А");
  research("Б");
  open();
  // Index 1 is the spinner of Б; А keeps 0, so the send below is an empty one.
  h.click_text("+", 1);
  h.frame();
  h.click_text("Отправить", 0);
  // Drawing stopped after the row whose button was pressed, so Б is missing from this one frame.
  EXPECT_EQ(rows(), (std::vector<std::string>{"А"}));
  h.frame();
  // Б stood at 1; two zeros show that its number was cleared as well, not just that of А.
  EXPECT_EQ(h.count_text("0"), 2);
  EXPECT_EQ(free_elders(), 9);
}

TEST_F(EldersTest, TheSelectedResearchIsDescribedWithWhatItWillOpen) {
  const Entity fire = research("Огонь", 10, {},
                               "Позволяет разводить костер и греться у огня долгими зимними "
                               "ночами");
  const Entity done = research("Готово");
  done.add(ResearchComplete{});
  const Entity pending = research("Ждет");
  research("После огня", 10, {fire});
  // Counted, since Огонь is its only prerequisite still open; together with "После огня" that
  // makes the 2 expected below.
  research("Огонь и готово", 10, {done, fire});
  research("Огонь и ждет", 10, {pending, fire});  // the other is not complete
  research("Запертая", 10, {fire}).add(ResearchLocked{});
  w().new_entity().add(
      Recipe{.name = "Рецепт", .research = ECS::Shared(ECS::EntityList{fire, done})});
  w().new_entity().add(Recipe{.name = "Не тот", .research = ECS::Shared(ECS::EntityList{pending})});
  // Made after the ordinary recipe, yet expected above it in the description.
  w().new_entity().add(FireRecipe{.name = "Костер", .research = fire});
  open();
  EXPECT_TRUE(description().empty());

  h.click_text("Огонь");
  EXPECT_TRUE(description().empty());  // from the next frame on
  EXPECT_EQ(h.fill_of(row_of("Огонь")), FrameColour::kRow);
  h.frame();
  EXPECT_EQ(h.fill_of(row_of("Огонь")), Colour::kGreen);
  EXPECT_EQ(h.outline_of(row_of("Огонь")), Colour::kWhite);
  EXPECT_EQ(h.fill_of(row_of("Ждет")), FrameColour::kRow);
  const std::vector<std::string> lines =
      wrap_text("Позволяет разводить костер и греться у огня долгими зимними ночами",
                font(kDefaultFont).id, 280);
  // The positions below hold only for three lines of text, so another wrap stops the test here.
  ASSERT_EQ(lines.size(), 3u);
  std::vector<std::string> expected = {"Огонь"};
  expected.insert(expected.end(), lines.begin(), lines.end());
  expected.insert(expected.end(),
                  {"Откроет исследований: 2", "Откроет рецепты: ", "  * Костер", "  * Рецепт"});
  EXPECT_EQ(description(), expected);
  // The name centred at the top, the lines under it, the lists ten pixels further down.
  EXPECT_EQ(h.panel_of_text("Огонь", 0).rect, (PanelRect{534, 239, 360, 30}));
  EXPECT_EQ(h.panel_of_text(lines[0]).rect, (PanelRect{539, 269, 360, 25}));
  // The text starts at 269 and takes 3 * 25 = 75, and the gap of 10 gives 354. Lines of the lists
  // are 35 apart, as 424 and 459 show.
  EXPECT_EQ(h.panel_of_text("Откроет исследований: 2").rect, (PanelRect{539, 354, 360, 25}));
  EXPECT_EQ(h.panel_of_text("  * Костер").rect, (PanelRect{539, 424, 360, 25}));
  EXPECT_EQ(h.panel_of_text("  * Рецепт").rect, (PanelRect{539, 459, 360, 25}));

  // A done research shows only its name and text.
  h.click_text("Готово (ЗАВЕРШЕНО)");
  h.frame();
  EXPECT_EQ(description(), (std::vector<std::string>{"Готово", ""}));  // its text is empty

  // Research that has gone (a new game) is no longer described.
  h.click_text("Ждет");
  h.frame();
  // The window still has this entity selected when it is destroyed, so the next frame must cope
  // with a selection that no longer exists.
  pending.destroy();
  h.frame();
  EXPECT_TRUE(description().empty());
}

// The button lies inside its row, so one click reaches both. The number is still 0, which ends the
// frame early, and the selection must survive that.
TEST_F(EldersTest, AClickOnTheSendButtonAlsoSelectsTheRow) {
  elders(9, 9);
  research("А");
  research("Б", 10, {}, "Второе");
  open();
  h.click_text("Отправить", 1);
  h.frame();
  EXPECT_EQ(description(), (std::vector<std::string>{"Б", "Второе"}));
}

}  // namespace

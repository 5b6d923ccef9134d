/*
 * Draws whole game frames with GameWon set in the world and reads the victory screen from the
 * recorded texts and panels. The closing text depends on the completed evil research and the last
 * lines on the statistics table, so the cases fill these before the frame. The remaining cases
 * cover the camp menu underneath and a battle in progress.
 */
#include "screens/victory_screen.hpp"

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

// Ends with the opening bracket, so a case appends the values and the closing one.
const std::string kClosingStart =
    "Благодаря вашим невероятным усилиям и помощи духов, вы смогли победить пришельцев и "
    "захватить Юфу. Всё племя погрузилось туда и вы отправились в полёт. С этим невероятным "
    "устройством, вы без проблем захватите все остальные племена и принесете им свои ценности (";

class VictoryTest : public ::testing::Test {
 protected:
  void SetUp() override { h.new_game(); }
  ECS::Entity evil(const std::string& name, bool done) {
    ECS::Entity r = test::camp::add_research(h.world(), name).add(ResearchEvil{});
    if (done) r.add(ResearchComplete{});
    return r;
  }
  // The texts drawn after the title and before the statistics, joined with blanks.
  static std::string closing_text(const Engine::FrameRecord& frame) {
    // The flag is updated after the append, which keeps the title itself out. Joining with blanks
    // undoes the wrapping: the title, "a b", "c" and then the dashes give "a b c".
    std::string text;
    bool after_title = false;
    for (const auto& t : frame.texts()) {
      if (t.text.starts_with("---")) break;
      if (after_title) text += (text.empty() ? "" : " ") + t.text;
      after_title = after_title || t.text == "ПОБЕДА!";
    }
    return text;
  }

  test::ScreenHarness h;
};

TEST_F(VictoryTest, NothingWithoutTheWin) {
  h.frame();
  EXPECT_FALSE(h.has_text("ПОБЕДА!"));
}

TEST_F(VictoryTest, TheValuesAreTheCompleteEvilResearchInPoolOrder) {
  const struct {
    std::vector<std::pair<std::string, bool>> evil;  // name, complete
    std::string values;
  } cases[] = {
      {{}, "()"},
      {{{"Жертвы", false}}, "()"},
      {{{"Жертвы", true}, {"Яд", false}, {"Каннибализм", true}}, "(Жертвы, Каннибализм)"},
  };
  for (const auto& c : cases) {
    // A harness for each case, or the research and the win of one would carry over into the next.
    test::ScreenHarness fresh;
    fresh.new_game();
    for (const auto& [name, done] : c.evil) {
      ECS::Entity r = test::camp::add_research(fresh.world(), name).add(ResearchEvil{});
      if (done) r.add(ResearchComplete{});
    }
    // Complete but not evil, so its name must stay out of the brackets.
    test::camp::add_research(fresh.world(), "Не зло").add(ResearchComplete{});
    fresh.world().set(GameWon{});
    fresh.frame();
    // The last character, the opening bracket, is cut because the expected values bring their own.
    EXPECT_EQ(closing_text(fresh.last()),
              kClosingStart.substr(0, kClosingStart.size() - 1) + c.values);
  }
}

TEST_F(VictoryTest, FrameTitleWrappedTextAndStatisticsStackDownwards) {
  evil("Жертвы", true);
  // The six numbers all differ, so a line that shows the wrong statistic fails.
  StatisticTable& s = *h.world().get<Statistics>().values;
  s.set(StatisticKind::years, 12);
  s.set(StatisticKind::died, 7);
  s.set(StatisticKind::taken, 3);
  s.set(StatisticKind::raids, 4);
  s.set(StatisticKind::raids_won, 2);
  s.set(StatisticKind::attacks, 5);
  h.world().set(GameWon{});
  h.frame();

  const auto& frame = h.panel_of_text("ПОБЕДА!");
  EXPECT_EQ(frame.rect, (Engine::PanelRect{162, 50, 800, 100}));  // the title row
  // Left of the text rows, which start at 167, and below the title row, so the point meets the
  // window's own panel.
  const auto& window = h.panel_at(163, 540);
  EXPECT_EQ(window.rect, (Engine::PanelRect{162, 50, 800, 500}));
  const auto rects = h.rects_of(window);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_TRUE(rects[0].filled);
  EXPECT_EQ(rects[0].colours[0], Colour::kBlack);
  EXPECT_FALSE(rects[1].filled);
  EXPECT_EQ(rects[1].colours[0], Colour::kGreen);
  EXPECT_EQ(h.text("ПОБЕДА!").font, font(kBigFont).id);

  // Wrapped with the screen's font and width, so the expected rows follow the font's measurements
  // instead of fixed breaks.
  const std::vector<std::string> lines =
      wrap_text(kClosingStart + "Жертвы)", font(kDefaultFont).id, 800);
  ASSERT_GE(lines.size(), 2u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(h.panel_of_text(lines[k]).rect,
              (Engine::PanelRect{167, static_cast<float>(150 + 25 * k), 800, 25}))
        << k;
  }
  const std::vector<std::string> stats = {
      "------------------------",
      "Статистика: ",
      "Лет прошло: 12",
      "Людей погибло: 7",
      "Людей забрано ландерами: 3",
      "Пришельцы нападали на вас 5 раз",
      "Вы нападали на них 4 раз (2 раз успешно)",
  };
  // The statistics start right under the closing text: after 4 wrapped lines the first is at 250
  // and the seventh at 400.
  const float top = 150 + 25 * static_cast<float>(lines.size());
  for (std::size_t i = 0; i < stats.size(); ++i) {
    const auto& t = h.text(stats[i]);
    EXPECT_EQ(t.x, 167) << stats[i];
    EXPECT_EQ(h.panel_of_text(stats[i]).rect,
              (Engine::PanelRect{167, top + 25 * static_cast<float>(i), 800, 25}))
        << stats[i];
  }
  // Drawn last, over the log.
  EXPECT_EQ(h.last().texts().back().text, stats.back());
}

TEST_F(VictoryTest, TheMenuStillTakesClicksButItsWindowsStayEmpty) {
  h.world().set(GameWon{});
  h.frame();
  h.click(220, 50);  // the children's card, above the victory window
  EXPECT_EQ(h.world().get<CurWindow>().window, kChildrenWindow);
  // An open work window draws this button, so its absence shows that the children's window drew
  // nothing.
  EXPECT_FALSE(h.has_text("Назад"));
  EXPECT_TRUE(h.has_text("ПОБЕДА!"));
}

TEST_F(VictoryTest, DrawnInABattleToo) {
  // A battle under way and going on: the map and the results that every battle start
  // sets, one of the tribe and one enemy left.
  h.world().set(Combat::MapData::blank(4));
  h.world().set(Combat::CombatResults{});
  h.world().new_entity().add(Combat::Unit{.x = 0, .y = 0}).add(Combat::Warrior{});
  h.world().new_entity().add(Combat::Unit{.x = 3, .y = 3}).add(Combat::Enemy{});
  h.world().set(Combat::InCombat{});
  h.world().set(GameWon{});
  h.frame();
  // Had the battle ended during the frame, the title would prove nothing about drawing in one.
  EXPECT_TRUE(h.world().has<Combat::InCombat>());
  EXPECT_TRUE(h.has_text("ПОБЕДА!"));
}

}  // namespace

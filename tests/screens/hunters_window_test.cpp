#include "screens/hunters_window.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "screens/window_with_scroll.hpp"
#include "shell/gui_panels.hpp"
#include "tests/screens/camp_world.hpp"
#include "tests/support/screen_harness.hpp"

namespace {

using namespace Management;
using Engine::PanelCall;

const std::string kDownArrows = [] {
  std::string s;
  for (int i = 0; i < 15; ++i) s += "v  ";
  return s;
}();

class HuntersWindowTest : public ::testing::Test {
 protected:
  // The window keeps the numbers of its rows for the whole run, so a case that must start
  // from zeros starts a run of its own.
  void SetUp() override {
    harness.reset();
    harness = std::make_unique<test::ScreenHarness>();
    h().new_game();
    test::camp::set_population(w(), {4, 9, 2}, {4, 7, 2});
    // Something to take along, so that sending opens the equipment screen.
    spear = w().new_entity().add(LootItem{.name = "Копье"}).add(Wearable{});
    w().get<LootStored>().stored->add(spear, 1);
    w().set(CurWindow{.window = kHuntersWindow});
    h().frame();
  }
  ECS::World& w() { return h().world(); }

  // The battles on offer replaced by the test's own, in order.
  void offer(const std::vector<Combat::ScenarioRecord>& records) {
    for (const ECS::Entity e : w().pool<Combat::ScenarioRecord>().entities()) e.destroy();
    for (const Combat::ScenarioRecord& r : records) w().new_entity().add(r);
    h().frame();
  }
  static Combat::ScenarioRecord hunt(std::string name, int32_t min, int32_t max,
                                     bool exclusive = false) {
    return {std::move(name), 0, 2, min, max, exclusive, std::nullopt};
  }

  // The rows of the list shown in the last frame, top down.
  std::vector<PanelCall> rows() { return h().panels_sized(448, 98); }
  // The row whose title is `name`.
  PanelCall row(std::string_view name) { return h().panel_of_text(name); }
  // The texts the window drew in a row, in order: those after its back button, so that the
  // camp menu underneath does not count.
  std::vector<Engine::TextCall> window_texts(const PanelCall& r) {
    const auto all = h().last().texts();
    const auto back = std::find_if(all.begin(), all.end(),
                                   [](const Engine::TextCall& t) { return t.text == "Назад"; });
    std::vector<Engine::TextCall> out;
    for (auto it = back; it != all.end(); ++it) {
      if (it->x >= r.rect.x && it->x + it->w <= r.rect.x + r.rect.w && it->y >= r.rect.y &&
          it->y + it->h <= r.rect.y + r.rect.h) {
        out.push_back(*it);
      }
    }
    return out;
  }
  std::vector<std::string> texts(const PanelCall& r) {
    std::vector<std::string> out;
    for (const auto& t : window_texts(r)) out.push_back(t.text);
    return out;
  }
  // A click on a text drawn in the row.
  void click_in(std::string_view name, std::string_view text) {
    for (const auto& t : window_texts(row(name))) {
      if (t.text == text) return h().click(t.x + t.w / 2.0, t.y + t.h / 2.0);
    }
    FAIL() << "no " << text << " in the row " << name;
  }
  // The spinner's "+" pressed n times.
  void raise(std::string_view name, int n) {
    for (int i = 0; i < n; ++i) {
      click_in(name, "+");
      h().frame();
    }
  }
  // The number the row's spinner shows.
  std::string number(std::string_view name) { return texts(row(name)).at(2); }
  const PanelCall& send_button(std::string_view name) {
    for (const auto& t : window_texts(row(name))) {
      if (t.text == "Отправить") return h().panel_at(t.x + t.w / 2.0, t.y + t.h / 2.0);
    }
    throw std::runtime_error("no send button");
  }

  // Whether the last frame described an item: the tooltip draws above every screen.
  bool described() {
    const auto all = h().last().texts();
    return std::any_of(all.begin(), all.end(), [](const auto& t) { return t.layer == 102; });
  }

  test::ScreenHarness& h() { return *harness; }
  ECS::Entity spear;
  std::unique_ptr<test::ScreenHarness> harness;
};

// The five battles of a new game: the three hunts, then the two attacks on the aliens, locked
// until their research is complete.
TEST_F(HuntersWindowTest, NewGameOffersTheHuntsAndLocksTheAlienBattles) {
  EXPECT_TRUE(h().has_text("Охотников: 9"));
  EXPECT_TRUE(h().has_text("Свободно: 7"));
  EXPECT_TRUE(h().has_text("Вооружение:"));
  const auto& table = *w().get<ResearchTable>().entries;
  const std::string skywatch = table.at(ResearchKey::skywatch).get<ResearchArea>().name;
  const std::string wiman = table.at(ResearchKey::wiman).get<ResearchArea>().name;
  const auto shown = rows();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(texts(shown[0]),
            (std::vector<std::string>{"Охота на зверей (маленькая стая, 1-2 зверя)", "-", "0", "+",
                                      "Отправить"}));
  EXPECT_EQ(texts(shown[1]).at(0), "Охота на зверей (средняя стая, 3-6 зверей)");
  EXPECT_EQ(texts(shown[2]).at(0), "Охота на зверей (большая стая, 7-12 зверей)");
  // The locked row: grey, its research named across it, nothing else.
  EXPECT_EQ(texts(shown[3]), (std::vector<std::string>{"Сначала исследуйте " + skywatch}));
  EXPECT_EQ(h().fill_of(shown[3]), Colour::kGrey);
  EXPECT_EQ(h().text("Сначала исследуйте " + skywatch).font, font(kBlackFont).id);
  // The stock list's down button has the same arrows and comes first.
  ASSERT_TRUE(h().has_text(kDownArrows));
  h().click_text(kDownArrows, h().count_text(kDownArrows) - 1);
  h().frame();
  EXPECT_EQ(texts(rows().back()), (std::vector<std::string>{"Сначала исследуйте " + wiman}));
  EXPECT_FALSE(h().has_text(kDownArrows));

  table.at(ResearchKey::skywatch).add(ResearchComplete{});
  h().frame();
  EXPECT_EQ(texts(rows()[2]).at(0), "Нападение на экспедицию пришельцев");
  EXPECT_EQ(h().fill_of(rows()[2]), FrameColour::kRow);
}

TEST_F(HuntersWindowTest, LayoutOfARow) {
  const PanelCall first = rows().at(0);
  const auto& send = send_button("Охота на зверей (маленькая стая, 1-2 зверя)");
  EXPECT_EQ(send.rect.x - first.rect.x, 296);
  EXPECT_EQ(send.rect.y - first.rect.y, 53);
  EXPECT_EQ(send.rect.w, 136);
  EXPECT_EQ(send.rect.h, 38);
  const auto& minus = h().panel_of_text("-");
  EXPECT_EQ(minus.rect.x - first.rect.x, 136);
  EXPECT_EQ(minus.rect.y - first.rect.y, 53);
  const auto& name = h().text("Охота на зверей (маленькая стая, 1-2 зверя)");
  EXPECT_EQ(name.x - first.rect.x, 8);
  EXPECT_EQ(name.y - first.rect.y, 16);
}

// The send button is live, and filled, only for a number within the battle's range and the
// free hunters; the spinner stops at the smaller of the two ends.
TEST_F(HuntersWindowTest, SendButtonFollowsTheRangeAndTheFreeHunters) {
  struct Case {
    const char* what;
    Combat::ScenarioRecord record;
    int32_t free;
    int presses;
    std::string shown;  // the spinner's number after the presses
    bool enabled;
  };
  const std::vector<Case> cases = {
      {"below the least", hunt("A", 2, 5), 7, 1, "1", false},
      {"the least", hunt("A", 2, 5), 7, 2, "2", true},
      {"exclusive most", hunt("A", 2, 5, true), 7, 9, "4", true},
      {"fewer free than the most", hunt("A", 2, 5, true), 3, 9, "3", true},
      {"nobody free", hunt("A", 2, 5), 0, 3, "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    test::camp::set_population(w(), {4, 9, 2}, {4, c.free, 2});
    offer({c.record});
    raise("A", c.presses);
    EXPECT_EQ(number("A"), c.shown);
    const PanelCall send = send_button("A");
    if (c.enabled) {
      EXPECT_EQ(h().fill_of(send), Colour::kBlack);
    } else {
      EXPECT_FALSE(h().fill_of(send).has_value());
      EXPECT_EQ(h().outline_of(send), Colour::kBlack);
    }
    h().click_panel(send);
    EXPECT_EQ(w().has<ShowInventory>(), c.enabled);
    if (c.enabled) {
      EXPECT_EQ(w().get<ShowInventory>(),
                (ShowInventory{
                    .scenario = Combat::kHuntBattle, .hunters = std::stoi(c.shown), .level = 2}));
      // The equipment screen opened in the same frame, with a fighter per hunter sent.
      EXPECT_EQ(w().pool<Combat::Equip>().count(), std::stoi(c.shown));
      EXPECT_TRUE(h().has_text("Начать бой"));
    }
  }
}

// Sending clears the number of every row; sending none (a battle that takes none) only
// clears them, and the rows below are not drawn in that frame.
TEST_F(HuntersWindowTest, SendingClearsEveryRowsNumber) {
  offer({hunt("A", 1, 5), hunt("B", 0, 5), hunt("C", 1, 5)});
  raise("A", 2);
  raise("C", 3);
  click_in("B", "Отправить");
  EXPECT_FALSE(w().has<ShowInventory>());
  EXPECT_FALSE(h().has_text("C"));  // the frame ended at row B
  h().frame();
  EXPECT_EQ(number("A"), "0");
  EXPECT_EQ(number("C"), "0");

  raise("A", 2);
  raise("C", 1);
  click_in("C", "Отправить");
  ASSERT_TRUE(w().has<ShowInventory>());
  EXPECT_EQ(w().get<ShowInventory>().hunters, 1);
  w().remove<ShowInventory>();
  for (const ECS::Entity e : w().pool<Combat::Equip>().entities()) e.destroy();
  h().frame();
  EXPECT_EQ(number("A"), "0");
  EXPECT_EQ(number("C"), "0");
}

// Under the equipment screen the window shows no spinner and takes no click.
TEST_F(HuntersWindowTest, UnderTheEquipmentScreenTheWindowIsDeaf) {
  offer({hunt("A", 1, 5)});
  raise("A", 2);
  const PanelCall send = send_button("A");
  // Six spears: the last icon of the stock row lies right of the equipment screen.
  w().get<LootStored>().stored->add(spear, 5);
  h().hover(798, 270);
  EXPECT_TRUE(described());
  w().set(ShowInventory{.scenario = Combat::kHuntBattle, .hunters = 1, .level = 2});
  h().frame();
  EXPECT_FALSE(described());
  EXPECT_EQ(texts(row("A")), (std::vector<std::string>{"A", "Отправить"}));
  h().click_panel(send);
  EXPECT_EQ(w().get<ShowInventory>().hunters, 1);
  EXPECT_EQ(w().pool<Combat::Equip>().count(), 0);
  h().click_text("Назад");
  EXPECT_EQ(w().get<CurWindow>().window, kHuntersWindow);
  w().remove<ShowInventory>();
  h().frame();
  EXPECT_EQ(number("A"), "2");
}

}  // namespace

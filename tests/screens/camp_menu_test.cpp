#include "screens/camp_menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "save/world_file.hpp"
#include "screens/window_with_scroll.hpp"
#include "shell/constants.hpp"
#include "shell/gui_panels.hpp"
#include "tests/screens/camp_world.hpp"
#include "tests/support/screen_harness.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using namespace Management;
using test::camp::set_free_food;
using test::camp::set_population;

constexpr uint32_t kBlack = Colour::kBlack, kWhite = Colour::kWhite, kRed = Colour::kRed,
                   kGreen = Colour::kGreen, kGrey = Colour::kGrey;

class CampMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { h.new_game(); }
  void set_window(int32_t window) { h.world().set(CurWindow{.window = window}); }
  int32_t window() { return h.world().get<CurWindow>().window; }
  // Room on the gathering row: the loose food below the limit.
  void make_room(int32_t room) { set_free_food(h.world(), constants().free_food_limit - room); }
  void with_constants(const std::function<void(GameConstants&)>& change) {
    GameConstants c = constants();
    change(c);
    set_constants(c);
  }

  test::ScreenHarness h;
};

// The first panel shows the food picture, the second the food and what the tribe eats.
TEST_F(CampMenuTest, FoodIndicatorColourFollowsFoodAgainstNeed) {
  const struct {
    std::vector<int32_t> people;
    int32_t food;
    uint32_t colour;
    const char* text;
  } cases[] = {
      {{10, 2, 3}, 17, kGreen, "17/17"},  // equal: enough; hunters count twice
      {{10, 2, 3}, 16, kRed, "16/17"},   {{10, 2, 3}, 18, kGreen, "18/17"},
      {{10, 2, 3}, 0, kBlack, "0/17"},   {{0, 0, 0}, 0, kBlack, "0/0"},  // nothing: black
      {{0, 0, 0}, 1, kGreen, "1/0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    set_population(h.world(), c.people, c.people);
    set_free_food(h.world(), c.food);
    h.frame();
    const auto& count = h.panel_of_text(c.text);
    EXPECT_EQ(h.fill_of(count), c.colour);
    const auto& icon = h.panel_at(count.rect.x + 1, count.rect.y - 1);
    EXPECT_EQ(h.fill_of(icon), c.colour);
    EXPECT_EQ(test::camp::unlayered(h.sprites_in(icon)),
              (std::vector<Engine::SpriteCall>{{0, 0, 45, 25, 0.1953125f, 0.1953125f, 0, kWhite}}));
  }
}

TEST_F(CampMenuTest, LayoutOfTheMenu) {
  with_constants([](GameConstants& c) { c.free_food_limit = 20; });
  set_population(h.world(), {4, 3, 2}, {4, 1, 2});
  make_room(5);
  h.frame();
  const auto rect = [&](const char* text) { return h.panel_of_text(text).rect; };
  EXPECT_EQ(rect("15/12"), (Engine::PanelRect{0, 50, 90, 50}));
  EXPECT_EQ(rect("Дети"), (Engine::PanelRect{100, 30, 240, 470}));
  EXPECT_EQ(rect("Вождь"), (Engine::PanelRect{420, 30, 240, 470}));
  EXPECT_EQ(rect("Шаман"), (Engine::PanelRect{740, 30, 240, 470}));
  EXPECT_EQ(rect("Следующий год"), (Engine::PanelRect{312, 548, 400, 40}));
  // Gathering: a spinner and a button per group with free people.
  EXPECT_EQ(h.panel_of_text("Искать еду", 0).rect, (Engine::PanelRect{196, 504, 144, 32}));
  EXPECT_EQ(h.panel_of_text("Искать еду", 2).rect, (Engine::PanelRect{836, 504, 144, 32}));
  EXPECT_EQ(h.panel_of_text("0", 1).rect, (Engine::PanelRect{420, 504, 92, 32}));
  EXPECT_EQ(h.fill_of(h.panel_of_text("Искать еду")), kBlack);
  // Each card: black, its title centred, its status at the bottom.
  const auto& card = h.panel_of_text("Вождь");
  EXPECT_EQ(h.fill_of(card), kBlack);
  const auto& title = h.text("Вождь");
  EXPECT_EQ(title.y + title.h / 2, 30 + 235);
  const auto& status = h.text("охотников 3, готовы 1");
  EXPECT_EQ(status.y + status.h, 500);
  EXPECT_EQ(h.text("стариков 2, отдыхают 2").x + h.text("стариков 2, отдыхают 2").w / 2, 860);
  // The top line at the top right.
  const auto& top = h.text(std::string(kPromoLine));
  EXPECT_EQ(top.x + top.w, 1024);
  EXPECT_EQ(top.y, 0);
}

TEST_F(CampMenuTest, CardsShowTheFireOnceKnownAndGreyWithoutFreeMembers) {
  set_population(h.world(), {4, 3, 2}, {0, 3, 0});
  h.frame();
  EXPECT_TRUE(h.has_text("Дети"));
  EXPECT_TRUE(h.tiles_in(h.panel_of_text("Дети")).empty());  // no picture before the fire
  EXPECT_EQ(test::camp::unlayered(h.tiles_in(h.panel_of_text("Вождь"))),
            (std::vector<Engine::TileCall>{{0, 3, 0, 540, 366, 0.5f, 0.5f, 0, kWhite}}));
  EXPECT_EQ(h.tiles_in(h.panel_of_text("Шаман")).at(0).colour, kGrey);

  test::camp::complete_research<ResearchFire>(h.world());
  h.frame();
  EXPECT_FALSE(h.has_text("Дети"));
  const auto tiles = test::camp::unlayered(h.tiles_in(h.panel_of_text("Костер (не горит)")));
  EXPECT_EQ(tiles, (std::vector<Engine::TileCall>{{0, 3, 2, 220, 366, 0.5f, 0.5f, 0, kGrey}}));
  h.world().set(FireBurning{});
  (*h.world().get<Population>().free)[0] = 1;
  h.frame();
  EXPECT_EQ(h.tiles_in(h.panel_of_text("Костер")).at(0).colour, kWhite);
  EXPECT_TRUE(h.has_text("детей 4, играют 1"));
}

TEST_F(CampMenuTest, ACardOpensItsWindowOnlyFromTheMenu) {
  const struct {
    const char* card;
    int32_t window;
  } cards[] = {{"Дети", kChildrenWindow}, {"Вождь", kHuntersWindow}, {"Шаман", kEldersWindow}};
  for (const auto& c : cards) {
    set_window(kMenuWindow);
    h.frame();
    h.click_text(c.card);
    EXPECT_EQ(window(), c.window) << c.card;
    // The window draws in the same frame.
    if (c.window != kHuntersWindow) {
      EXPECT_TRUE(h.has_text("Назад")) << c.card;
    }
    EXPECT_TRUE(h.world().pool<JustShown>().is_empty());  // gone by the end of the frame
  }
  // With a window open the cards take no clicks.
  for (int32_t open : {kChildrenWindow, kEldersWindow}) {
    set_window(open);
    h.frame();
    h.click(520, 50);  // the hunters' card, above the window's frame
    EXPECT_EQ(window(), open);
  }
}

TEST_F(CampMenuTest, TheGatheringRowHidesWithoutRoomOrWhileAWindowIsOpenAndForgetsItsCounts) {
  set_population(h.world(), {4, 3, 2}, {4, 0, 2});
  make_room(0);
  h.frame();
  EXPECT_FALSE(h.has_text("Искать еду"));
  make_room(1);
  h.frame();
  EXPECT_EQ(h.count_text("Искать еду"), 2);  // the hunters have no free member
  h.click_text("+", 1);
  h.frame();
  EXPECT_EQ(h.count_text("1"), 1);  // the elders' spinner
  h.click_text("+", 1);             // the bound is the room
  h.frame();
  EXPECT_EQ(h.count_text("1"), 1);

  set_window(kEldersWindow);
  h.frame();
  EXPECT_FALSE(h.has_text("Искать еду"));
  set_window(kMenuWindow);
  h.frame();
  EXPECT_EQ(h.count_text("0"), 2);  // both spinners back at 0
  EXPECT_FALSE(h.has_text("1"));

  // So does the row that ran out of room.
  make_room(1);
  h.click_text("+", 0);
  make_room(0);
  h.frame();
  make_room(1);
  h.frame();
  EXPECT_EQ(h.count_text("0"), 2);
}

// A click on the row's button sends the chosen people; then every count is back at 0, or the
// row is gone once the land is spent. What they gather, and its draw, the gathering's own
// tests pin.
TEST_F(CampMenuTest, GatheringSendsTheChosenAndClearsTheCountsOrHidesTheSpentRow) {
  const struct {
    const char* name;
    int32_t per_thousand;  // the constant free_food
    int32_t room;
    int plus_clicks;
    bool room_left;
  } cases[] = {
      {"room left", 500, 10, 3, true},
      {"the yield is capped by the room", 5000, 2, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    with_constants([&](GameConstants& k) { k.free_food = c.per_thousand; });
    set_population(h.world(), {9, 9, 9}, {9, 9, 9});
    make_room(c.room);
    h.frame();
    for (int i = 0; i < c.plus_clicks; ++i) {
      h.click_text("+", 0);
      h.frame();
    }
    h.click_text("Искать еду", 0);
    EXPECT_EQ((*h.world().get<Population>().free)[0], 9 - c.plus_clicks);
    h.frame();
    if (c.room_left) {
      EXPECT_EQ(h.count_text("0"), 3);  // every count back to 0
    } else {
      EXPECT_FALSE(h.has_text("Искать еду"));
    }
  }
}

TEST_F(CampMenuTest, CountdownShowsTheFlooredYearsOnceThePatienceIsKnown) {
  const auto shown = [&]() -> std::string {
    auto t = h.texts_starting("До нападения: ");
    return t.empty() ? "" : t[0].text;
  };
  const auto set = [&](int32_t hate, int32_t patience) {
    h.world().get<Reserves>().values->set(ReserveKind::hate, hate);
    h.world().get<Reserves>().values->set(ReserveKind::patience, patience);
    h.frame();
  };
  set(3, 7);
  EXPECT_EQ(shown(), "");  // the research is not complete
  test::camp::complete_research<ResearchDetectPatience>(h.world());
  set(3, 7);
  EXPECT_EQ(shown(), "До нападения: 2 лет");
  EXPECT_EQ(h.panel_of_text("До нападения: 2 лет").rect, (Engine::PanelRect{0, 548, 300, 40}));
  set(3, -1);
  EXPECT_EQ(shown(), "До нападения: -1 лет");  // towards minus infinity
  set(3, -3);
  EXPECT_EQ(shown(), "До нападения: -1 лет");
  set(1, 0);
  EXPECT_EQ(shown(), "До нападения: 0 лет");
  set(0, 7);
  EXPECT_EQ(shown(), "");
}

TEST_F(CampMenuTest, NextYearSavesTheYearBeforeItsTurnAndEndsThePromo) {
  set_population(h.world(), {7, 6, 5}, {1, 2, 3});
  set_free_food(h.world(), 11);
  h.frame();
  const Population population = h.world().get<Population>();
  const std::vector<int32_t> free_before = *population.free;
  ASSERT_TRUE(h.has_text(std::string(kPromoLine)));

  h.click_text("Следующий год");
  EXPECT_FALSE(h.world().has<ShowPromo>());
  EXPECT_TRUE(h.has_text("F10 - НАЧАТЬ ИГРУ ЗАНОВО"));
  EXPECT_EQ(h.world().get<Statistics>().values->get(StatisticKind::years), 1);

  ECS::World saved;
  const std::string bytes = h.save_bytes();
  Save::load(saved, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  EXPECT_TRUE(saved.has<ShowPromo>());
  EXPECT_EQ(*saved.get<Population>().free, free_before);
  EXPECT_EQ(saved.get<Reserves>().values->get(ReserveKind::free_food), 11);
  EXPECT_EQ(saved.get<Statistics>().values->get(StatisticKind::years), 0);
}

TEST_F(CampMenuTest, NextYearTakesNoClickWhileAWindowIsOpen) {
  set_window(kHuntersWindow);
  h.frame();
  const std::string saved = h.save_bytes();  // the new game's
  h.click_text("Следующий год");
  EXPECT_EQ(h.save_bytes(), saved);
  EXPECT_TRUE(h.world().has<ShowPromo>());
  EXPECT_EQ(h.world().get<Statistics>().values->get(StatisticKind::years), 0);
}

// While a screen opened in this frame (`Management::JustShown` is held) no button of the
// menu takes a click: the card, the year's end and the gathering change, save and draw
// nothing.
TEST_F(CampMenuTest, NoMenuButtonTakesAClickWhileAScreenIsJustShown) {
  set_population(h.world(), {9, 9, 9}, {9, 9, 9});
  make_room(5);
  for (const char* button : {"Вождь", "Следующий год", "Искать еду"}) {
    SCOPED_TRACE(button);
    h.frame();
    const std::string saved = h.save_bytes();
    const int32_t food = h.world().get<Reserves>().values->get(ReserveKind::free_food);
    h.world().new_entity().add(JustShown{});
    const test::DrawCounter draws;
    h.click_text(button);
    EXPECT_EQ(window(), kMenuWindow);
    EXPECT_EQ(h.save_bytes(), saved);
    EXPECT_EQ(h.world().get<Statistics>().values->get(StatisticKind::years), 0);
    EXPECT_EQ(h.world().get<Reserves>().values->get(ReserveKind::free_food), food);
    EXPECT_EQ(*h.world().get<Population>().free, (std::vector<int32_t>{9, 9, 9}));
    EXPECT_EQ(draws.draws(), 0u);
  }
}

TEST_F(CampMenuTest, DebugModeCountsTheLiveEntitiesAtTheBottomRight) {
  h.frame();
  EXPECT_FALSE(h.has_text(std::to_string(h.world().live_count())));
  with_constants([](GameConstants& k) { k.debug_mode = true; });
  h.frame();
  const auto& t = h.text(std::to_string(h.world().live_count()));
  EXPECT_EQ(t.x + t.w, 1024);
  EXPECT_EQ(t.y + t.h, 768);
}

}  // namespace

/*
 * Plays the children's window through a screen harness: a test shapes the world by hand, draws a
 * frame, clicks on drawn text and then checks the draw calls or the world. Rows are found by their
 * name or by counting equal texts such as "+" from the top, so the works present in the world
 * decide what an index means. A change made by hand reaches the screen only with a later frame,
 * hence the order of change, frame and check. The first tests use the searches and the fire
 * lighting of a new game; most later ones remove these and add crafts of their own, to pin bounds,
 * costs, order and drawing.
 */
#include "screens/children_window.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "screens/window_with_scroll.hpp"
#include "shell/constants.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"
#include "tests/screens/camp_world.hpp"
#include "tests/support/screen_harness.hpp"

namespace {

using namespace Management;
using ECS::Entity;
using test::camp::store;
using test::camp::stored;

// The raw outputs of one `rand_float` of 0.
const std::vector<uint32_t> kFloatZero = {0, 0};

class ChildrenTest : public ::testing::Test {
 protected:
  // The fire research is completed because without it the window shows one sentence and no works.
  // The empty store makes a stock count in a test exactly what that test put there.
  void SetUp() override {
    h.new_game();
    test::camp::complete_research<ResearchFire>(h.world());
    h.world().set(LootStored{});
  }
  ECS::World& w() { return h.world(); }
  // Sets the window directly instead of clicking its card, then draws it once. State set after
  // this call needs another h.frame() before the screen can be checked.
  void open() {
    w().set(CurWindow{.window = kChildrenWindow});
    h.frame();
  }
  // Only the works of the test's own.
  void only_own_works() {
    // Works left from the new game would add rows of their own and shift the row numbers that
    // choose() and click_text() count by.
    test::camp::destroy_all<SeekRecipe>(w());
    test::camp::destroy_all<FireRecipe>(w());
    test::camp::destroy_all<Recipe>(w());
  }
  Entity item(const std::string& name, int32_t tile) {
    return test::camp::add_item(w(), name, tile);
  }
  Entity craft(const std::string& name, int32_t work, ECS::RecipeTable inputs,
               ECS::RecipeTable outputs) {
    return w().new_entity().add(Recipe{.name = name,
                                       .work = work,
                                       .inputs = ECS::Shared(std::move(inputs)),
                                       .outputs = ECS::Shared(std::move(outputs))});
  }
  // The hunters stay at 5 and the elders at 3; the population limit test counts on the three
  // elders.
  void children(int32_t total, int32_t free) {
    test::camp::set_population(w(), {total, 5, 3}, {free, 5, 3});
  }
  // The tools' extra work this year and what of it is spent.
  void tools(int32_t bonus, int32_t used) {
    // What the tools can still do is bonus less used. The two are set independently, so a test can
    // also make the difference negative.
    w().get<Reserves>().values->set(ReserveKind::child_work_bonus, bonus);
    w().get<Reserves>().values->set(ReserveKind::child_work_used, used);
  }
  int32_t reserve(ReserveKind k) { return w().get<Reserves>().values->get(k); }
  int32_t free() { return (*w().get<Population>().free)[0]; }
  std::vector<std::string> log() { return *w().get<Log>().lines; }
  // Sets the spinner of the nth row that has one to `n`, a click a frame.
  void choose(int row, int n) {
    // The frame after a click lets the next one act on the redrawn spinner. Clicks beyond the
    // row's bound change nothing, so the spinner may end below `n`; tests ask for too much on
    // purpose to find the bound.
    for (int i = 0; i < n; ++i) {
      h.click_text("+", row);
      h.frame();
    }
  }
  // The strip of the row named `name`: its panel, 210 x 54 below the name.
  const Engine::PanelCall& strip_of(const std::string& name) {
    // Finds the strip by position, starting from the drawn name, so the row must be scrolled into
    // view and its name must be unique on the screen.
    const auto& label = h.text(name);
    return h.panel_at(label.x + 1, label.y + 25);  // above the line of entries
  }
  // The strip's entries as drawn: "sheet:tile" per picture ("red" added for a red one),
  // texts as they are.
  std::vector<std::string> entries(const std::string& name) {
    // Pictures and texts come from the harness as separate lists, so their x positions are kept to
    // merge them back into reading order. The sort is stable: at an equal x a picture stays before
    // a text.
    const auto& strip = strip_of(name);
    std::vector<std::pair<float, std::string>> out;
    for (const auto& t : h.tiles_in(strip)) {
      std::string e = std::to_string(t.sheet) + ":" + std::to_string(t.tile);
      if (t.colour == Colour::kRed) e += " red";
      out.emplace_back(t.x, e);
    }
    for (const auto& t : h.texts_in(strip)) out.emplace_back(t.x, t.text);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (const auto& [x, e] : out) names.push_back(e);
    return names;
  }

  test::ScreenHarness h;
};

TEST_F(ChildrenTest, BeforeTheFireTheChildrenOnlyPlay) {
  // Undoes the research that SetUp completed by destroying its entity.
  test::camp::destroy_all<ResearchFire>(w());
  open();
  const std::string playing = "Дети бегают и играют, заставить их что-то делать невозможно";
  const auto& t = h.text(playing);
  EXPECT_EQ(t.x + t.w / 2, 500);  // centred in the frame
  EXPECT_EQ(t.y + t.h / 2, 334);
  EXPECT_FALSE(h.has_text("Детей: 10"));
  EXPECT_FALSE(h.has_text("В наличии предметы:"));
  EXPECT_TRUE(h.panels_sized(448, 98).empty());
  h.click_text("Назад");
  EXPECT_EQ(w().get<CurWindow>().window, kMenuWindow);
}

TEST_F(ChildrenTest, HeaderCountsTheToolsWorkOnlyWhenThereIsSome) {
  children(7, 4);
  // Four free children and 3 - 1 = 2 years left of the tools' work make the 6 child-years of the
  // header.
  tools(3, 1);
  open();
  EXPECT_EQ(h.text("Детей: 7").y, 108);
  EXPECT_EQ(h.text("Свободно: 4").y, 144);
  EXPECT_EQ(h.text("       (6 ребенколет с учетом копалок)").y, 164);
  EXPECT_EQ(h.text("В наличии предметы:").y, 184);
  // With 3 - 3 = 0 left the tools add nothing, and the line goes away.
  tools(3, 3);
  h.frame();
  EXPECT_TRUE(h.texts_starting("       (").empty());
}

TEST_F(ChildrenTest, WithoutFreeChildrenNoWorkCanBeSent) {
  children(10, 0);
  open();
  const std::vector<std::string> rows = {"Искать полезные предметы в лесу",
                                         "Искать только редкие вещи (эффективность 60%)",
                                         "Развести костер зародышем огня"};
  for (const auto& row : rows) {
    // A work that cannot be sent keeps its row and its strip; the red outline and the missing
    // child tell why, while the spinner and the button are left out.
    EXPECT_EQ(h.outline_of(strip_of(row)), Colour::kRed) << row;
    EXPECT_EQ(entries(row).front(), "1:7") << row;  // the missing child
  }
  EXPECT_EQ(entries(rows[0]), (std::vector<std::string>{"1:7", "1:0", "1:3"}));
  EXPECT_FALSE(h.has_text("Отправить"));
  EXPECT_FALSE(h.has_text("+"));
}

TEST_F(ChildrenTest, ASearchRowSendsTheChosenNumberOfChildren) {
  children(10, 10);
  open();
  const std::string rare = "Искать только редкие вещи (эффективность 60%)";
  EXPECT_EQ(h.outline_of(strip_of(rare)), Colour::kGreen);
  EXPECT_EQ(entries(rare), (std::vector<std::string>{"1:2", "1:0", "1:3"}));
  // Tiles of sheet 1 are 64 pixels wide, so 48 pixels are a scale of 48 / 64 = 0.75.
  EXPECT_EQ(h.tiles_in(strip_of(rare)).at(0).scale_x, 0.75f);  // three entries: 48 pixels
  choose(1, 3);
  h.click_text("Отправить", 1);
  EXPECT_EQ(free(), 7);  // the three chosen went; their draws are the work's own
}

TEST_F(ChildrenTest, TheFireTakesOneChildAndOneGermAndThenTheCraftsShow) {
  const Entity germ = w().get<LootTable>().items->at(ItemKey::fire);
  store(w(), germ, 3);
  children(10, 10);
  open();
  const std::string row = "Развести костер зародышем огня";
  EXPECT_EQ(entries(row), (std::vector<std::string>{"1:2", "2:0", "1:0", "1:4"}));
  // Row 2 is the fire, below the two searches. Ten children and three germs would allow more than
  // one, so the bound comes from the work itself.
  choose(2, 2);  // its bound is 1
  EXPECT_TRUE(h.has_text("1"));
  h.click_text("Отправить", 2);
  EXPECT_EQ(stored(w(), germ), 2);
  EXPECT_EQ(free(), 9);
  EXPECT_TRUE(w().has<FireBurning>());
  EXPECT_EQ(log().back(), "Костер живет!");
  h.frame();
  EXPECT_FALSE(h.has_text(row));
}

TEST_F(ChildrenTest, ACraftSpendsTheToolsWorkBeforeTheChildren) {
  only_own_works();
  w().set(FireBurning{});
  const Entity stone = item("камень", 4), axe = item("топор", 9);
  store(w(), stone, 5);
  craft("Сделать топор", 2, {{stone, 1}}, {{axe, 1}});
  // Two free children and one year of the tools' work give 3 child-years; 3 / 2 rounds down to one
  // craft.
  children(4, 2);
  tools(1, 0);  // three child-years: one craft of two
  open();
  choose(0, 2);
  EXPECT_TRUE(h.has_text("1"));  // the bound
  h.click_text("Отправить");
  // The craft's two years are paid with the tools' single year first and one child for the rest,
  // which leaves 2 - 1 = 1 child free.
  EXPECT_EQ(reserve(ReserveKind::child_work_used), 1);
  EXPECT_EQ(free(), 1);
  EXPECT_EQ(stored(w(), stone), 4);
  EXPECT_EQ(stored(w(), axe), 1);
  EXPECT_EQ(log().back(), "Создано: топор - 1");
}

TEST_F(ChildrenTest, TheStripShowsWhatGoesInAndComesOutInOrder) {
  only_own_works();
  w().set(FireBurning{});
  const Entity a = item("а", 11), b = item("б", 12), c = item("в", 13);
  store(w(), b, 1);
  // One unit of "б" is stored of the three needed, so one picture is plain and two are red. One
  // child is free for two years of work, so one child is missing. The twelve units of "а" are
  // drawn as one picture with a count, which is not red although none is stored.
  craft("Много", 2, {{a, 12}, {b, 3}}, {{c, 1}});
  // A craft without products ends in a picture of its own, 1:8, in place of an item.
  craft("Пусто", 1, {{b, 1}}, {});
  craft("Ряд", 1, {{b, 1}}, {{c, 6}});
  children(3, 1);
  open();
  EXPECT_EQ(entries("Много"), (std::vector<std::string>{"2:11", "x12", "2:12", "2:12 red",
                                                        "2:12 red", "1:2", "1:7", "1:0", "2:13"}));
  const auto many = h.tiles_in(strip_of("Много"));
  EXPECT_EQ(many.at(0).scale_x, 16.0f / 48);  // nine entries: 16 pixels
  EXPECT_EQ(many.at(5).scale_x, 16.0f / 64);
  EXPECT_EQ(h.text("x12").w, 24);
  // A picture's x is its centre: half a picture, the text and half the next picture lie between
  // the two.
  EXPECT_EQ(many.at(1).x - many.at(0).x, 8 + 24 + 8);  // the text is as wide as measured
  EXPECT_EQ(h.outline_of(strip_of("Много")), Colour::kRed);
  EXPECT_EQ(entries("Пусто"), (std::vector<std::string>{"2:12", "1:2", "1:0", "1:8"}));
  EXPECT_EQ(entries("Ряд"), (std::vector<std::string>{"2:12", "1:2", "1:0", "2:13", "x6"}));
  EXPECT_EQ(h.outline_of(strip_of("Ряд")), Colour::kGreen);
}

TEST_F(ChildrenTest, IconsShrinkWithTheNumberOfEntries) {
  only_own_works();
  w().set(FireBurning{});
  const Entity a = item("а", 1), b = item("б", 2);
  const struct {
    int32_t inputs;  // units of one input, each an entry
    int32_t work;
    float size;
  } cases[] = {{1, 1, 48}, {2, 1, 32}, {4, 1, 24}, {4, 6, 16}, {4, 10, 12}, {4, 19, 8}};
  // The entries are the inputs, the years of work, the arrow and the product. In these cases the
  // size is the largest listed one that fits the strip's 210 pixels: 2 + 1 + 2 = 5 entries would
  // need 240 at 48, but take 160 at 32. Work is not shortened to a count, so 19 years are 19
  // entries.
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inputs + c.work + 2);
    // The previous case's craft has the same name, and strip_of() must find only the new one.
    test::camp::destroy_all<Recipe>(w());
    craft("Работа", c.work, {{a, c.inputs}}, {{b, 1}});
    h.frame();
    EXPECT_EQ(h.tiles_in(strip_of("Работа")).at(0).scale_x, c.size / 48);
  }
}

TEST_F(ChildrenTest, ACraftIsBoundByItsInputsItsWorkAndItsPopulationLimit) {
  only_own_works();
  w().set(FireBurning{});
  const Entity cane = item("трость", 5), stick = item("палка", 1);
  store(w(), stick, 9);
  const Entity limited = craft("Костыль", 1, {{stick, 1}}, {{cane, 1}});
  limited.add(LimitedByPop{.population_index = kElders});
  children(10, 10);
  // Sticks and children would allow nine crafts, but the limit is the elders less the canes in
  // store: 3 - 3 = 0 here, and 3 - 1 = 2 once a single cane is stored.
  store(w(), cane, 3);  // as many as elders
  open();
  EXPECT_EQ(h.outline_of(strip_of("Костыль")), Colour::kRed);
  EXPECT_FALSE(h.has_text("Отправить"));
  store(w(), cane, 1);
  h.frame();
  choose(0, 5);
  EXPECT_TRUE(h.has_text("2"));  // three elders, one cane
  EXPECT_FALSE(h.has_text("3"));
}

TEST_F(ChildrenTest, OverspentToolsNeitherTakeMoreChildrenNorShowMoreMissing) {
  only_own_works();
  w().set(FireBurning{});
  const Entity wood = item("дерево", 2), plank = item("доска", 3);
  craft("Одна работа", 1, {{wood, 1}}, {{plank, 1}});
  craft("Две работы", 2, {{wood, 1}}, {{plank, 1}});
  store(w(), wood, 9);
  children(5, 0);
  // The negative rest counts as 0. Carried over, it would show four children missing for two years
  // of work, and would take four children instead of two for the two crafts sent below.
  tools(0, 2);  // two child-years less than nothing
  open();
  EXPECT_EQ(entries("Две работы"),
            (std::vector<std::string>{"2:2", "1:7", "1:7", "1:0", "2:3"}));  // not four missing
  children(5, 5);
  h.frame();
  choose(0, 2);
  h.click_text("Отправить");
  EXPECT_EQ(free(), 3);
  EXPECT_EQ(reserve(ReserveKind::child_work_used), 2);
}

TEST_F(ChildrenTest, SendingNothingClearsEveryNumberAndEndsTheFrame) {
  only_own_works();
  w().set(FireBurning{});
  const Entity wood = item("дерево", 2), plank = item("доска", 3);
  craft("Первая", 1, {{wood, 1}}, {{plank, 1}});
  craft("Вторая", 1, {{wood, 1}}, {{plank, 1}});
  store(w(), wood, 9);
  open();
  choose(1, 2);
  ASSERT_TRUE(h.has_text("2"));
  // The first row's number is 0 while the second row holds 2. The click ends the frame at once, so
  // the rows below are not drawn in it; the next frame shows both spinners at 0 and no wood was
  // spent.
  h.click_text("Отправить", 0);
  EXPECT_FALSE(h.has_text("Вторая"));
  h.frame();
  EXPECT_EQ(h.count_text("0"), 2);
  EXPECT_EQ(stored(w(), wood), 9);
}

TEST_F(ChildrenTest, CraftsThatCanBeMadeComeFirstByTheirFirstProductsPicture) {
  only_own_works();
  w().set(FireBurning{});
  const Entity wood = item("дерево", 2), p9 = item("девять", 9), p3 = item("три", 3),
               p5 = item("пять", 5), boat = item("лодка", 1);
  boat.add(SaveItems{.safe_units = 2});
  store(w(), wood, 1);
  // Only the first product counts for the order: this craft sorts by picture 9, although its
  // second product has picture 3.
  craft("Девятая", 1, {{wood, 1}}, {{p9, 1}, {p3, 1}});
  // Needs two units of wood where one is stored. Picture 3 would place it before "Пятая", but a
  // craft that cannot be made goes after those that can.
  craft("Нехватка", 1, {{wood, 2}}, {{p3, 1}});
  craft("Пятая", 1, {{wood, 1}}, {{p5, 1}});
  craft("Ничья", 1, {{wood, 1}}, {});
  craft("Лодка", 1, {{wood, 1}}, {{boat, 1}});
  open();
  const auto order = [&] {
    std::vector<std::string> names;
    for (const auto& t : h.last().texts()) {
      // Row names start at x 67, which tells them from the other texts on the screen.
      if (t.x == 67) names.push_back(t.text);
    }
    return names;
  };
  // The window holds four rows, so the fifth craft, "Нехватка", is out of view. A craft without
  // products comes before all pictures.
  EXPECT_EQ(order(), (std::vector<std::string>{"Ничья", "Лодка", "Пятая", "Девятая"}));
  test::camp::complete_research<ResearchCave>(w());
  h.frame();
  // The boat carries SaveItems, and its craft leaves the list once the cave research is complete;
  // that makes room for the fourth row.
  EXPECT_EQ(order(), (std::vector<std::string>{"Ничья", "Пятая", "Девятая", "Нехватка"}));
}

TEST_F(ChildrenTest, ARowDrawsItsNameStripSpinnerAndButtonInThatOrder) {
  only_own_works();
  w().set(FireBurning{});
  const Entity wood = item("дерево", 2), plank = item("доска", 3);
  craft("Доски", 1, {{wood, 6}}, {{plank, 1}});
  store(w(), wood, 6);
  open();
  const Engine::PanelCall row = h.panels_sized(448, 98).at(0);
  std::vector<std::string> calls;
  // Walks the frame's calls in drawing order and keeps those inside the first row. Rectangles are
  // noted by fill and width, which tells the row (448), the strip (210), the spinner (104), its
  // arrows (38) and the button (106) apart. Tiles are filtered by height alone, so a picture drawn
  // beside the row at the same height would also enter the list.
  for (const auto& call : h.last().calls) {
    if (const auto* t = std::get_if<Engine::TextCall>(&call)) {
      if (t->x >= row.rect.x && t->x < row.rect.x + row.rect.w && t->y >= row.rect.y &&
          t->y < row.rect.y + row.rect.h) {
        calls.push_back(t->text);
      }
    } else if (const auto* r = std::get_if<Engine::RectCall>(&call)) {
      if (r->x >= row.rect.x && r->x < row.rect.x + row.rect.w && r->y >= row.rect.y &&
          r->y < row.rect.y + row.rect.h) {
        calls.push_back(std::string(r->filled ? "fill " : "outline ") +
                        std::to_string(static_cast<int>(r->w)));
      }
    } else if (const auto* tile = std::get_if<Engine::TileCall>(&call)) {
      if (tile->y >= row.rect.y && tile->y < row.rect.y + row.rect.h) {
        calls.push_back("tile " + std::to_string(tile->sheet) + ":" + std::to_string(tile->tile));
      }
    }
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"fill 448", "outline 448", "Доски", "outline 210",
                                             "tile 2:2", "x6", "tile 1:2", "tile 1:0", "tile 2:3",
                                             "fill 104", "outline 38", "-", "0", "outline 38", "+",
                                             "fill 106", "Отправить"}));
}

// The card click that opens the window must not also press the spinner under the card.
TEST_F(ChildrenTest, TheClickThatOpensTheWindowLeavesTheSpinnerUnderTheCard) {
  open();
  // The number outlives closing the window, so a press that reached the spinner on reopening would
  // show as 1 instead of 2.
  choose(0, 2);
  ASSERT_TRUE(h.has_text("2"));
  const Engine::TextCall minus = h.text("-", 0);  // the first row's, under the children's card
  h.click_text("Назад");
  h.frame();
  h.click(minus.x + 4, minus.y + 8);
  ASSERT_EQ(w().get<CurWindow>().window, kChildrenWindow);
  h.frame();
  EXPECT_TRUE(h.has_text("2"));
}

// A list of more rows than the window keeps numbers for: the rows beyond the hundredth show
// their work but take no number.
TEST_F(ChildrenTest, RowsBeyondTheHundredthGetNoSpinner) {
  only_own_works();
  w().set(FireBurning{});
  const Entity wood = item("дерево", 2), plank = item("доска", 3);
  // Enough wood for every craft, so the missing spinners come from the row number and not from a
  // shortage.
  store(w(), wood, 200);
  for (int i = 0; i < 102; ++i) craft("Работа " + std::to_string(i), 1, {{wood, 1}}, {{plank, 1}});
  open();
  std::string arrows;
  for (int i = 0; i < 15; ++i) arrows += "v  ";
  // The list's button comes after the stock list's, which has the same arrows.
  for (int i = 0; i < 98; ++i) h.click_text(arrows, h.count_text(arrows) - 1);
  h.frame();
  EXPECT_TRUE(h.has_text("Работа 101"));
  EXPECT_EQ(h.count_text("Отправить"), 2);  // rows 98 and 99
  EXPECT_EQ(h.outline_of(strip_of("Работа 100")), Colour::kGreen);
}

}  // namespace

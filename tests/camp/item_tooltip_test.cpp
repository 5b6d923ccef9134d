// The item tooltip's recorded calls on the headless engine, whose text metric is fixed: a
// code point is half the font's size wide, so a row of the default font holds 50 of them.

#include "camp/item_tooltip.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/input_script.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"
#include "tests/camp/catalogue_fixture.hpp"

namespace {

using Engine::Headless::current;

class TooltipTest : public test::CatalogueTest {
 protected:
  // A new frame with the mouse at (x, y).
  void mouse_at(int x, int y) {
    const std::string frame = std::to_string(Engine::Headless::frames() + 1);
    Engine::set_input_script(
        Engine::parse_input_script(frame + " move " + std::to_string(x) + " " + std::to_string(y)));
    EngineProcess();
    reset_panels();
  }
};

TEST_F(TooltipTest, MedicineDrawsItsPanelRowsSeparatorAndLineInOrder) {
  mouse_at(100, 100);
  item_tooltip(item(ItemKey::medicine));
  const Engine::FrameRecord& frame = current();
  const int32_t small = font(kSmallFont).id;

  ASSERT_EQ(frame.calls.size(), 7u);
  for (const Engine::DrawCall& call : frame.calls) EXPECT_EQ(Engine::layer_of(call), 102);
  const auto rects = frame.rects();
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0],
            (Engine::RectCall{
                102, 100, 130, 400, 200, true, {0x808080FF, 0x808080FF, 0x808080FF, 0x808080FF}}));
  EXPECT_EQ(rects[1],
            (Engine::RectCall{
                102, 100, 130, 400, 200, false, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}}));
  // Rows of 24 stand 5 apart, 5 in from the panel's left; the separator is a row of 1.
  const auto texts = frame.texts();
  ASSERT_EQ(texts.size(), 4u);
  const std::vector<std::string> rows = {"Лекарство из трав, могущее помочь больному или",
                                         "раненому", "С шансом 75.0% спасает от смерти ребенка или",
                                         "охотника"};
  const float ys[] = {135, 164, 199, 228};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(texts[i].text, rows[i]);
    EXPECT_EQ(texts[i].font, small);
    EXPECT_EQ(texts[i].x, 105);
    EXPECT_EQ(texts[i].y, ys[i]);
  }
  const auto lines = frame.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (Engine::LineCall{102, 100, 194, 500, 194, 0xFFFFFFFF, 0xFFFFFFFF}));
  EXPECT_TRUE(std::holds_alternative<Engine::LineCall>(frame.calls[4]));  // after the description

  // The tooltip panel stands in the window, its rows in it.
  ASSERT_EQ(frame.panels.size(), 6u);
  EXPECT_EQ(frame.panels[0].parent, 0);
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(frame.panels[i].parent, frame.panels[0].id);
}

TEST_F(TooltipTest, EachKindShowsItsDescriptionAndEffectsInTheFixedOrder) {
  struct Case {
    ItemKey kind;
    std::vector<ResearchKey> complete;
    std::vector<std::string> rows;
    bool separator;
  };
  const Case cases[] = {
      {ItemKey::raw_meat, {}, {"Кусок сырого мяса. Утоляет голод", "Дает 2 единиц еды"}, true},
      {ItemKey::crunch,
       {},
       {"Костыль позволяющий старику передвигаться без", "посторонней помощи",
        "С шансом 50.0% спасает от смерти старика"},
       true},
      {ItemKey::vampire_vial,
       {},
       {"Порция детской крови для поддержания жизни", "охотников или стариков",
        "С шансом 100.0% спасает от смерти охотника или", "старика"},
       true},
      {ItemKey::loaded_blaster,
       {},
       {"Оружие пришельцев убивающее на расстоянии. Это -", "заряжено.",
        "Исследуйте Бласта для использования", "Радиус атаки 20, шанс попадания 100.0%", "Урон 10"},
       true},
      {ItemKey::loaded_blaster,
       {ResearchKey::blaster},
       {"Оружие пришельцев убивающее на расстоянии. Это -", "заряжено.",
        "Радиус атаки 20, шанс попадания 100.0%", "Урон 10"},
       true},
      {ItemKey::bone_spear_poisoned,
       {},
       {"Метательный дротик с наконечником из кости.", "Отравлен змеиным ядом",
        "Радиус атаки 2, шанс попадания 40.0%", "Урон 1", "Останавливает врага при попадании"},
       true},
      {ItemKey::plastal_spear,
       {},
       {"Метательный дротик с наконечником из железа", "пришельцев",
        "Радиус атаки 3, шанс попадания 95.0%", "Урон 2"},
       true},
      {ItemKey::flint_digger,
       {},
       {"Палка-копалка с режущей частью из обточенного", "кремня",
        "Увеличивает эффективность работы на 50.0%"},
       true},
      {ItemKey::plastal_digger,
       {},
       {"Палка-копалка с режущей частью с наконечником из", "железа пришельцев",
        "Увеличивает эффективность работы на 300.0%"},
       true},
      {ItemKey::warrior_horse,
       {},
       {"Лошадь для быстрого перемещения в бою", "Увеличивает скорость в бою до 4"},
       true},
      // Only the description: nothing of the eight effects.
      {ItemKey::stick, {}, {"Прямая и прочная палка подходящая для копья"}, false},
      // A research that is complete leaves the separator without a line.
      {ItemKey::loaded_shield,
       {ResearchKey::shield},
       {"Предмет пришельцев защищающий от атак. Этот -", "заряжен."},
       true},
  };
  for (const Case& c : cases) {
    new_game();
    for (ResearchKey r : c.complete) complete(r);
    mouse_at(10, 10);
    item_tooltip(item(c.kind));
    EXPECT_EQ(current().strings(), c.rows) << key_name(c.kind);
    EXPECT_EQ(current().lines().size(), c.separator ? 1u : 0u) << key_name(c.kind);
  }
}

// The panel opens 30 below the mouse, and to its left once it would pass the view's right
// edge: at x 624 it just fits.
TEST_F(TooltipTest, NearTheRightEdgeThePanelOpensLeftOfTheMouse) {
  struct Case {
    int mouse_x;
    float panel_x;
  };
  for (const Case c : {Case{0, 0}, Case{624, 624}, Case{625, 225}, Case{1023, 623}}) {
    mouse_at(c.mouse_x, 50);
    item_tooltip(item(ItemKey::stick));
    ASSERT_FALSE(current().panels.empty());
    EXPECT_EQ(current().panels[0].rect.x, c.panel_x) << c.mouse_x;
    EXPECT_EQ(current().panels[0].rect.y, 80) << c.mouse_x;
  }
}

// Called inside a screen's panel, the tooltip still stands over the window; afterwards the
// screen's panel is the parent again with its own rectangle, and drawing is on layer 1.
TEST_F(TooltipTest, LeavesTheLayerAndThePanelStateAsTheScreenHadThem) {
  mouse_at(300, 200);
  OpenPanel screen(20, 30, 600, 400, Anchor::Offset, Anchor::Offset);
  const GuiState before = gui_state();
  item_tooltip(item(ItemKey::medicine));
  EXPECT_EQ(gui_state().parent_panel_id, before.parent_panel_id);
  EXPECT_EQ(gui_state().rect, before.rect);
  EXPECT_EQ(gui_state().last_panel_id, before.last_panel_id + 6);  // ids keep growing
  EXPECT_EQ(current().panels[1].parent, 0);

  fill_panel(true, Colour::kBlack);
  EXPECT_EQ(current().rects().back().layer, 1);
}

TEST(FractionText, ShortestRoundTripInFixedNotationWithAPoint) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {75.0, "75.0"},       {0.5, "0.5"},
      {0.95 * 100, "95.0"}, {0.0, "0.0"},
      {-2.0, "-2.0"},       {0.1 + 0.2, "0.30000000000000004"},
      {5e-7, "0.0000005"},  {1e21, "1000000000000000000000.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(fraction_text(c.value), c.text) << c.value;
}

}  // namespace

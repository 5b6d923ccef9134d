/*
 * Plays scripted mouse input through the headless engine, draws panels and widgets, and checks
 * what they return and which draw calls the engine recorded. The order matters: start the
 * services, set the script, run EngineProcess(), reset the panel state, then draw. Panels nest
 * through the shared gui_state(), which holds the current parent and the last id given out; an
 * OpenPanel is the parent of what is drawn until it goes out of scope.
 */
#include "shell/gui_panels.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ecs/components/items.hpp"
#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/input_script.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_state.hpp"
#include "shell/pack.hpp"
#include "tests/support/shell_services.hpp"

namespace {

using Colour::kBlack;
using Colour::kWhite;

using Engine::PanelCall;
using Engine::PanelRect;
using Engine::RectCall;
using Engine::TextCall;
using Engine::TileCall;

struct PanelsTest : ::testing::Test {
  // The font is created after the services have started. The spinner test, which starts them anew
  // for each case, repeats both steps in this order.
  void SetUp() override {
    test::start_shell_services();
    // Headless text metric: 8 x 16 pixels a code point at size 16.
    font = FontCreate(0, 16, kWhite, 1, 1.0f, 1.0f);
  }
  // The frame's input: script lines of frame 1.
  void input(const std::string& script) {
    // Scripts name frame 1, so the script has to be set before EngineProcess() plays that frame;
    // loops over several scripts start the services again first. The reset comes last, so the
    // panels drawn next count from id 1 and have no parent.
    Engine::set_input_script(Engine::parse_input_script(script));
    EngineProcess();
    reset_panels();
  }
  // The record of the frame being drawn. EngineProcess() begins a new one, so tests that call
  // input() repeatedly can compare whole lists.
  const Engine::FrameRecord& drawn() const { return Engine::Headless::current(); }

  int32_t font = 0;
};

// A spinner of 100 x 24 at the window's corner: "-" spans x 0 to 24, "+" 76 to 100.
struct SpinnerCase {
  const char* name;
  // The lower bound is 0 and is not passed in.
  int32_t value, max;
  const char* script;
  int frames;  // engine frames played before the spinner
  // The changed value, or nullopt when the input changes nothing.
  std::optional<int32_t> result;
};

TEST_F(PanelsTest, SpinnerStaysWithinItsBoundsAndLeavesTheStateAsItFoundIt) {
  // A button's edges count as inside, so a click at 24, 24 still hits minus and one at 76, 0 hits
  // plus. The held case plays two frames: the press belongs to frame 1 and is no longer new when
  // the spinner sees it in frame 2.
  const SpinnerCase cases[] = {
      {"minus", 3, 5, "1 click 12 12", 1, 2},
      {"minus at 0", 0, 5, "1 click 12 12", 1, std::nullopt},
      {"plus", 3, 5, "1 click 88 12", 1, 4},
      {"plus at max", 5, 5, "1 click 88 12", 1, std::nullopt},
      {"minus on its far corner", 3, 5, "1 click 24 24", 1, 2},
      {"plus on its near edge", 3, 5, "1 click 76 0", 1, 4},
      {"between the buttons", 3, 5, "1 click 50 12", 1, std::nullopt},
      {"beside the box", 3, 5, "1 click 101 12", 1, std::nullopt},
      {"held, not pressed", 3, 5, "1 move 12 12\n1 mousedown 0", 2, std::nullopt},
      {"only hovering", 3, 5, "1 move 88 12", 1, std::nullopt},
  };
  for (const SpinnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::start_shell_services();
    font = FontCreate(0, 16, kWhite, 1, 1.0f, 1.0f);
    // Does the steps of input() by hand, because a case may need more than one engine frame before
    // the panels.
    Engine::set_input_script(Engine::parse_input_script(c.script));
    for (int i = 0; i < c.frames; ++i) EngineProcess();
    reset_panels();
    // Inside an outer panel, which must be the parent and the rectangle again afterwards.
    OpenPanel outer(0, 0, 200, 100, Anchor::Offset, Anchor::Offset);
    const GuiRect before = panel_rect();
    EXPECT_EQ(number_spinner(c.value, c.max, font, 0, 0, 100, 24), c.result);
    // The outer panel is 1, the box 2, minus 3 and plus 4. The count is the same at a bound, so
    // the button without effect is opened as well.
    EXPECT_EQ(gui_state().last_panel_id, 4);
    EXPECT_EQ(gui_state().parent_panel_id, outer.id());
    EXPECT_EQ(panel_rect(), before);
  }
}

TEST_F(PanelsTest, SpinnerDrawsItsBoxButtonsAndTheValueOfTheFrameStart) {
  // The box spans x 10 to 110, so plus covers 86 to 110 and the click hits it. The result is 8
  // while the text drawn is still 7: the caller has to store the result and pass it in again to
  // see it.
  input("1 click 98 30");
  EXPECT_EQ(number_spinner(7, 9, font, 10, 20, 100, 24), 8);
  EXPECT_EQ(drawn().rects(), (std::vector<RectCall>{
                                 {0, 10, 20, 100, 24, true, {kBlack, kBlack, kBlack, kBlack}},
                                 {0, 10, 20, 24, 24, false, {kWhite, kWhite, kWhite, kWhite}},
                                 {0, 86, 20, 24, 24, false, {kWhite, kWhite, kWhite, kWhite}},
                             }));
  // Texts are centred in their panels: the 8 pixels of "-" in a 24 wide button start at 10 + 8 =
  // 18, and "7" in the whole box at 10 + 46 = 56.
  EXPECT_EQ(drawn().texts(), (std::vector<TextCall>{
                                 {0, font, "-", 18, 24, 8, 16},
                                 {0, font, "7", 56, 24, 8, 16},
                                 {0, font, "+", 94, 24, 8, 16},
                             }));
  // Each entry is id, parent and rectangle; both buttons are children of the box.
  EXPECT_EQ(drawn().panels,
            (std::vector<PanelCall>{
                {1, 0, {10, 20, 100, 24}}, {2, 1, {10, 20, 24, 24}}, {3, 1, {86, 20, 24, 24}}}));
}

// Each label widget opens one panel in the current parent and draws its text into it.
TEST_F(PanelsTest, LabelWidgetsStackTheirPanelsAndAlignTheirTexts) {
  input("");
  OpenPanel outer(100, 50, 600, 400, Anchor::Offset, Anchor::Offset);
  label_row("Охотники", font);
  label_row("ab", font);
  ellipsis_label(font, 24);
  text_cell("cell", font, 30, 100, 40, Align::End);
  text_line("line", font, 7, 300);
  EXPECT_EQ(gui_state().last_panel_id, 6);
  EXPECT_EQ(gui_state().parent_panel_id, outer.id());
  // Each panel is placed from the one before it: the second row at 55 + 24 + 5 = 84, the ellipsis
  // at x 105 + 400 = 505, the cell at y 50 + 24 = 74 and the line at 74 + 40 + 7 = 121.
  EXPECT_EQ(drawn().panels, (std::vector<PanelCall>{
                                {1, 0, {100, 50, 600, 400}},
                                {2, 1, {105, 55, 400, 24}},   // at the start, 5 in
                                {3, 1, {105, 84, 400, 24}},   // 5 below the row before
                                {4, 1, {505, 50, 20, 24}},    // right of it, at the top
                                {5, 1, {130, 74, 100, 40}},   // x 30, right below
                                {6, 1, {105, 121, 300, 25}},  // x 5, 7 below
                            }));
  // Width goes by code points, not bytes: the eight Cyrillic letters make 64 pixels. The cell is
  // aligned to its end, so its text starts at 130 + 100 - 32 = 198.
  EXPECT_EQ(drawn().texts(), (std::vector<TextCall>{
                                 {0, font, "Охотники", 105, 55, 64, 16},
                                 {0, font, "ab", 105, 84, 16, 16},
                                 {0, font, "...", 505, 54, 24, 16},
                                 {0, font, "cell", 198, 74, 32, 16},
                                 {0, font, "line", 105, 121, 32, 16},
                             }));
}

TEST_F(PanelsTest, MouseStateOfThePanelCountsItsEdgesAsInside) {
  struct Case {
    const char* script;
    MouseOver state;
  } cases[] = {
      {"1 move 10 10", MouseOver::Hover},     {"1 move 30 30", MouseOver::Hover},
      {"1 move 30.5 30", MouseOver::Outside}, {"1 move 9.5 20", MouseOver::Outside},
      {"1 move 20 31", MouseOver::Outside},   {"1 click 30 10", MouseOver::Clicked},
      {"1 click 31 10", MouseOver::Outside},  {"1 mousedown 1\n1 move 20 20", MouseOver::Hover},
  };
  // The panel covers 10 to 30 on both axes, so 30 is inside and 30.5 is not. A press of mouse
  // button 1 leaves the state at Hover; only button 0 counts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    test::start_shell_services();
    input(c.script);
    OpenPanel p(10, 10, 20, 20, Anchor::Offset, Anchor::Offset);
    EXPECT_EQ(panel_mouse_state(), c.state);
  }
  // Held: the frame after the press.
  test::start_shell_services();
  input("1 move 20 20\n1 mousedown 0");
  // The second frame has no script line, so the press goes on as held and the mouse stays at 20,
  // 20. No panel has been opened since the reset in input(), so none is needed here.
  EngineProcess();
  OpenPanel p(10, 10, 20, 20, Anchor::Offset, Anchor::Offset);
  EXPECT_EQ(panel_mouse_state(), MouseOver::Held);
  EXPECT_EQ(mouse_position(), (std::pair<double, double>{20, 20}));
}

// A press spent before the panels draw is only held for them, spinners included, until the
// panel state is reset for the next frame.
TEST_F(PanelsTest, ASpentPressClicksNoPanelForTheRestOfTheFrame) {
  input("1 click 12 12");
  // Has to come before the panels are drawn, since each panel works out its mouse state when
  // asked.
  spend_press();
  {
    OpenPanel p(0, 0, 20, 20, Anchor::Offset, Anchor::Offset);
    EXPECT_EQ(panel_mouse_state(), MouseOver::Held);
    EXPECT_FALSE(panel_clicked());
  }
  EXPECT_EQ(number_spinner(3, 5, font, 0, 0, 100, 24), std::nullopt);
  // No new engine frame is played: the press is still there for the engine, and only the panel
  // state had marked it as spent. That is why the same spinner now returns 2.
  reset_panels();
  EXPECT_EQ(number_spinner(3, 5, font, 0, 0, 100, 24), 2);
}

// Two screens in a frame number their panels one after the other; the next frame starts at 1.
TEST_F(PanelsTest, PanelIdsGrowThroughTheFrameAndStartAgainAfterTheReset) {
  input("");
  label_row("a", font);
  { OpenPanel second_screen(0, 0, 50, 50, Anchor::Offset, Anchor::Offset); }
  EXPECT_EQ(drawn().panels.back().id, 2);
  input("");
  label_row("a", font);
  EXPECT_EQ(drawn().panels.front().id, 1);
  EXPECT_EQ(gui_state().parent_panel_id, 0);
  // With no panel open the current rectangle is the empty default, although the label has just
  // opened and closed one.
  EXPECT_EQ(panel_rect(), GuiRect{});
}

// A tile fills its panel on each axis, whatever the sheet's tile size.
TEST_F(PanelsTest, PanelTileIsCentredAndScaledToThePanel) {
  struct Case {
    int32_t sheet;
    double tile;  // the sheet's tile size
  } cases[] = {{Pack::kFloorSheet, 32},
               {Pack::kIconSheet, 64},
               {Pack::kItemSheet, 48},
               {Pack::kCardSheet, 256},
               {Pack::kFigureSheet, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    input("");
    OpenPanel p(10, 20, 64, 32, Anchor::Offset, Anchor::Offset);
    panel_tile(c.sheet, 3, Colour::kGrey);
    // The axes scale apart, so a tile is stretched: at size 48 the factors are 64 / 48 and 32 /
    // 48. The position is the panel's centre, 10 + 32 = 42 and 20 + 16 = 36.
    const auto scale_x = static_cast<float>(64 / c.tile);
    const auto scale_y = static_cast<float>(32 / c.tile);
    EXPECT_EQ(drawn().tiles(),
              (std::vector<TileCall>{{0, c.sheet, 3, 42, 36, scale_x, scale_y, 0, Colour::kGrey}}));
  }
}

// A stack shows its item's picture, and its count only from two on, in the black font.
TEST_F(PanelsTest, StackIconShowsTheCountOfTwoOrMore) {
  // stack_icon() draws its count with a font of this table, so the table must exist first.
  create_font_table();
  ECS::World world;
  const ECS::Entity item = world.new_entity();
  item.add(LootItem{.name = "кость", .description = "", .rarity = 2, .icon = 79});
  const auto kScale = static_cast<float>(32 / 48.0);
  for (const int32_t count : {0, 1, 2, 10}) {
    SCOPED_TRACE(count);
    input("");
    OpenPanel p(100, 200, 32, 32, Anchor::Offset, Anchor::Offset);
    stack_icon(item, count);
    EXPECT_EQ(drawn().tiles(),
              (std::vector<TileCall>{{0, Pack::kItemSheet, 79, 116, 216, kScale, kScale}}));
    std::vector<TextCall> texts;
    const std::string shown = std::to_string(count);
    // For 0 and 1 the expected list stays empty, though the picture is drawn. The number starts at
    // the panel's left edge and 6 pixels above its top, at 194; "10" is 16 pixels wide.
    if (count >= 2) {
      texts.push_back({0, font_table().find(kBlackFont)->id, shown, 100, 194,
                       8.0f * static_cast<float>(shown.size()), 16});
    }
    EXPECT_EQ(drawn().texts(), texts);
  }
}

TEST_F(PanelsTest, FillRectUsesOneColourForAllFourCorners) {
  input("");
  // No panel is open, and the rectangle is recorded at exactly the coordinates given.
  fill_rect(1, 2, 3, 4, false, 0x11223344);
  EXPECT_EQ(drawn().rects(),
            (std::vector<RectCall>{
                {0, 1, 2, 3, 4, false, {0x11223344, 0x11223344, 0x11223344, 0x11223344}}}));
}

}  // namespace

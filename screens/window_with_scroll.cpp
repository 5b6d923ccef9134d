/*
 * Draws the shared window frame, the four-row list on the left and the stored items on the right,
 * and handles their clicks in the same pass. `framed` decides whether the window draws at all and
 * then calls `contents`. Scroll positions outlive the frame, so where a button stands relative to
 * its rows decides whether a click shows at once or in the next frame.
 */
#include "screens/window_with_scroll.hpp"

#include <algorithm>
#include <string>

#include "camp/item_tooltip.hpp"
#include "ecs/checked.hpp"
#include "ecs/world.hpp"
#include "shell/division.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"

namespace Management {
namespace {

std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A white button of a scrolled list with its arrows in the black font; whether it was
// clicked.
bool scroll_button(double x, double y, double w, double h, Anchor h_anchor, Anchor v_anchor,
                   std::string_view arrow) {
  OpenPanel button(x, y, w, h, h_anchor, v_anchor);
  fill_panel(true, Colour::kWhite);
  panel_text(font(kBlackFont).id, repeated(arrow, 15), Align::Centre, Align::Centre);
  return panel_clicked();
}

constexpr std::string_view kUpArrows = "^  ";
constexpr std::string_view kDownArrows = "v  ";

}  // namespace

bool just_shown(const ECS::World& world) { return !world.pool<JustShown>().is_empty(); }

bool window_buttons_live(const ECS::World& world) {
  return !just_shown(world) && !world.has<ShowInventory>();
}

std::optional<int32_t> window_spinner(const ECS::World& world, int32_t value, int32_t max,
                                      int32_t font_id, double x, double y, double w, double h) {
  // Called before the check so that the spinner is still drawn in the opening frame; only its
  // result is dropped.
  const std::optional<int32_t> changed = number_spinner(value, max, font_id, x, y, w, h);
  if (just_shown(world)) return std::nullopt;
  return changed;
}

void draw_label(std::string_view text, int32_t font_id, double x, double y) {
  OpenPanel label(x, y, 0, 0, Anchor::Offset, Anchor::Offset);
  panel_text(font_id, text, Align::Start, Align::Start);
}

void list_spacer() { OpenPanel spacer(0, 6, 448, 30, Anchor::Centre, Anchor::After); }

// --- the frame ----------------------------------------------------------------------------

void WindowWithScroll::framed(int32_t window, const std::function<void()>& contents) {
  ECS::World& w = world();
  if (w.get<CurWindow>().window != window) return;
  if (w.has<GameWon>()) return;
  // Comes after the window check, so opening one window leaves the scroll position of the others
  // alone.
  if (just_shown(w)) scroll = 0;
  // Centred on the screen, a little to the left and up, clear of the log strip.
  OpenPanel frame(-12, -50, 900, 500, Anchor::Centre, Anchor::Centre);
  fill_panel(true, FrameColour::kFrame);
  {
    OpenPanel back(5, 5, 80, 75, Anchor::End, Anchor::Start);
    fill_panel(true, Colour::kBlack);
    panel_text(font(kDefaultFont).id, "Назад", Align::Centre, Align::Centre);
    if (panel_clicked() && window_buttons_live(w)) {
      w.set(CurWindow{.window = kMenuWindow});
      return;
    }
  }
  contents();
}

bool WindowWithScroll::left_list(int32_t n, const std::function<RowEnd(int32_t)>& row) {
  const ECS::World& w = world();
  OpenPanel list(0, 0, 466, 500, Anchor::Offset, Anchor::Offset);
  fill_panel(true, FrameColour::kList);
  if (scroll != 0) {
    // The button stands left of `&&` so that it is drawn even while clicks are ignored. A click
    // here moves the rows drawn below in this same frame.
    if (scroll_button(0, 6, 448, 30, Anchor::Centre, Anchor::After, kUpArrows) &&
        window_buttons_live(w)) {
      scroll = std::max(scroll - 1, 0);
    }
  } else {
    list_spacer();
  }
  // With `scroll` 0, ten rows show positions 0 to 3 and two rows show 0 and 1; an empty list gives
  // -1 and the loop does not run.
  const int32_t last = std::min(ECS::add32(scroll, 3), ECS::sub32(n, 1));
  for (int32_t p = scroll; p <= last; ++p) {
    OpenPanel panel(0, 8, 448, 98, Anchor::Centre, Anchor::After);
    fill_panel(true, FrameColour::kRow);
    fill_panel(false, Colour::kWhite);
    if (row(p) == RowEnd::EndFrame) return false;
  }
  // A row lies below the ones shown.
  if (ECS::sub32(n, 1) >= ECS::add32(scroll, 4)) {
    if (scroll_button(0, 6, 448, 30, Anchor::Centre, Anchor::After, kDownArrows) &&
        window_buttons_live(w)) {
      // Ten rows stop at `scroll` 6, which shows positions 6 to 9. The rows are already drawn, so
      // the step shows in the next frame.
      scroll = std::min(scroll + 1, n - 4);
    }
  }
  return true;
}

int32_t* WindowWithScroll::value_at(int32_t position) {
  // Callers must expect null: a list may have more rows than `values` has numbers.
  if (position < 0 || position >= kListRows) return nullptr;
  return &values[static_cast<std::size_t>(position)];
}

// --- the stock list -----------------------------------------------------------------------

namespace {

constexpr double kStockHeight = 309;

// How a row of m icons is drawn: the icon size, and the icons shown.
struct IconRow {
  double size = 48;
  int64_t shown = 0;
  bool cut = false;  // more icons than fit: every shown icon is a full stack, "..." follows
};

// Each size is kept while its icons fit the row's width of 360: 7 of 48 take 336, 11 of 32 and 22
// of 16 take 352. A cut row's 21 icons take 336 and leave 24 for the dots.
IconRow icon_row(int64_t icons) {
  if (icons < 8) return {48, icons, false};
  if (icons < 12) return {32, icons, false};
  if (icons < 23) return {16, icons, false};
  return {16, 21, true};
}

void draw_icon(ECS::Entity item, double size, int32_t count, bool tooltips) {
  OpenPanel icon(0, 0, size, size, Anchor::After, Anchor::Offset);
  stack_icon(item, count);
  if (tooltips && panel_mouse_state() == MouseOver::Hover) item_tooltip(item);
}

}  // namespace

void StockList::draw(ECS::World& world, const std::function<bool(ECS::Entity)>& shows,
                     bool tooltips) {
  const bool live = window_buttons_live(world);
  if (stock_scroll > 0) {
    if (scroll_button(484, 132, 360, 25, Anchor::Offset, Anchor::Offset, kUpArrows) && live) {
      stock_scroll -= 1;
    }
  }
  // Still the result of the previous draw, since this frame's rows are measured only further down.
  if (!stock_fits) {
    if (scroll_button(484, 472, 360, 25, Anchor::Offset, Anchor::Offset, kDownArrows) && live) {
      stock_scroll = ECS::add32(stock_scroll, 1);
    }
  }
  // Reset only after the button above has read it; the loop clears it again at the first row that
  // does not fit.
  stock_fits = true;

  OpenPanel list(484, 160, 360, kStockHeight, Anchor::Offset, Anchor::Offset);
  fill_panel(true, FrameColour::kList);
  double h = 0;
  int32_t skipped = 0;
  for (const auto& [item, count] : *world.get<LootStored>().stored) {
    // Filtered before skipping, so `stock_scroll` counts visible rows and not entries of the
    // store.
    if (count <= 0 || !shows(item)) continue;
    if (skipped < stock_scroll) {
      ++skipped;
      continue;
    }
    const Stackable* stackable = item.try_get<Stackable>();
    const int32_t stack = stackable ? stackable->stack_size : 1;
    const int64_t icons = ceil_div(count, stack);
    const IconRow shape = icon_row(icons);
    // The 2 is the gap above each row. Six rows of 48 reach 300 of the 309; a seventh would reach
    // 350, so it is left out whole and the drawing ends there.
    h += shape.size + 2;
    if (h > kStockHeight) {
      stock_fits = false;
      return;
    }
    OpenPanel row(0, 2, 360, shape.size, Anchor::Offset, Anchor::After);
    for (int64_t i = 0; i < shape.shown; ++i) {
      // The last icon of a whole row holds what is left of the count.
      const bool last = i == icons - 1 && !shape.cut;
      // A count of 25 in stacks of 10 makes three icons holding 10, 10 and 25 - 20 = 5.
      const auto held = static_cast<int32_t>(last ? count - int64_t{stack} * i : stack);
      draw_icon(item, shape.size, held, tooltips);
    }
    if (shape.cut) ellipsis_label(font(kBlackFont).id, shape.size);
  }
}

}  // namespace Management

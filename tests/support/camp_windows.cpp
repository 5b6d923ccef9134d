#include "tests/support/camp_windows.hpp"

#include <string>

namespace test {
namespace {

using Engine::PanelCall;

// The left list's rows and its scroll buttons are as wide as the list; the stock list beside
// it draws the same arrows on narrower buttons.
constexpr double kListWidth = 448;
constexpr double kRowHeight = 98;

const std::string kUp = repeated("^  ", 15);
const std::string kDown = repeated("v  ", 15);

std::optional<PanelCall> list_panel(const ScreenHarness& h, std::string_view text, double height) {
  for (int n = 0; n < h.count_text(text); ++n) {
    const PanelCall& p = h.panel_of_text(text, n);
    if (p.rect.w == kListWidth && (height == 0 || p.rect.h == height)) return p;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PanelCall> list_row(const ScreenHarness& h, std::string_view text) {
  return list_panel(h, text, kRowHeight);
}

// A frame follows every scroll click: the down button is drawn after the rows, so the rows of
// the click's own frame are the ones from before the click.
std::optional<PanelCall> scroll_list_to(ScreenHarness& h, std::string_view text) {
  while (const std::optional<PanelCall> up = list_panel(h, kUp, 0)) {
    h.click_panel(*up);
    h.frame();
  }
  std::optional<PanelCall> row = list_row(h, text);
  while (!row) {
    const std::optional<PanelCall> down = list_panel(h, kDown, 0);
    if (!down) return std::nullopt;
    h.click_panel(*down);
    h.frame();
    row = list_row(h, text);
  }
  return row;
}

bool send_hunters(ScreenHarness& h, std::string_view name, int32_t hunters) {
  h.click_text("Вождь");
  h.frame();  // past the frame that opened the window, whose clicks go nowhere
  const std::optional<PanelCall> row = scroll_list_to(h, name);
  if (!row) return false;
  for (int32_t k = 0; k < hunters; ++k) h.click_in(*row, "+");
  h.click_in(*row, "Отправить");
  return true;
}

}  // namespace test

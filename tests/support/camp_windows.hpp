#pragma once
// The camp's work windows worked as a player works them, on the screen harness: their left
// list found and scrolled by what it drew, and a party sent from the hunters' window.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/draw_list.hpp"
#include "tests/support/screen_harness.hpp"

namespace test {

// The row of the open window's left list that shows `text`, among the rows drawn.
std::optional<Engine::PanelCall> list_row(const ScreenHarness& h, std::string_view text);

// Scrolls the open window's left list to its top, then down until the row that shows `text`
// is drawn; that row, or nothing at the list's end.
std::optional<Engine::PanelCall> scroll_list_to(ScreenHarness& h, std::string_view text);

// From the camp menu: the hunters' card, `hunters` set on the row of the battle `name` and
// "Отправить" clicked. The equipment screen is open after it, unless the store had nothing
// to take along and the battle started at once. False, with nothing sent and the window left
// open, when it draws no row of that battle (the battle is locked, or the game is won).
bool send_hunters(ScreenHarness& h, std::string_view name, int32_t hunters);

}  // namespace test

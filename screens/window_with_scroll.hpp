#pragma once
// The frame that the camp's work windows share: a grey window in the middle of the screen
// with a back button in its corner, header lines at the top of its right half, a scrolled list
// of four big rows on the left and, in the children's and the hunters' windows, a scrolled
// list of the stored items on the right.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "ecs/components/camp.hpp"
#include "ecs/system.hpp"
#include "shell/colour.hpp"

namespace Management {

// A window's list holds at most this many rows with a number of their own.
inline constexpr int32_t kListRows = 100;

// The frame's colours.
namespace FrameColour {
inline constexpr uint32_t kFrame = Colour::kDarkGrey;
inline constexpr uint32_t kList = Colour::kPaleGreen;
inline constexpr uint32_t kRow = Colour::kBlue;
}  // namespace FrameColour

// A window was opened in this frame: its buttons must not take the click that opened it.
bool just_shown(const ECS::World& world);
// The work windows' buttons take clicks: no window was opened in this frame and the
// equipment screen does not lie over them.
bool window_buttons_live(const ECS::World& world);

// The panel layer's number spinner, deaf while a window was opened in this frame: the card
// click that opened it must not also press the spinner lying under the card.
std::optional<int32_t> window_spinner(const ECS::World& world, int32_t value, int32_t max,
                                      int32_t font_id, double x, double y, double w, double h);

// A header line: the text at the top left of an empty panel at (x, y).
void draw_label(std::string_view text, int32_t font_id, double x, double y);
// An empty panel in the place of the list's up button, so that the rows keep their place.
void list_spacer();

// What the drawing of a row tells the list.
enum class RowEnd {
  Next,      // go on with the next row
  EndFrame,  // the window draws nothing more in this frame
};

// The base of the work windows and of the victory window; never placed in a tree. Each
// window keeps a number per list row and the position of its list for the whole run.
class WindowWithScroll : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Management::WindowWithScroll"; }

 protected:
  // The frame steps of window `window`: nothing unless the window is open and the game not
  // won; the list back to the top in the frame the window opens; the grey frame and the
  // back button. `contents` then draws inside the frame, unless the back button closed the
  // window.
  void framed(int32_t window, const std::function<void()>& contents);

  // The left list over `n` rows: its up and down buttons and the four rows shown from
  // `scroll` on, each drawn by `row` (given the row's position in the whole list) inside its
  // panel. False when a row ended the frame.
  bool left_list(int32_t n, const std::function<RowEnd(int32_t)>& row);

  // The number of the row at `position`; nothing beyond the first 100 rows.
  int32_t* value_at(int32_t position);
  // Every row's number back to 0.
  void clear_values() { values.fill(0); }

  std::array<int32_t, kListRows> values{};
  int32_t scroll = 0;  // the position of the first row shown
};

// The list of stored items on the right of the children's and the hunters' windows, with
// its own scroll position.
class StockList {
 public:
  // The entries of `LootStored` with a count above 0 whose item passes `shows`, in the
  // store's order, as rows of icons; the buttons scroll by one row. With `tooltips` the
  // item under the mouse is described.
  void draw(ECS::World& world, const std::function<bool(ECS::Entity)>& shows, bool tooltips);

  int32_t stock_scroll = 0;  // rows skipped at the top
  bool stock_fits = false;   // whether the list drawn in the last frame fitted its panel
};

}  // namespace Management

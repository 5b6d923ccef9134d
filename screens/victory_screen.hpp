#pragma once
// The victory window.

#include <string_view>

#include "ecs/system.hpp"
#include "screens/window_with_scroll.hpp"

namespace Management {

// The victory window, drawn over everything else while `GameWon` is present: the closing
// text with the values the tribe carries to the other tribes, and the game's statistics.
// It takes no input.
class RenderWin : public Management::WindowWithScroll {
 public:
  using WindowWithScroll::WindowWithScroll;
  std::string_view class_name() const override { return "Management::RenderWin"; }
  void execute() override;
};

}  // namespace Management

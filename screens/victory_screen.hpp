#pragma once
// The victory window.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"
#include "screens/window_with_scroll.hpp"

namespace Management {

// The victory window, drawn while `GameWon` is present.
class RenderWin : public Management::WindowWithScroll {
 public:
  using WindowWithScroll::WindowWithScroll;
  std::string_view class_name() const override { return "Management::RenderWin"; }
  void execute() override;
};

}  // namespace Management

#pragma once
// The hunters' window.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"
#include "screens/window_with_scroll.hpp"

namespace Management {

// The hunters' window: the battles on offer.
class RenderLeader : public Management::WindowWithScroll {
 public:
  using WindowWithScroll::WindowWithScroll;
  std::string_view class_name() const override { return "Management::RenderLeader"; }
  void execute() override;
};

}  // namespace Management

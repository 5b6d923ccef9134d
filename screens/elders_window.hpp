#pragma once
// The elders' research window.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"
#include "screens/window_with_scroll.hpp"

namespace Management {

// The elders' research window.
class RenderShaman : public Management::WindowWithScroll {
 public:
  using WindowWithScroll::WindowWithScroll;
  std::string_view class_name() const override { return "Management::RenderShaman"; }
  void execute() override;
};

}  // namespace Management

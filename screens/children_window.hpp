#pragma once
// The children's work window.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"
#include "screens/window_with_scroll.hpp"

namespace Management {

// The children's work window: searches, the fire and crafting.
class RenderFire : public Management::WindowWithScroll {
 public:
  using WindowWithScroll::WindowWithScroll;
  std::string_view class_name() const override { return "Management::RenderFire"; }
  void execute() override;
};

}  // namespace Management

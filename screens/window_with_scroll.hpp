#pragma once
// The frame of the camp's scrolling windows.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

namespace Management {

// The base of the scrolling windows; never placed in a tree.
class WindowWithScroll : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Management::WindowWithScroll"; }
};

}  // namespace Management

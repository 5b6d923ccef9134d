#pragma once
// The event log window.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

// The log window, drawn in every frame.
class ShowLog : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "ShowLog"; }
  void init() override;
  void execute() override;
};

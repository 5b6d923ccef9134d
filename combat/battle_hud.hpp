#pragma once
// What the battle shows beside the map: the end-turn button, the key hints and the selected
// fighter's panel.

#include <string_view>

#include "ecs/system.hpp"

namespace Combat {

// The battle panel and the key hints.
class RenderHUD : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::RenderHUD"; }
  void execute() override;
};

}  // namespace Combat

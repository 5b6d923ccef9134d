#pragma once
// The equipment screen before a battle.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

namespace Management {

// The equipment screen and the start of a battle.
class RenderInventory : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Management::RenderInventory"; }
  void execute() override;
};

}  // namespace Management

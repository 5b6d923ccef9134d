#pragma once
// The end of a battle.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

namespace Combat {

// Ends the battle when one side is gone.
class CheckCombatEnd : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::CheckCombatEnd"; }
  void execute() override;
};

}  // namespace Combat

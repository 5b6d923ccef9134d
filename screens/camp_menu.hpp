#pragma once
// The camp menu.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

namespace Management {

// The camp menu with its window buttons and "Следующий год".
class RenderMenu : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Management::RenderMenu"; }
  void execute() override;
};

}  // namespace Management

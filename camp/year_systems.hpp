#pragma once
// The yearly turn.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

namespace Management {

// One year of the camp on each `Management::NextMonth`.
class ScrollMonth : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Management::ScrollMonth"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

}  // namespace Management

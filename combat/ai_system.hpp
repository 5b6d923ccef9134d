#pragma once
// The warriors that fight by themselves.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

namespace Combat {

// Acts for the wolves and the warriors that move by themselves.
class ProcessAI : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::ProcessAI"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void preprocess() override;
  void process(ECS::Entity e) override;
};

}  // namespace Combat

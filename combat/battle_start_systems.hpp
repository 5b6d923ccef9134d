#pragma once
// The battles on offer and the set-up of a battle.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

namespace Combat {

// Creates the battles on offer at a new game.
class InitScenarios : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::InitScenarios"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

// Sets a battle up on each `Combat::InitiateScenario`.
class StartMap : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::StartMap"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

}  // namespace Combat

#pragma once
// The battles on offer and the set-up of a battle.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

namespace Combat {

// Creates the battles on offer at a new game: three hunts, the attack on the aliens'
// expedition and the attack on their base, the last two once their research is complete.
class InitScenarios : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::InitScenarios"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

// Sets a battle up on each `Combat::InitiateScenario`: the map, the tribe's side, the
// enemies, the opening lines of the log; then the battle is on, its results all zero but
// for those the map had no room for, who count as come home.
class StartMap : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::StartMap"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

}  // namespace Combat

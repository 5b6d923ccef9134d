#pragma once
// The movement and attack statistics of units.

#include <optional>
#include <string_view>

#include "ecs/components/units.hpp"
#include "ecs/system.hpp"

namespace Combat {

// How unit `e` moves with what it carries now: wolves and children cover two cells, anyone
// else one; the fastest carried item raises that (speeds do not add up), and a jump item
// lets it jump.
MoveStats move_stats_for(ECS::Entity e);

// Gives a unit without them its movement statistics.
class GenerateMoveStats : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::GenerateMoveStats"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

// The attack statistics of every equipped unit, from its equipment.
class GenerateAttackStats : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::GenerateAttackStats"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

}  // namespace Combat

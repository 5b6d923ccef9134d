#pragma once
// The aliens' attackers and the warriors' shields at the end of a turn.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

namespace Combat {

// The attackers' moves and strikes.
class MoveAttackers : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::MoveAttackers"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

// The shields' charge and breaking.
class ProcessShields : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::ProcessShields"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

}  // namespace Combat

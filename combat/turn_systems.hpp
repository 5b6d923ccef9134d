#pragma once
// Turns and the player's input in battle.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

namespace Combat {

// Turns an end of turn put off by one frame into a `Combat::EndTurn` on the same entity.
class ProcessDeferredEndTurn : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::ProcessDeferredEndTurn"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

// The battle keys: wait, strike the nearest enemy, move.
class ProcessKeys : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::ProcessKeys"; }
  void execute() override;
};

// Carries out each action on a cell.
class ProcessClicks : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::ProcessClicks"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

// Starts the player's next turn.
class NextTurnActivate : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::NextTurnActivate"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

}  // namespace Combat

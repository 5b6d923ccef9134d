#pragma once
// Turns and the player's input in battle.
//
// Every fighter of the tribe has one action a turn, two with double speed. The player (or
// the automatic fighters) spends them through clicks on cells and the battle keys; once no
// fighter has an action left, the turn ends in the next frame, the enemies act, and every
// fighter gets its actions back.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"
#include "ecs/values.hpp"

namespace Combat {

// Asks for an action of `by` on `cell`: a new `Combat::CellClick`, carried out later in the
// frame by `Combat::ProcessClicks` under the rules of a player's click.
void act_on_cell(ECS::World& world, ECS::v2i cell, ECS::Entity by);

// Selects the first fighter, in pool order, that has an action left, and lets every other
// holder of the selection go; nothing when none has.
void select_first_ready(ECS::World& world);

// Closes an action carried out by `by`: the action is spent, the end of the turn is asked
// for when no fighter has an action left, `by` loses the selection, leaves the battle when
// it `fled`, and the next ready fighter is selected.
void end_action(ECS::Entity by, bool fled);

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

#pragma once
// The aliens' attackers and the warriors' shields at the end of a turn.
//
// An attacker strikes along its row and its column over any distance: it kills (or, when it
// flies, carries off) the nearest fighter of the tribe in those lines that no shield
// protects, and takes its place; with no such fighter it moves to a cell of its lines from
// which fighters can be seen. The shields act after the attackers: a shield fitted at one
// turn end first protects at the next, and wears out over the turns.

#include <optional>
#include <string_view>
#include <vector>

#include "ecs/system.hpp"
#include "ecs/values.hpp"

namespace Combat {

// The attackers' moves and strikes.
class MoveAttackers : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::MoveAttackers"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;

 private:
  // Per cell: the fighters standing in its row plus those in its column, at the start of
  // the pass. Kept between passes so that a map of the same size needs no new grid.
  ECS::IntGrid line_counts_;
  // The cells one attacker may move to.
  std::vector<ECS::v2i> candidates_;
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

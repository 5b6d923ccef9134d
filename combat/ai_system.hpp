#pragma once
// The warriors that fight by themselves: the wolves and the frenzied fighters. While they
// have actions left each acts once a frame, through a click of its own that the clicks'
// rules carry out later in the frame: it strikes the weakest enemy in reach, or walks toward
// the enemies keeping out of the attackers' lines, or flees when nothing else is left; in
// the aliens' raid on the camp it heads for the map's border. It draws no random numbers.

#include <optional>
#include <string_view>
#include <vector>

#include "ecs/system.hpp"
#include "ecs/values.hpp"

namespace Combat {

// Acts for the wolves and the warriors that move by themselves.
class ProcessAI : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::ProcessAI"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void preprocess() override;
  void process(ECS::Entity e) override;

  // How good each cell is to walk to, lower is better: the scores of the positions at the
  // start of the frame, worked out when first read in it.
  const ECS::IntGrid& cell_scores();

 private:
  bool choose_attack(ECS::Entity e);
  void choose_move(ECS::Entity e, const std::vector<ECS::v2i>& cells);
  void score_cells();

  ECS::IntGrid cell_scores_;
  bool scored_ = false;  // `cell_scores_` holds this frame's scores
  // The walking enemies' pass over the map, kept from frame to frame: its queue of cells
  // and the enemies standing off the map, whose distances are taken one by one.
  std::vector<ECS::v2i> queue_;
  std::vector<ECS::v2i> off_map_;
};

}  // namespace Combat

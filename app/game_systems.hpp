#pragma once
// The game's trees: `GameSystems` and the root that a frame runs.

#include <memory>
#include <string_view>

#include "ecs/system.hpp"

// Combat::AllSystems, Management::AllSystems, ShowLog, Management::RenderWin.
class GameSystems : public ECS::Systems {
 public:
  explicit GameSystems(ECS::World& world);
  std::string_view class_name() const override { return "GameSystems"; }
};

// The root: Management::StartNewGame, BasicSystems, GameSystems. Not started.
std::unique_ptr<ECS::Systems> make_root_systems(ECS::World& world);

// The root for the fresh world after a save that failed to load: BasicSystems, a
// KeyReactSystem with empty tables (which creates its entity), Management::StartNewGame,
// GameSystems. Not started.
std::unique_ptr<ECS::Systems> make_root_systems_after_failed_load(ECS::World& world);

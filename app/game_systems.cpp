/*
 * Assembles the trees in the order a frame runs them. Systems keep working on the given world, so
 * it must outlive the tree.
 */
#include "app/game_systems.hpp"

#include "app/basic_systems.hpp"
#include "app/camp_tree.hpp"
#include "app/combat_tree.hpp"
#include "app/key_react_system.hpp"
#include "camp/new_game_systems.hpp"
#include "screens/log_window.hpp"
#include "screens/victory_screen.hpp"

GameSystems::GameSystems(ECS::World& world) : Systems(world) {
  add<Combat::AllSystems>().add<Management::AllSystems>();
  // These two stand outside the gated trees, so neither battle gate stops them.
  add<ShowLog>().add<Management::RenderWin>();
}

std::unique_ptr<ECS::Systems> make_root_systems(ECS::World& world) {
  auto root = std::make_unique<ECS::Systems>(world);
  root->add<Management::StartNewGame>().add<BasicSystems>().add<GameSystems>();
  return root;
}

std::unique_ptr<ECS::Systems> make_root_systems_after_failed_load(ECS::World& world) {
  auto root = std::make_unique<ECS::Systems>(world);
  // With empty tables its execute does nothing; only the entity its constructor makes matters.
  root->add<BasicSystems>().add<KeyReactSystem>(KeyTable{}, KeyTable{});
  root->add<Management::StartNewGame>().add<GameSystems>();
  return root;
}

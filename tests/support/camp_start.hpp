#pragma once
// The camp on the headless engine, for tests and benchmarks: the shell services that a new
// game reads, and the head of the camp tree that builds a new game's catalogues.

#include <cstdint>
#include <utility>
#include <vector>

#include "camp/item_systems.hpp"
#include "camp/new_game_systems.hpp"
#include "camp/research_systems.hpp"
#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "engine/headless.hpp"
#include "shell/constants.hpp"
#include "shell/fonts.hpp"
#include "shell/run_state.hpp"

namespace test {

// A fresh headless engine, the shell's services as at program start, the four fonts, and
// game constants that hold the given start population and patience, zeros elsewhere.
inline void start_camp_services(std::vector<int32_t> start_pop = {10, 5, 3}, int32_t patience = 0) {
  Engine::Headless::start_fresh();
  reset_shell_services();
  create_font_table();
  GameConstants c;
  c.start_pop = std::move(start_pop);
  c.patience = patience;
  set_constants(c);
}

// The new-game start, `InitResearch` and `InitRecipes`, in their order of the camp tree,
// then the removers of the new game's two events.
inline void add_new_game_systems(ECS::Systems& tree) {
  ECS::World& w = tree.world();
  tree.add<Management::StartNewGame>().add<InitResearch>().add<InitRecipes>();
  tree.add(ECS::RemoveAllOf::of<NewGame>(w));
  tree.add(ECS::RemoveAllOf::of<Management::RecalculateTotalWorkpower>(w));
}

}  // namespace test

#include "app/camp_tree.hpp"

#include "camp/item_systems.hpp"
#include "camp/new_game_systems.hpp"
#include "camp/research_systems.hpp"
#include "camp/year_systems.hpp"
#include "combat/battle_start_systems.hpp"
#include "ecs/world.hpp"
#include "screens/camp_menu.hpp"
#include "screens/children_window.hpp"
#include "screens/elders_window.hpp"
#include "screens/equipment_screen.hpp"
#include "screens/hunters_window.hpp"

namespace Management {

AllSystems::AllSystems(ECS::World& world) : GatedSystems(world, RunsWhen::OutOfBattle) {
  using ECS::RemoveAllOf;
  // A new game: the catalogues, the battles on offer, the debug mode.
  add<InitResearch>().add<InitRecipes>().add<Combat::InitScenarios>().add<ProcessDebugMode>();
  add(RemoveAllOf::of<NewGame>(world));
  add<CountFood>().add<CheckResearchPossible>();
  // The windows.
  add<RenderMenu>().add<RenderLeader>().add<RenderShaman>().add<RenderFire>();
  add<RenderInventory>();
  add(RemoveAllOf::of<JustShown>(world)).add(RemoveAllOf::of<ResearchPossible>(world));
  // The year and the research it completes.
  add<ScrollMonth>().add<UpdateResearch>().add<UpdateResearchMultiplier>();
  add<UnlockResearchByResearch>();
  add(RemoveAllOf::of<ResearchJustComplete>(world)).add(RemoveAllOf::of<NextMonth>(world));
  // A battle to start, the unlocks by items, the work power.
  add<Combat::StartMap>().add(RemoveAllOf::of<Combat::InitiateScenario>(world));
  add<UnlockResearchByItem>().add<CalculateTotalWorkpower>();
  add(RemoveAllOf::of<RecalculateTotalWorkpower>(world));
}

}  // namespace Management

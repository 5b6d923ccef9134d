#include "combat/battle_start_systems.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "combat/battle_setups.hpp"
#include "combat/raid_setup.hpp"
#include "ecs/components/camp.hpp"
#include "ecs/components/research.hpp"
#include "ecs/world.hpp"

namespace Combat {

namespace {

struct ScenarioRow {
  std::string_view name;
  int32_t scenario;
  int32_t level;
  int32_t min_hunters;
  int32_t max_hunters;
  std::optional<ResearchKey> required;
};

// The battles on offer, in the order the hunters' window lists them.
constexpr std::array<ScenarioRow, 5> kScenarios{{
    {"Охота на зверей (маленькая стая, 1-2 зверя)", kHuntBattle, 1, 3, 6, std::nullopt},
    {"Охота на зверей (средняя стая, 3-6 зверей)", kHuntBattle, 2, 4, 9, std::nullopt},
    {"Охота на зверей (большая стая, 7-12 зверей)", kHuntBattle, 3, 8, 20, std::nullopt},
    {"Нападение на экспедицию пришельцев", kAlienBattle, kExpeditionLevel, 1, 4,
     ResearchKey::skywatch},
    {"Нападение на базу пришельцев", kAlienBattle, 3, 5, 20, ResearchKey::wiman},
}};

}  // namespace

std::optional<ECS::Filter> InitScenarios::filter(ECS::World& world) {
  return ECS::Filter::of<NewGame>(world);
}

// The research is looked up before any record is made, so a missing key makes none.
void InitScenarios::process(ECS::Entity) {
  const ECS::KeyMap<ResearchKey>& research = *world().get<ResearchTable>().entries;
  std::array<ECS::MaybeEntity, kScenarios.size()> required{};
  for (std::size_t i = 0; i < kScenarios.size(); ++i) {
    if (kScenarios[i].required) required[i] = research.at(*kScenarios[i].required);
  }
  for (std::size_t i = 0; i < kScenarios.size(); ++i) {
    const ScenarioRow& row = kScenarios[i];
    world().new_entity().add(ScenarioRecord{.name = std::string(row.name),
                                            .scenario = row.scenario,
                                            .level = row.level,
                                            .min_hunters = row.min_hunters,
                                            .max_hunters = row.max_hunters,
                                            .max_exclusive = false,
                                            .required_research = required[i]});
  }
}

std::optional<ECS::Filter> StartMap::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::InitiateScenario>(world);
}

void StartMap::process(ECS::Entity e) {
  ECS::World& w = world();
  const InitiateScenario event = e.get<InitiateScenario>();
  switch (event.scenario) {
    case kHuntBattle:
      set_up_hunt(w, event.level);
      break;
    case kAlienBattle:
      set_up_alien_battle(w, event.level);
      break;
    case kRaidBattle:
      set_up_raid(w);
      break;
    default:
      break;  // no set-up: the battle ends at once
  }
  // The flag names the battle under way, or the last one started: any other start clears
  // it, or a won expedition after a lost attack on the base would win the game.
  const bool base = event.scenario == kAlienBattle && event.level != kExpeditionLevel;
  if (!base && w.has<FinalBattle>()) w.remove<FinalBattle>();
  w.set(InCombat{});
  // Every count starts at 0: members left off the map are counted by the end of the battle.
  w.set(CombatResults{.scenario = event.scenario, .tally = ECS::Shared(Tally{})});
}

}  // namespace Combat

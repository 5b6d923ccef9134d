/*
 * Prepares hunters for a battle and ends the preparation one of two ways. make_fighters creates
 * the entities that carry equipment; set_off then takes the hunters off the tribe's counts and
 * raises the scenario, while call_off returns the equipment and drops the fighters.
 */
#include "camp/expedition.hpp"

#include <algorithm>
#include <cstddef>

#include "camp/homecoming.hpp"
#include "ecs/checked.hpp"
#include "shell/constants.hpp"

namespace Management {

void make_fighters(ECS::World& w, int32_t count) {
  // A negative size is raised to 0 first, since the cast to size_t would make it huge.
  const auto room = static_cast<std::size_t>(std::max(constants().equip_size, 0));
  for (int32_t k = 0; k < count; ++k) {
    Combat::Equip equip;
    equip.items->reserve(room);
    const ECS::Entity fighter = w.new_entity();
    fighter.add(equip);
    if (k % 2 == 0) fighter.add(Combat::IsWoman{});
  }
}

void set_off(ECS::World& w) {
  const ShowInventory battle = w.get<ShowInventory>();
  const Population& population = w.get<Population>();
  int32_t& free = ECS::checked_at(*population.free, kHunters);
  int32_t& total = ECS::checked_at(*population.total, kHunters);
  // Both results are ready before either count is written, so a failed subtraction changes
  // neither.
  const int32_t free_left = ECS::sub32(free, battle.hunters);
  const int32_t total_left = ECS::sub32(total, battle.hunters);
  free = free_left;
  total = total_left;
  w.new_entity().add(Combat::InitiateScenario{
      .scenario = battle.scenario, .hunters = battle.hunters, .level = battle.level});
  w.remove<ShowInventory>();
}

void call_off(ECS::World& w) {
  ECS::CountMap& store = *w.get<LootStored>().stored;
  for (const ECS::Entity fighter : w.pool<Combat::Equip>().entities()) {
    // The equipment must go back before its carrier is destroyed.
    return_equipment(fighter, store);
    fighter.destroy();
  }
  w.remove<ShowInventory>();
}

}  // namespace Management

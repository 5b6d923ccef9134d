#include "combat/battle_gate.hpp"

#include "ecs/world.hpp"

namespace Combat {

bool GatedSystems::open() const { return world().has<InCombat>() == (when_ == RunsWhen::InBattle); }

void GatedSystems::execute() {
  if (open()) Systems::execute();
}

}  // namespace Combat

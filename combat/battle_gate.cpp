#include "combat/battle_gate.hpp"

#include "ecs/world.hpp"
#include "shell/gui_panels.hpp"

namespace Combat {

bool GatedSystems::open() const { return world().has<InCombat>() == (when_ == RunsWhen::InBattle); }

void GatedSystems::execute() {
  if (!open()) return;
  Systems::execute();
  // A battle that ends in this frame hands over to the camp within the frame. The press that
  // ended it was made on the battle's screen: the camp's screens, drawn over the same spot,
  // must not take it as well.
  if (when_ == RunsWhen::InBattle && !open()) spend_press();
}

}  // namespace Combat

#pragma once
// The tribe's side of a battle: who goes, in the order they are placed, and what becomes of
// those the map had no room for.

#include <cstdint>
#include <vector>

#include "combat/placement.hpp"
#include "ecs/components/battle.hpp"
#include "ecs/entity.hpp"
#include "ecs/values.hpp"

namespace ECS {
class World;
}

namespace Combat {

class Party {
 public:
  void add(ECS::Entity member) { members_.push_back(member); }
  const std::vector<ECS::Entity>& members() const { return members_; }
  int32_t size() const { return static_cast<int32_t>(members_.size()); }

  // Places the members in list order by the free-cell search over `zone`. Each placed member
  // gets its figure and its actions for the first turn.
  void place(const MapData& map, const Zone& zone);

  // The end of a set-up: a wolf left off the map goes back to being its item in the store
  // and its entity is destroyed. The other members left off the map keep their equipment;
  // the end of the battle brings them home with it, and counts them there only.
  void send_unplaced_wolves_home(ECS::CountMap& store);

 private:
  std::vector<ECS::Entity> members_;
  std::size_t placed_ = 0;
};

// The figure of a tribe member: an elder or a child by their group, a wolf, a huntress or a
// hunter.
const Figure& tribe_figure(ECS::Entity member);

// A new wolf made from one unit of `item`; it bites at arm's length and carries no weapon.
ECS::Entity make_wolf(ECS::World& world, ECS::Entity item);

// The party of a hunt or an attack on the aliens: everyone holding `Combat::Equip`, in the
// pool's order, then the wolves their items became. A wolf item leaves the equipment as that
// many wolves; the first item that grants double speed to a fighter without it is used up
// and brings the automatic moves and the melee-only attack it also grants; every other stack
// stays, in order.
Party prepare_fighters(ECS::World& world);

}  // namespace Combat

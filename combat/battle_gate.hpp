#pragma once
// A tree that runs only while a battle is on, or only while none is. The battle flag is read
// when the tree's turn comes, before anything else: a tree shut by it does nothing, it does
// not even check that it was started.

#include "ecs/system.hpp"

namespace Combat {

class GatedSystems : public ECS::Systems {
 public:
  enum class RunsWhen { InBattle, OutOfBattle };

  GatedSystems(ECS::World& world, RunsWhen when) : Systems(world), when_(when) {}

  // Whether the gate is open in the world as it stands.
  bool open() const;
  void execute() override;

 private:
  RunsWhen when_;
};

}  // namespace Combat

#include "app/key_react_system.hpp"

#include <utility>

#include "ecs/world.hpp"

KeyReactSystem::KeyReactSystem(ECS::World& world, KeyTable press, KeyTable hold)
    : System(world),
      entity_(world.new_entity()),
      press_(std::move(press)),
      hold_(std::move(hold)) {}

// Not built yet: the values of the pressed and held keys set on the entity.
void KeyReactSystem::execute() {}

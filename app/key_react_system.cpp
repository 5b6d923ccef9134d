/*
 * Polls the keys each pass and writes table values to its own entity; it never removes them.
 */
#include "app/key_react_system.hpp"

#include <utility>

#include "ecs/world.hpp"
#include "engine/engine.hpp"

KeyReactSystem::KeyReactSystem(ECS::World& world, KeyTable press, KeyTable hold)
    : System(world),
      entity_(world.new_entity()),
      press_(std::move(press)),
      hold_(std::move(hold)) {}

// The keys pressed in this frame, then the keys down.
void KeyReactSystem::execute() {
  for (const auto& [key, value] : press_) {
    if (KeyState(key) == Engine::kPressed) ECS::set_value(entity_, value);
  }
  // A key just pressed is not up either, so its hold value is set after its press value.
  for (const auto& [key, value] : hold_) {
    if (KeyState(key) != Engine::kUp) ECS::set_value(entity_, value);
  }
}

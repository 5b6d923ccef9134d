#include "app/basic_systems.hpp"

#include "app/gui_state.hpp"
#include "ecs/world.hpp"
#include "engine/engine.hpp"

// A step whose body is empty here is not built yet.

// Not built yet: the engine start, the game constants and the fonts, once per run.
void EngineSystem::init() {}

void EngineSystem::execute() {
  EngineProcess();
  gui_state().reset();
}

// Key -1 is the window's close request.
void ShouldQuitSystem::execute() {
  if (KeyState(-1) != 0) world().new_entity().add(QuitEvent{});
}

void CameraSystem::init() {}

void CameraSystem::execute() {}

std::optional<ECS::Filter> RenderSystem::filter(ECS::World& world) {
  return ECS::Filter::of<RenderPosition>(world).any_of<RenderSprite, RenderTile>();
}

void RenderSystem::process(ECS::Entity) {}

BasicSystems::BasicSystems(ECS::World& world) : Systems(world) {
  add<EngineSystem>().add<ShouldQuitSystem>().add<CameraSystem>().add<RenderSystem>();
}

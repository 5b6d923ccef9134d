#pragma once
// The systems that tie the world to the engine: the frame, the quit request, the camera and
// the drawing of entities, and the tree that holds them.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ecs/insertion_map.hpp"
#include "ecs/system.hpp"

// The end of every frame: the engine shows it and reads the next frame's input, and the GUI
// panel state starts again from zero. Then the hook of `set_after_frame`, if any.
void finish_frame();
// Called after every `finish_frame` (the command line's screenshots); empty: nothing.
void set_after_frame(std::function<void()> hook);

// The physics materials handed to the engine at its start: body class -> material id (the two
// built-in classes are the engine's own), class -> four parameters, and collision rules. The
// game adds no class of its own, so the start makes no call with them.
struct MaterialTables {
  ECS::InsertionMap<std::string, int32_t> ids{{"Engine::StaticBody", 1},
                                              {"Engine::KinematicBody", 2}};
  ECS::InsertionMap<std::string, std::array<double, 4>> params;
  ECS::InsertionMap<std::pair<std::string, std::string>, int32_t> collisions;
};
MaterialTables& material_tables();

// Tests: the next EngineSystem init starts the engine again.
void forget_engine_start();

// Starts the engine once per process: the settings, the resource pack (refused, before the
// window opens, when it lacks a font, picture or sheet the game draws or has one the game
// cannot use), the materials, the game constants and the fonts. Later inits (the tree made
// after a save failed to load) do nothing. A start that fails is not tried again.
class EngineSystem : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "EngineSystem"; }
  void init() override;
  // finish_frame.
  void execute() override;
};

// Turns the window's close request into a `QuitEvent`.
class ShouldQuitSystem : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "ShouldQuitSystem"; }
  void execute() override;
};

// Hands `CameraPosition` to the engine.
class CameraSystem : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "CameraSystem"; }
  void init() override;
  void execute() override;
};

// Draws every entity with a position and a sprite or a tile.
class RenderSystem : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "RenderSystem"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
  void process_matches(const ECS::Filter& filter) override;
};

// EngineSystem, ShouldQuitSystem, CameraSystem, RenderSystem.
class BasicSystems : public ECS::Systems {
 public:
  explicit BasicSystems(ECS::World& world);
  std::string_view class_name() const override { return "BasicSystems"; }
};

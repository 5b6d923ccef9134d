#pragma once
// The systems that tie the world to the engine: the frame, the quit request, the camera and
// the drawing of entities, and the tree that holds them.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

// Starts the engine once per run; closes every frame.
class EngineSystem : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "EngineSystem"; }
  void init() override;
  // The engine frame, then the GUI panel state back to zero.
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
};

// EngineSystem, ShouldQuitSystem, CameraSystem, RenderSystem.
class BasicSystems : public ECS::Systems {
 public:
  explicit BasicSystems(ECS::World& world);
  std::string_view class_name() const override { return "BasicSystems"; }
};

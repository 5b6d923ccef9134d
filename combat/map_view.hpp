#pragma once
// The battle map as the player sees it: the map with its reach, floor and exits, the loot,
// the units with their weapons and health bars, the targets and the threats.

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "ecs/system.hpp"
#include "shell/clock.hpp"

namespace Combat {

// markers blink by `clock` (milliseconds; the monotonic clock unless a test gives its own).
class RenderMap : public ECS::System {
 public:
  explicit RenderMap(ECS::World& world, std::function<double()> clock = monotonic_ms)
      : System(world), clock_(std::move(clock)) {}
  std::string_view class_name() const override { return "Combat::RenderMap"; }
  void execute() override;

 private:
  std::function<double()> clock_;
};

// Draws the loot lying on the map.
class RenderLoot : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::RenderLoot"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
  void process_matches(const ECS::Filter& filter) override;
};

// Draws the units.
class RenderUnits : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::RenderUnits"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

// Marks the enemies the selected warrior reaches.
class RenderCanAttack : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::RenderCanAttack"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

// Draws the threatened cells.
class RenderAttacks : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::RenderAttacks"; }
  void execute() override;
};

}  // namespace Combat

#pragma once
// The research catalogue and the elders' progress in it.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

// Builds the research catalogue at a new game.
class InitResearch : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "InitResearch"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

// Marks the research entries that the elders may work on this frame.
class CheckResearchPossible : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "CheckResearchPossible"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
  void process_matches(const ECS::Filter& filter) override;
};

// The year's research progress.
class UpdateResearch : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "UpdateResearch"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

// Raises the global research speed when a research that speeds it up completes.
class UpdateResearchMultiplier : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "UpdateResearchMultiplier"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
  void process_matches(const ECS::Filter& filter) override;
};

// Unlocks the research that a just completed research names.
class UnlockResearchByResearch : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "UnlockResearchByResearch"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

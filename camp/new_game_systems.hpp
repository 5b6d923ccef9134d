#pragma once
// The new game and the camp's per-frame bookkeeping.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

namespace Management {

// The new-game and quit keys, and the start of a new game on each `NewGame`.
class StartNewGame : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Management::StartNewGame"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void preprocess() override;
  void process(ECS::Entity e) override;
};

// At a new game in debug mode: every research done, one of every item, a save.
class ProcessDebugMode : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Management::ProcessDebugMode"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

// The camp's food total: the free food plus the food value of the store.
class CountFood : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Management::CountFood"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void preprocess() override;
  void process(ECS::Entity e) override;
  void process_matches(const ECS::Filter& filter) override;

 private:
  void count(ECS::Entity kind, const FoodValue& value);
};

// The children's work bonus from the tools in the store.
class CalculateTotalWorkpower : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Management::CalculateTotalWorkpower"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

}  // namespace Management

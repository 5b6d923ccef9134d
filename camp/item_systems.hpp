#pragma once
// The item catalogue and the research that stored items unlock.

#include <optional>
#include <string_view>

#include "ecs/system.hpp"

// Builds the item catalogue and the recipes at a new game.
class InitRecipes : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "InitRecipes"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

// Unlocks a research once its item is in the store.
class UnlockResearchByItem : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "UnlockResearchByItem"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void process(ECS::Entity e) override;
};

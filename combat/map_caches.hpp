#pragma once
// The grids the battle's rules read (who stands where, what lies where, which cells are
// threatened), rebuilt from the units, the loot and the attackers every battle frame.

#include <optional>
#include <string_view>
#include <vector>

#include "ecs/system.hpp"

namespace Combat {

// Rebuilds the map's unit grid.
class CacheUnits : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::CacheUnits"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void preprocess() override;
  void process(ECS::Entity e) override;
};

// Rebuilds the map's loot grid.
class CacheLoot : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::CacheLoot"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void preprocess() override;
  void process(ECS::Entity e) override;
};

// Rebuilds the map's grid of threatened cells.
class CacheAttacks : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Combat::CacheAttacks"; }
  std::optional<ECS::Filter> filter(ECS::World& world) override;
  void preprocess() override;
  void process(ECS::Entity e) override;

 private:
  // The rows and columns threatened so far in this frame, so that each is marked once
  // however many attackers stand in it.
  std::vector<bool> rows_marked_;
  std::vector<bool> columns_marked_;
};

}  // namespace Combat

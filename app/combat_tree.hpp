#pragma once
// The battle's tree: it runs only while a battle is on.

#include <string_view>

#include "combat/battle_gate.hpp"

namespace Combat {

class AllSystems : public Combat::GatedSystems {
 public:
  explicit AllSystems(ECS::World& world);
  std::string_view class_name() const override { return "Combat::AllSystems"; }
};

}  // namespace Combat

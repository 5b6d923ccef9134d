#pragma once
// The camp's tree: it runs only while no battle is on.

#include <string_view>

#include "combat/battle_gate.hpp"

namespace Management {

class AllSystems : public Combat::GatedSystems {
 public:
  explicit AllSystems(ECS::World& world);
  std::string_view class_name() const override { return "Management::AllSystems"; }
};

}  // namespace Management

#pragma once
// Sets components on its own entity while keys are pressed or held.

#include <string_view>

#include "ecs/insertion_map.hpp"
#include "ecs/runtime_kind.hpp"
#include "ecs/system.hpp"

// Engine key code -> the component value to set.
using KeyTable = ECS::InsertionMap<int32_t, ECS::ComponentValue>;

class KeyReactSystem : public ECS::System {
 public:
  // Creates the system's own entity.
  KeyReactSystem(ECS::World& world, KeyTable press, KeyTable hold);
  std::string_view class_name() const override { return "KeyReactSystem"; }
  void execute() override;

  ECS::Entity entity() const { return entity_; }
  const KeyTable& press() const { return press_; }
  const KeyTable& hold() const { return hold_; }

 private:
  ECS::Entity entity_;
  KeyTable press_;
  KeyTable hold_;
};

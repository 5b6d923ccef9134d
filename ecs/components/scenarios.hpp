#pragma once
// Scenarios and battle results.

#include <cstdint>

#include "ecs/kind.hpp"

namespace Combat {

struct ScenarioRecord {
  ECS_NORMAL(113, "Combat::ScenarioRecord");
  ECS_NO_FIELDS;
  bool operator==(const ScenarioRecord&) const = default;
};

struct InitiateScenario {
  ECS_EVENT(114, "Combat::InitiateScenario");
  ECS_NO_FIELDS;
  bool operator==(const InitiateScenario&) const = default;
};

struct CombatResults {
  ECS_SINGLETON(115, "Combat::CombatResults");
  ECS_NO_FIELDS;
  bool operator==(const CombatResults&) const = default;
};

struct FinalBattle {
  ECS_SINGLETON(116, "Combat::FinalBattle");
  ECS_NO_FIELDS;
  bool operator==(const FinalBattle&) const = default;
};

}  // namespace Combat

#pragma once
// Scenarios and battle results.
//
// `scenario` is the type of a battle, one of the kinds below. `level` refines it: the pack
// size of a hunt (1 to 3), the expedition (`kExpeditionLevel`) or the base (anything else)
// of an attack on the aliens, 1 for the aliens' attack on the camp.

#include <cstdint>
#include <string>

#include "ecs/kind.hpp"
#include "ecs/shared.hpp"
#include "ecs/text.hpp"
#include "ecs/values.hpp"

namespace Combat {

// The kinds of battle, the values of every `scenario` field. The camp starts the aliens'
// raid and the hunters' window offers the others, so both read these names.
inline constexpr int32_t kHuntBattle = 0;
inline constexpr int32_t kAlienBattle = 1;  // the hunters attack the aliens
inline constexpr int32_t kRaidBattle = 2;   // the aliens attack the camp
// The level of the attack on the aliens' expedition; any other attacks their base.
inline constexpr int32_t kExpeditionLevel = 1;

// A battle that the hunters' window offers, with the number of hunters it takes (below
// max_hunters when max_exclusive) and the research it needs, if any.
struct ScenarioRecord {
  ECS_NORMAL(113, "Combat::ScenarioRecord");
  ECS::Text name{};
  int32_t scenario = 0;
  int32_t level = 0;
  int32_t min_hunters = 0;
  int32_t max_hunters = 0;
  bool max_exclusive = false;
  ECS::MaybeEntity required_research{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("name", s.name);
    v("scenario", s.scenario);
    v("level", s.level);
    v("min_hunters", s.min_hunters);
    v("max_hunters", s.max_hunters);
    v("max_exclusive", s.max_exclusive);
    v("required_research", s.required_research);
  }
  bool operator==(const ScenarioRecord&) const = default;
};

// The request to start a battle with this many hunters.
struct InitiateScenario {
  ECS_EVENT(114, "Combat::InitiateScenario");
  int32_t scenario = 0;
  int32_t hunters = 0;
  int32_t level = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("scenario", s.scenario);
    v("hunters", s.hunters);
    v("level", s.level);
  }
  bool operator==(const InitiateScenario&) const = default;
};

// The slots of the battle tally, in stored order.
enum class TallySlot : int32_t {
  hunters_home = 0,   // hunters who left the field
  members_lost = 1,   // tribe members killed or carried off
  loot_home = 2,      // loot pieces carried off the field
  children_home = 3,  // children who left the field
  elders_home = 4,    // elders who left the field
};
using Tally = ECS::FixedTable<TallySlot, 5>;

// The type of the running (or last) battle and its tally, all zeros when it starts.
struct CombatResults {
  ECS_SINGLETON(115, "Combat::CombatResults");
  int32_t scenario = 0;
  ECS::Shared<Tally> tally{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("scenario", s.scenario);
    v("tally", s.tally);
  }
  bool operator==(const CombatResults&) const = default;
};

struct FinalBattle {
  ECS_SINGLETON(116, "Combat::FinalBattle");
  ECS_NO_FIELDS;
  bool operator==(const FinalBattle&) const = default;
};

}  // namespace Combat

#pragma once
// The kinds of battle, as `Combat::InitiateScenario` and `Combat::CombatResults` carry them.

#include <cstdint>

namespace Combat {

inline constexpr int32_t kHuntScenario = 0;      // the hunters go after a herd
inline constexpr int32_t kAlienScenario = 1;     // the hunters raid the aliens
inline constexpr int32_t kCampRaidScenario = 2;  // the aliens raid the camp

}  // namespace Combat

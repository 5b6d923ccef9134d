#pragma once
// Whole-number division rounded down or up, as the camp counts crafts, years and stacks.

#include <cstdint>

namespace Management {

// n / d rounded towards minus infinity, whatever the signs; `d` is not 0.
inline int64_t floor_div(int64_t n, int64_t d) {
  return n / d - (n % d != 0 && (n < 0) != (d < 0) ? 1 : 0);
}
// n / d rounded towards plus infinity; `d` is at least 1.
inline int64_t ceil_div(int64_t n, int64_t d) { return n / d + (n % d != 0 && n > 0 ? 1 : 0); }

}  // namespace Management

/*
 * Reads the POSIX monotonic clock and returns it as milliseconds with a fraction.
 */
#include "shell/clock.hpp"

#include <time.h>

#include <cstdint>

double monotonic_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const int64_t ns = int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
  return static_cast<double>(ns) / 1e6;
}

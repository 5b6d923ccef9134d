#pragma once
// Narrowing doubles to floats without undefined behaviour.

#include <limits>

namespace Engine {

// Values beyond the float range become infinite, so the callers' finite checks reject them.
inline float to_float(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (v > kMax) return std::numeric_limits<float>::infinity();
  if (v < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

// The short name for drawing code, which narrows many coordinates in one call.
inline float f(double v) { return to_float(v); }

}  // namespace Engine

/*
 * Reads a frame's recorded calls back as plain text strings or in drawing order.
 */
#include "engine/draw_list.hpp"

#include <algorithm>

namespace Engine {

int32_t layer_of(const DrawCall& call) {
  return std::visit([](const auto& c) { return c.layer; }, call);
}

std::vector<std::string> FrameRecord::strings() const {
  std::vector<std::string> out;
  for (const auto& t : all<TextCall>()) out.push_back(t.text);
  return out;
}

// The pointers lead into `calls`, so adding or clearing calls leaves them dangling.
std::vector<const DrawCall*> FrameRecord::layered() const {
  std::vector<const DrawCall*> out;
  out.reserve(calls.size());
  for (const auto& c : calls) out.push_back(&c);
  // Must be stable: calls on layers 1, 0, 1 come out as second, first, third.
  std::stable_sort(out.begin(), out.end(), [](const DrawCall* a, const DrawCall* b) {
    return layer_of(*a) < layer_of(*b);
  });
  return out;
}

}  // namespace Engine

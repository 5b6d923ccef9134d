/*
 * Scripts or observes the process-wide `Random` source for a test. Chained `Draws` calls build a
 * vector of raw 32-bit outputs, which `ScriptedRandom` queues and hands out one at a time through
 * the hook it installs. `DrawCounter` leaves the source alone and subtracts two readings of its
 * running count.
 */
#include "tests/support/scripted_random.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "shell/random.hpp"

namespace test {

ScriptedRandom::ScriptedRandom(std::vector<uint32_t> outputs)
    : outputs_(outputs.begin(), outputs.end()) {
  // The callback captures `this`, so the object must not move while the hook is set; the deleted
  // copy operations ensure that.
  Random::set_raw_source([this]() -> uint32_t {
    if (outputs_.empty()) {
      ADD_FAILURE() << "the scripted random outputs ran out";
      return 0;
    }
    const uint32_t r = outputs_.front();
    outputs_.pop_front();
    return r;
  });
}

ScriptedRandom::~ScriptedRandom() { Random::set_raw_source(nullptr); }

std::vector<uint32_t> rand_float_outputs(std::initializer_list<double> draws) {
  // The largest 53-bit value, so 1.0 gives 0x1FFFFF then 0xFFFFFFFF, and 0.5 rounds up to 2^52,
  // giving 0x100000 then 0.
  constexpr double kMax = static_cast<double>((uint64_t{1} << 53) - 1);
  std::vector<uint32_t> outputs;
  for (double r : draws) {
    const auto bits = static_cast<uint64_t>(std::llround(r * kMax));
    outputs.push_back(static_cast<uint32_t>(bits >> 32));  // rand_float keeps its low 21 bits
    outputs.push_back(static_cast<uint32_t>(bits));
  }
  return outputs;
}

Draws& Draws::real(double x) {
  const std::vector<uint32_t> pair = rand_float_outputs({x});
  outputs_.insert(outputs_.end(), pair.begin(), pair.end());
  return *this;
}

Draws& Draws::reals(std::size_t n, double x) {
  for (std::size_t i = 0; i < n; ++i) real(x);
  return *this;
}

Draws& Draws::whole(uint32_t raw) {
  outputs_.push_back(raw);
  return *this;
}

Draws& Draws::wholes(std::size_t n, uint32_t raw) {
  outputs_.insert(outputs_.end(), n, raw);
  return *this;
}

Draws& Draws::then(const Draws& more) {
  outputs_.insert(outputs_.end(), more.outputs_.begin(), more.outputs_.end());
  return *this;
}

void seed_random(uint64_t initial_state, uint64_t sequence) {
  Random::seed(initial_state, sequence);
}

DrawCounter::DrawCounter() : start_(Random::raw_draws()) {}
uint64_t DrawCounter::draws() const { return Random::raw_draws() - start_; }

}  // namespace test

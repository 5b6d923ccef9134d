#pragma once
// Pinning the game's generator in tests: seed it, count its raw outputs, or script them.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

namespace test {

// While alive, the generator's raw outputs are the given numbers, in order; drawing more
// than were scripted fails the test.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<uint32_t> outputs);
  ~ScriptedRandom();
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  std::size_t remaining() const { return outputs_.size(); }

 private:
  std::deque<uint32_t> outputs_;
};

// The raw outputs from which `rand_float` makes each of `draws` (values in [0, 1]; 0 and 1
// exactly), two per draw, in order.
std::vector<uint32_t> rand_float_outputs(std::initializer_list<double> draws);

// Seeds the game's generator for a reproducible test.
void seed_random(uint64_t initial_state, uint64_t sequence);

// Counts the raw outputs drawn while it is alive.
class DrawCounter {
 public:
  DrawCounter();
  uint64_t draws() const;

 private:
  uint64_t start_;
};

}  // namespace test

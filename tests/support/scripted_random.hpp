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

// Raw outputs for a script, draw by draw, in the order the game makes them.
class Draws {
 public:
  // A `rand_float` that returns `x` (0 <= x <= 1, to the nearest of its 2^53 steps): two raw
  // outputs. `round_random` rounds a fraction up exactly when it is above the draw, so
  // `kUp` always rounds up and `kDown` never does.
  Draws& real(double x);
  Draws& reals(std::size_t n, double x);
  // One raw output: a `rand_int(n)` gives `raw % n`, a `chance_per_mille(p)` is met when
  // raw % 1000 < p.
  Draws& whole(uint32_t raw);
  Draws& wholes(std::size_t n, uint32_t raw);
  Draws& then(const Draws& more);

  const std::vector<uint32_t>& outputs() const { return outputs_; }
  operator std::vector<uint32_t>() const { return outputs_; }  // NOLINT: a script is outputs

  static constexpr double kUp = 0.0;
  static constexpr double kDown = 1.0;

 private:
  std::vector<uint32_t> outputs_;
};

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

#pragma once
// The game's one random generator (PCG32) and the four draws all randomness goes through.
// The order of draws is part of the game's behaviour.

#include <cstdint>
#include <functional>

namespace Random {

// PCG32: 64-bit state and increment, XSH-RR output of the state before each step.
class Pcg32 {
 public:
  Pcg32() { seed(0x853c49e6748fea9bull, 0xda3e39cb94b95bdbull); }
  Pcg32(uint64_t initial_state, uint64_t sequence) { seed(initial_state, sequence); }

  void seed(uint64_t initial_state, uint64_t sequence) {
    inc_ = (sequence << 1u) | 1u;
    state_ = (initial_state + inc_) * kMultiplier + inc_;
  }

  uint32_t next() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

 private:
  static constexpr uint64_t kMultiplier = 0x5851F42D4C957F2Dull;
  uint64_t state_ = 0;
  uint64_t inc_ = 1;
};

// Seeds the game's generator.
void seed(uint64_t initial_state, uint64_t sequence);
// Back to the generator's default seed, as before any seeding.
void reset_seed();
// Seeds it from 16 bytes of operating-system randomness.
void seed_from_os();

// The next raw 32-bit output of the game's generator.
uint32_t next_raw();

// A uniform integer 0 <= r < n; n <= 0 fails with "Invalid bound for rand: " and n.
int32_t rand_int(int32_t n);
// A uniform double in [0, 1], from two raw outputs (53 bits).
double rand_float();
// rand_int(1000) < p.
bool chance_per_mille(int32_t p);
// x truncated toward zero, plus 1 when the fraction exceeds one rand_float() (always drawn).
int32_t round_random(double x);

// Test seam: while set, raw outputs come from `source` instead of the generator. Every raw
// output drawn is counted, whatever its source.
void set_raw_source(std::function<uint32_t()> source);
uint64_t raw_draws();

}  // namespace Random

using Random::chance_per_mille;
using Random::rand_float;
using Random::rand_int;
using Random::round_random;

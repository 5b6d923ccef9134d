/*
 * Supplies the game's random numbers. Every draw goes through next_raw, which counts it and takes
 * it from the replacement source if one is set, otherwise from the shared generator. The state is
 * global and has no locking.
 */
#include "shell/random.hpp"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "ecs/checked.hpp"
#include "ecs/errors.hpp"

namespace Random {
namespace {

Pcg32 generator;
std::function<uint32_t()> raw_source;
uint64_t drawn = 0;

}  // namespace

void seed(uint64_t initial_state, uint64_t sequence) { generator.seed(initial_state, sequence); }

// Leaves the draw count and any replacement source alone.
void reset_seed() { generator = Pcg32{}; }

void seed_from_os() {
  unsigned char bytes[16] = {};
  std::size_t got = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal; both cases simply
  // go round again.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      break;  // no randomness from the system: the clock seeds the game instead
    }
  }
  uint64_t state;
  uint64_t sequence;
  std::memcpy(&state, bytes, 8);
  std::memcpy(&sequence, bytes + 8, 8);
  // A partial read is dropped entirely and both values come from the clocks.
  if (got < sizeof bytes) {
    state = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    sequence = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }
  seed(state, sequence);
}

uint32_t next_raw() {
  ++drawn;
  return raw_source ? raw_source() : generator.next();
}

void set_raw_source(std::function<uint32_t()> source) { raw_source = std::move(source); }
uint64_t raw_draws() { return drawn; }

int32_t rand_int(int32_t n) {
  if (n <= 0) throw ECS::Error("Invalid bound for rand: " + std::to_string(n));
  const uint64_t range = uint64_t{1} << 32;
  // Outputs from the incomplete last block are redrawn so that no remainder is favoured. For n =
  // 1000 the limit is 4294967000, and the top 296 values are rejected; one call may thus use
  // several draws.
  const uint64_t limit = range - range % static_cast<uint64_t>(n);
  for (;;) {
    const uint32_t r = next_raw();
    if (r < limit) return static_cast<int32_t>(r % static_cast<uint32_t>(n));
  }
}

double rand_float() {
  // Separate statements fix which output supplies the high 21 bits and which the low 32.
  const uint64_t high = next_raw() & 0x1FFFFFu;
  const uint64_t low = next_raw();
  return static_cast<double>((high << 32) | low) / static_cast<double>((uint64_t{1} << 53) - 1);
}

bool chance_per_mille(int32_t p) { return rand_int(1000) < p; }

int32_t round_random(double x) {
  const double t = std::trunc(x);
  // Drawn before the range check, so a failing call advances the generator as well.
  const double draw = rand_float();
  if (!std::isfinite(t) || t < INT32_MIN || t > INT32_MAX) throw ECS::errors::arithmetic_overflow();
  const auto whole = static_cast<int32_t>(t);
  // For 2.3 the result is 3 when the draw is below about 0.3, else 2. A negative x has no positive
  // fraction, so -2.7 gives -2.
  return x - t > draw ? ECS::add32(whole, 1) : whole;
}

}  // namespace Random

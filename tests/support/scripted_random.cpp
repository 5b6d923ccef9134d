#include "tests/support/scripted_random.hpp"

#include <gtest/gtest.h>

#include "shell/random.hpp"

namespace test {

ScriptedRandom::ScriptedRandom(std::vector<uint32_t> outputs)
    : outputs_(outputs.begin(), outputs.end()) {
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

void seed_random(uint64_t initial_state, uint64_t sequence) {
  Random::seed(initial_state, sequence);
}

DrawCounter::DrawCounter() : start_(Random::raw_draws()) {}
uint64_t DrawCounter::draws() const { return Random::raw_draws() - start_; }

}  // namespace test

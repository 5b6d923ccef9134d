/*
 * Feeds the random helpers known raw 32-bit outputs and compares exact results. Two tests seed a
 * generator and expect a fixed sequence; most others script the raw values, so each result can be
 * worked out by hand. Draw counts are checked too, because one extra draw would shift all later
 * results of a seeded run.
 */
#include "shell/random.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ecs/errors.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

TEST(Pcg32, ReproducesTheReferenceSequence) {
  Random::Pcg32 g(42, 54);
  const std::vector<uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                          0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t e : expected) EXPECT_EQ(g.next(), e);
}

TEST(Random, GameGeneratorDrawsTheSameSequenceWhenSeeded) {
  test::seed_random(42, 54);
  test::DrawCounter counter;
  EXPECT_EQ(Random::next_raw(), 0xa15c02b7u);
  EXPECT_EQ(Random::next_raw(), 0x7b47f409u);
  EXPECT_EQ(counter.draws(), 2u);
}

TEST(Random, RandIntRejectsOutputsAboveTheLastWholeRange) {
  // For n = 3, 2^32 mod 3 = 1, so the limit is 2^32 - 1 and 0xFFFFFFFF is drawn again.
  test::ScriptedRandom script({0xFFFFFFFFu, 7u});
  test::DrawCounter counter;
  // 0xFFFFFFFF is thrown away and 7 is accepted: 7 mod 3 = 1.
  EXPECT_EQ(rand_int(3), 1);
  EXPECT_EQ(counter.draws(), 2u);
}

TEST(Random, RandIntOfOneIsZeroAfterOneDraw) {
  // 2^32 mod 1 is 0, so no output is rejected, not even the largest.
  test::ScriptedRandom script({0xFFFFFFFFu});
  EXPECT_EQ(rand_int(1), 0);
  EXPECT_EQ(script.remaining(), 0u);
}

TEST(Random, RandIntFailsForBoundsBelowOne) {
  for (int32_t n : {0, -1, INT32_MIN}) {
    try {
      rand_int(n);
      FAIL() << n;
    } catch (const ECS::Error& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid bound for rand: " + std::to_string(n));
    }
  }
}

TEST(Random, RandFloatBuildsFiftyThreeBitsFromTwoOutputs) {
  {
    test::ScriptedRandom script({0u, 0u});
    EXPECT_EQ(rand_float(), 0.0);
  }
  {
    // Only the low 21 bits of the first output count.
    test::ScriptedRandom script({0xFFFFFFFFu, 0xFFFFFFFFu});
    EXPECT_EQ(rand_float(), 1.0);
  }
  {
    // The low 21 bits of 0xFFE00000 are zero, so the value comes from the second output alone: 1
    // over 2^53 - 1.
    test::ScriptedRandom script({0xFFE00000u, 1u});
    EXPECT_EQ(rand_float(), 1.0 / 9007199254740991.0);
  }
}

TEST(Random, ChancePerMilleComparesADrawBelowOneThousand) {
  struct Case {
    uint32_t raw;
    int32_t p;
    bool met;
  };
  // 1499 counts as 1499 mod 1000 = 499, which is below 500. A draw equal to p fails, so p = 0 is
  // not met even by a draw of 0.
  for (const Case& c : {Case{499, 500, true}, Case{500, 500, false}, Case{0, 0, false},
                        Case{999, 1000, true}, Case{1499, 500, true}}) {
    test::ScriptedRandom script({c.raw});
    EXPECT_EQ(chance_per_mille(c.p), c.met) << c.raw << " " << c.p;
  }
}

TEST(Random, RoundRandomAlwaysDrawsOnceAndRoundsUpBelowTheFraction) {
  struct Case {
    double x;
    uint32_t high;  // first raw output; the second is 0
    int32_t expected;
  };
  // 0x100000 << 32 over 2^53 - 1 is just above 0.5.
  for (const Case& c : {Case{2.0, 0, 2}, Case{2.75, 0x100000, 3}, Case{2.25, 0x100000, 2},
                        Case{-1.5, 0, -1}, Case{0.0, 0, 0}}) {
    test::ScriptedRandom script({c.high, 0u});
    EXPECT_EQ(round_random(c.x), c.expected) << c.x;
    // Whole numbers use up both outputs too, so the count of draws does not depend on x.
    EXPECT_EQ(script.remaining(), 0u);
  }
}

}  // namespace

// Gathering food against the scripted generator: one float a gathering, the yield capped by
// the room the land has left.

#include "camp/gathering.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/camp/camp_fixture.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using Management::ReserveKind;

// The raw outputs that make one `rand_float` return 0 and 1.
const std::vector<uint32_t> kFloatZero = {0, 0};
const std::vector<uint32_t> kFloatOne = {0x1FFFFF, 0xFFFFFFFF};

class GatheringTest : public test::CampTest {};

TEST_F(GatheringTest, GatheringDrawsOneFloatAndAddsTheYieldUpToTheRoom) {
  // Yield is people times `per_thousand` / 1000, and the draw settles the fraction: 3 * 0.5 = 1.5
  // becomes 2 on a draw of 0, while 1 * 0.5 becomes 0 on a draw of 1. In the capped case 1 * 5 = 5
  // is cut to the room of 2, which adds the second log line.
  const struct {
    const char* name;
    int32_t per_thousand;  // the constant free_food
    int32_t room;
    int32_t chosen;
    std::vector<uint32_t> draw;
    int32_t food_added;
    int32_t people_used;
    std::vector<std::string> log;
  } cases[] = {
      {"half a portion rounded up", 500, 10, 3, kFloatZero, 2, 3, {"3 человек собрали 2 еды"}},
      {"a yield of 0 writes nothing", 500, 10, 1, kFloatOne, 0, 1, {}},
      {"nobody sent still draws", 500, 10, 0, kFloatZero, 0, 0, {}},
      {"the yield is capped by the room",
       5000,
       2,
       1,
       kFloatZero,
       2,
       1,
       {"1 человек собрали 2 еды", "Больше съедобных кореньев в окрестностях нет"}},
      {"more chosen than free sends the free",
       1000,
       10,
       12,
       kFloatZero,
       9,
       9,
       {"9 человек собрали 9 еды"}},
  };
  // The cases share one world, so constants, tribe, food and log are all set anew; a log left over
  // would fail the next comparison.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameConstants k = constants();
    k.free_food = c.per_thousand;
    set_constants(k);
    set_tribe({9, 9, 9});
    // Room is the limit less the free food, so the food is set back from the limit by the room
    // wanted.
    set_reserve(ReserveKind::free_food, k.free_food_limit - c.room);
    w.set(Log{});
    const int32_t room = Management::gathering_room(w);
    EXPECT_EQ(room, c.room);
    {
      test::ScriptedRandom random(c.draw);
      const test::DrawCounter draws;
      Management::gather(w, Management::kChildren, c.chosen, room);
      // One float takes two raw outputs, and the count is the same when nobody is sent or nothing
      // is found.
      EXPECT_EQ(draws.draws(), 2u);
    }
    EXPECT_EQ(reserve(ReserveKind::free_food), k.free_food_limit - c.room + c.food_added);
    // People are used up by going, not by what they find: the yield of 0 still leaves 8 of 9 free.
    EXPECT_EQ(free()[0], 9 - c.people_used);
    EXPECT_EQ(*w.get<Log>().lines, c.log);
  }
}

}  // namespace

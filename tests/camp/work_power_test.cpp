// The children's extra work from the tools in the store.

#include <gtest/gtest.h>

#include <vector>

#include "camp/new_game_systems.hpp"
#include "tests/camp/camp_fixture.hpp"
#include "tests/support/error_text.hpp"

namespace {

using Management::ReserveKind;

// Checks how the tools in the store become the children's work bonus. A test fills the store and
// sets the tribe, then work_power() raises the recalculation event, runs the system, removes the
// event and reads the bonus from the reserve. The tools are handed out by value, one to a child,
// and their sum is cut to whole units.
class WorkPowerTest : public test::CampTest {
 protected:
  int32_t work_power() {
    w.new_entity().add(Management::RecalculateTotalWorkpower{});
    run<Management::CalculateTotalWorkpower>();
    w.pool<Management::RecalculateTotalWorkpower>().each(
        [](ECS::Entity e) { e.remove<Management::RecalculateTotalWorkpower>(); });
    return reserve(ReserveKind::child_work_bonus);
  }
};

TEST_F(WorkPowerTest, EachChildTakesOneToolTheBestFirst) {
  // Made worst first, so that pool order would give the wrong answer.
  const ECS::Entity flint = item("кремневая копалка", 0).add(HelpCraft{500});
  const ECS::Entity copper = item("медная копалка", 0).add(HelpCraft{1000});
  const ECS::Entity plastal = item("пласталевая копалка", 0).add(HelpCraft{3000});
  struct Case {
    const char* name;
    int32_t children;
    int32_t flints;
    int32_t coppers;
    int32_t plastals;
    int32_t bonus;
  };
  // A value of 1000 is one unit of work. Two children take the plastal and the copper tool, 3000 +
  // 1000, which gives 4; five children with one tool of each kind reach 4500, which is cut to 4.
  const std::vector<Case> cases = {
      {"three children, four tools of a half: 1.5 is cut to 1", 3, 4, 0, 0, 1},
      {"more tools than children: only the best count", 2, 3, 1, 1, 4},
      {"fewer tools than children: every tool counts", 5, 1, 1, 1, 4},
      {"no child, no work", 0, 4, 4, 4, 0},
      {"no tool, no work", 5, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_tribe({c.children, 5, 3});
    store().set(flint, c.flints);
    store().set(copper, c.coppers);
    store().set(plastal, c.plastals);
    EXPECT_EQ(work_power(), c.bonus);
    EXPECT_EQ(store().get(flint), c.flints);  // the tools are only counted
  }
}

TEST_F(WorkPowerTest, ATribeWithoutAChildrenCountIsAnIndexError) {
  set_tribe({});
  EXPECT_EQ(test::error_of([&] { work_power(); }), "Index out of bounds");
}

}  // namespace

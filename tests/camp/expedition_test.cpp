// The hunters' fighters made, sent off to their battle, or called off with what they carry.

#include "camp/expedition.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/camp/camp_fixture.hpp"

namespace {

using namespace Management;

class ExpeditionTest : public test::CampTest {
 protected:
  ExpeditionTest() {
    // Totals come first, then the free: 7 of the 9 hunters are free and 2 are busy, so a change to
    // one list cannot pass for a change to the other.
    set_tribe({4, 9, 2}, {4, 7, 2});
    // The pending expedition. Its 3 hunters match the count the tests pass to `make_fighters`, and
    // both ways of ending it remove this component.
    w.set(ShowInventory{.scenario = Combat::kAlienBattle, .hunters = 3, .level = 2});
  }
  std::vector<ECS::Entity> fighters() const { return w.pool<Combat::Equip>().entities(); }
};

TEST_F(ExpeditionTest, FightersAreMadeWomenFirstAndCalledOffWithTheirThings) {
  make_fighters(w, 3);
  const auto made = fighters();
  ASSERT_EQ(made.size(), 3u);
  // Women and men alternate from the first fighter on, so three fighters give two women.
  EXPECT_EQ((std::vector<bool>{made[0].has<Combat::IsWoman>(), made[1].has<Combat::IsWoman>(),
                               made[2].has<Combat::IsWoman>()}),
            (std::vector<bool>{true, false, true}));
  const ECS::Entity spear = item("копье"), arrow = item("стрела");
  // One arrow stored beforehand puts arrows ahead of spears in the store's order. The stacks of
  // both fighters then add up: 1 + 10 = 11 arrows and 1 + 2 = 3 spears.
  store().add(arrow, 1);
  made[0].get<Combat::Equip>().items->push_back({spear, 1});
  made[2].get<Combat::Equip>().items->push_back({arrow, 10});
  made[2].get<Combat::Equip>().items->push_back({spear, 2});

  call_off(w);
  EXPECT_TRUE(fighters().empty());
  EXPECT_FALSE(w.has<ShowInventory>());
  EXPECT_EQ(store_text(), "стрела 11, копье 3");
  // Both lists end as they began: an expedition that is called off costs no hunters.
  EXPECT_EQ(total(), (std::vector<int32_t>{4, 9, 2}));
  EXPECT_EQ(free(), (std::vector<int32_t>{4, 7, 2}));
}

TEST_F(ExpeditionTest, SettingOffTakesTheHuntersFromTheCampAndAsksForTheBattle) {
  make_fighters(w, 3);
  set_off(w);
  // The three leave both lists, 9 - 3 = 6 and 7 - 3 = 4, so the 2 busy hunters stay counted as
  // busy.
  EXPECT_EQ(total(), (std::vector<int32_t>{4, 6, 2}));
  EXPECT_EQ(free(), (std::vector<int32_t>{4, 4, 2}));
  EXPECT_FALSE(w.has<ShowInventory>());
  ASSERT_EQ(w.pool<Combat::InitiateScenario>().count(), 1);
  // The request repeats the scenario, hunters and level of the `ShowInventory` that is now gone.
  EXPECT_EQ(w.pool<Combat::InitiateScenario>().dense_values()[0],
            (Combat::InitiateScenario{.scenario = Combat::kAlienBattle, .hunters = 3, .level = 2}));
  EXPECT_EQ(fighters().size(), 3u);  // they go equipped
}

}  // namespace

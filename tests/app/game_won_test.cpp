// The game is won by the attack on the aliens' base only: battles started as the equipment
// screen starts them, through the real root tree, and ended by what is left on the field.

#include <gtest/gtest.h>

#include <cstdint>

#include "ecs/world.hpp"
#include "tests/support/screen_harness.hpp"

namespace {

class GameWonTest : public ::testing::Test {
 protected:
  void SetUp() override { h.new_game(); }
  ECS::World& w() { return h.world(); }

  // The party of `n` hunters for an attack on the aliens, as the equipment screen sends it.
  void attack_the_aliens(int32_t level, int32_t n) {
    for (int32_t i = 0; i < n; ++i) w().new_entity().add(Combat::Equip{});
    w().new_entity().add(Combat::InitiateScenario{.scenario = 1, .hunters = n, .level = level});
    h.frame();
    ASSERT_TRUE(w().has<Combat::InCombat>());
  }
  // The next battle frame finds the tribe's side gone.
  void lose() {
    w().pool<Combat::Warrior>().each([](ECS::Entity e) { e.destroy(); });
    h.frame();
  }
  // The next battle frame finds only flyers left.
  void win() {
    w().pool<Combat::Enemy>().each([](ECS::Entity e) {
      if (!e.has<Combat::Flying>()) e.destroy();
    });
    h.frame();
  }

  test::ScreenHarness h;
};

TEST_F(GameWonTest, AWonAttackOnTheBaseWinsTheGame) {
  attack_the_aliens(3, 5);
  EXPECT_TRUE(w().has<Combat::FinalBattle>());
  win();
  EXPECT_FALSE(w().has<Combat::InCombat>());
  EXPECT_TRUE(w().has<GameWon>());
  EXPECT_TRUE(h.has_text("ПОБЕДА!"));
}

TEST_F(GameWonTest, AnExpeditionWonAfterALostAttackOnTheBaseDoesNotWinTheGame) {
  attack_the_aliens(3, 5);
  lose();
  EXPECT_FALSE(w().has<Combat::InCombat>());
  EXPECT_FALSE(w().has<GameWon>());
  attack_the_aliens(1, 2);
  win();
  EXPECT_FALSE(w().has<Combat::InCombat>());
  EXPECT_FALSE(w().has<GameWon>());
}

}  // namespace

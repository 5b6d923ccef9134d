// The game is won by the attack on the aliens' base only: battles sent from the hunters'
// window through the real root tree, and ended by what is left on the field.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ecs/world.hpp"
#include "tests/support/camp_windows.hpp"
#include "tests/support/screen_harness.hpp"

namespace {

class GameWonTest : public ::testing::Test {
 protected:
  // Both attacks on offer, hunters for two of them, and nothing in the store to take along,
  // so that a battle starts from the hunters' window at once.
  void SetUp() override {
    h.new_game();
    const auto& research = *w().get<ResearchTable>().entries;
    for (ResearchKey key : {ResearchKey::skywatch, ResearchKey::wiman}) {
      research.at(key).add(ResearchComplete{});
    }
    const std::vector<int32_t> people = {4, 10, 2};
    w().set(Management::Population{.total = ECS::Shared(people), .free = ECS::Shared(people)});
    w().get<LootStored>().stored->clear();
    h.frame();
  }
  ECS::World& w() { return h.world(); }

  // `n` hunters sent to the battle of the hunters' window's row `name`.
  void attack(const std::string& name, int32_t n) {
    ASSERT_TRUE(test::send_hunters(h, name, n));
    if (!w().has<Combat::InCombat>()) h.frame();
    ASSERT_TRUE(w().has<Combat::InCombat>());
    ASSERT_EQ(w().pool<Combat::Warrior>().count(), n);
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

const std::string kBase = "Нападение на базу пришельцев";
const std::string kExpedition = "Нападение на экспедицию пришельцев";

TEST_F(GameWonTest, AWonAttackOnTheBaseWinsTheGame) {
  attack(kBase, 5);
  EXPECT_TRUE(w().has<Combat::FinalBattle>());
  win();
  EXPECT_FALSE(w().has<Combat::InCombat>());
  EXPECT_TRUE(w().has<GameWon>());
  EXPECT_TRUE(h.has_text("ПОБЕДА!"));
}

TEST_F(GameWonTest, AnExpeditionWonAfterALostAttackOnTheBaseDoesNotWinTheGame) {
  attack(kBase, 5);
  lose();
  EXPECT_FALSE(w().has<Combat::InCombat>());
  EXPECT_FALSE(w().has<GameWon>());
  h.click_text("Назад");  // the hunters' window stays open under a battle
  h.frame();
  attack(kExpedition, 2);
  win();
  EXPECT_FALSE(w().has<Combat::InCombat>());
  EXPECT_FALSE(w().has<GameWon>());
}

}  // namespace

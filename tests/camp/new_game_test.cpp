#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camp/new_game_systems.hpp"
#include "ecs/world.hpp"
#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "shell/constants.hpp"
#include "tests/support/camp_start.hpp"

namespace {

using Management::ReserveKind;
using Management::StatisticKind;

class NewGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::start_camp_services({10, 5, 3}, 20);
    w.pool<NewGame>().mark_remover();
    w.pool<Management::RecalculateTotalWorkpower>().mark_remover();
  }

  // One frame of the system: the key check, then every `NewGame`.
  void frame() {
    system.preprocess();
    w.pool<NewGame>().each([&](ECS::Entity e) { system.process(e); });
  }

  void play(const std::string& script) {
    Engine::set_input_script(Engine::parse_input_script(script));
    EngineProcess();
  }

  ECS::World w;
  Management::StartNewGame system{w};
};

TEST_F(NewGameTest, FoundsTheTribeOfYearOneInAnEmptiedWorld) {
  for (int i = 0; i < 40; ++i) w.new_entity().add(Combat::Wolf{});
  w.set(Combat::InCombat{});
  w.set(GameWon{});
  w.new_entity().add(NewGame{});
  frame();

  EXPECT_FALSE(w.has<Combat::InCombat>());
  EXPECT_FALSE(w.has<GameWon>());
  EXPECT_TRUE(w.pool<Combat::Wolf>().is_empty());
  EXPECT_EQ(w.live_count(), 2);
  EXPECT_TRUE((ECS::Entity{0, &w}).has<NewGame>());
  EXPECT_TRUE((ECS::Entity{1, &w}).has<Management::RecalculateTotalWorkpower>());

  EXPECT_EQ(*w.get<Log>().lines,
            std::vector<std::string>{"Новое племя начинает войну с пришельцами"});
  EXPECT_EQ(Engine::Headless::log().back(), "Новое племя начинает войну с пришельцами");
  EXPECT_EQ(w.get<CameraPosition>(), CameraPosition{});
  EXPECT_EQ(w.get<Management::CurWindow>().window, 0);
  const auto& pop = w.get<Management::Population>();
  EXPECT_EQ(*pop.total, (std::vector<int32_t>{10, 5, 3}));
  EXPECT_EQ(*pop.free, (std::vector<int32_t>{10, 5, 3}));
  EXPECT_FALSE(pop.total.shares_with(pop.free));
  const auto& reserves = *w.get<Management::Reserves>().values;
  EXPECT_EQ(reserves.get(ReserveKind::free_food), 23);
  EXPECT_EQ(reserves.get(ReserveKind::patience), 20);
  for (ReserveKind k : {ReserveKind::total_food, ReserveKind::radiated, ReserveKind::hate,
                        ReserveKind::child_work_bonus, ReserveKind::child_work_used}) {
    EXPECT_EQ(reserves.get(k), 0);
  }
  EXPECT_TRUE(w.has<Management::ShowPromo>());
  EXPECT_EQ(w.get<Management::Statistics>().values->get(StatisticKind::years), 0);
}

TEST_F(NewGameTest, SeveralMarkersGiveTheSameWorldAsOne) {
  w.new_entity().add(NewGame{});
  w.new_entity().add(NewGame{});
  w.new_entity().add(NewGame{});
  frame();
  EXPECT_EQ(w.live_count(), 2);
  EXPECT_EQ(w.pool<NewGame>().count(), 1);
  EXPECT_EQ(w.get<Log>().lines->size(), 1u);
}

TEST_F(NewGameTest, KeysAddTheNewGameAndTheQuitInOneFrame) {
  struct Case {
    const char* script;
    bool new_game;
    bool quit;
  };
  for (const Case& c : {Case{"1 key 94", true, false}, Case{"1 key 36", false, true},
                        Case{"1 key 94\n1 key 36", true, true}, Case{"", false, false}}) {
    SetUp();
    w.clear();
    play(c.script);
    frame();
    // A new game empties the world; the quit asked for in the same frame survives it.
    EXPECT_EQ(w.has<Management::Population>(), c.new_game) << c.script;
    EXPECT_EQ(w.pool<QuitEvent>().count(), c.quit ? 1 : 0) << c.script;
  }
}

TEST_F(NewGameTest, AStartPopulationWithoutHuntersIsAnIndexError) {
  GameConstants c;
  c.start_pop = {4};
  set_constants(c);
  w.new_entity().add(NewGame{});
  w.new_entity().add(Combat::Wolf{});
  EXPECT_THROW(frame(), ECS::Error);
  EXPECT_EQ(w.pool<Combat::Wolf>().count(), 1);  // nothing was reset
}

}  // namespace

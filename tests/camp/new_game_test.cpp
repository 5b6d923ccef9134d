#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "camp/new_game_systems.hpp"
#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/keys.hpp"
#include "shell/constants.hpp"
#include "tests/support/camp_start.hpp"
#include "tests/support/error_text.hpp"

namespace {

using Management::ReserveKind;
using Management::StatisticKind;

template <class Kind>
std::vector<int32_t> ids_of(ECS::World& w) {
  std::vector<int32_t> ids;
  for (const ECS::Entity e : w.pool<Kind>().entities()) ids.push_back(e.id);
  return ids;
}

// What the systems after the start see in its frame, before the frame's removers take its
// events: the camp tree builds the new game's catalogues on it.
struct Seen {
  int32_t live = 0;
  std::vector<int32_t> new_game;
  std::vector<int32_t> recalculate;
};

class Look : public ECS::System {
 public:
  Look(ECS::World& w, Seen& seen) : System(w), seen_(&seen) {}
  void execute() override {
    seen_->live = world().live_count();
    seen_->new_game = ids_of<NewGame>(world());
    seen_->recalculate = ids_of<Management::RecalculateTotalWorkpower>(world());
  }

 private:
  Seen* seen_;
};

class NewGameTest : public ::testing::Test {
 protected:
  NewGameTest() {
    test::start_camp_services({10, 5, 3}, 20);
    tree.add<Management::StartNewGame>().add<Look>(seen);
    tree.add(ECS::RemoveAllOf::of<NewGame>(w));
    tree.add(ECS::RemoveAllOf::of<Management::RecalculateTotalWorkpower>(w));
    tree.init();
  }

  // One frame of the tree: the start's key check, then every `NewGame`.
  void frame() { tree.execute(); }

  // The keys go down in the engine's next frame.
  void press(const std::vector<int32_t>& keys) {
    Engine::InputScript script;
    for (const int32_t key : keys) {
      script.push_back({.frame = 1, .event = {.type = Engine::InputType::KeyDown, .code = key}});
    }
    Engine::set_input_script(script);
    EngineProcess();
  }

  ECS::World w;
  ECS::Systems tree{w};
  Seen seen;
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
  // The rest of the frame sees the new game's marker and the tools' count asked for, on the
  // first two ids of the emptied store; the frame's removers take both.
  EXPECT_EQ(seen.live, 2);
  EXPECT_EQ(seen.new_game, std::vector<int32_t>{0});
  EXPECT_EQ(seen.recalculate, std::vector<int32_t>{1});
  EXPECT_EQ(w.live_count(), 0);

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
  EXPECT_EQ(seen.live, 2);
  EXPECT_EQ(seen.new_game, std::vector<int32_t>{0});
  EXPECT_EQ(w.get<Log>().lines->size(), 1u);
}

TEST_F(NewGameTest, KeysAddTheNewGameAndTheQuitInOneFrame) {
  struct Case {
    std::vector<int32_t> keys;
    bool new_game;
    bool quit;
  };
  for (const Case& c :
       {Case{{Engine::kKeyF10}, true, false}, Case{{Engine::kKeyEscape}, false, true},
        Case{{Engine::kKeyF10, Engine::kKeyEscape}, true, true}, Case{{}, false, false}}) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    test::start_camp_services({10, 5, 3}, 20);
    w.clear();
    press(c.keys);
    frame();
    // A new game empties the world; the quit asked for in the same frame survives it.
    EXPECT_EQ(w.has<Management::Population>(), c.new_game);
    EXPECT_EQ(w.pool<QuitEvent>().count(), c.quit ? 1 : 0);
  }
}

TEST_F(NewGameTest, AStartPopulationWithoutHuntersIsAnIndexError) {
  GameConstants c;
  c.start_pop = {4};
  set_constants(c);
  w.new_entity().add(NewGame{});
  w.new_entity().add(Combat::Wolf{});
  EXPECT_EQ(test::error_of([&] { frame(); }), "Index out of bounds");
  EXPECT_EQ(w.pool<Combat::Wolf>().count(), 1);  // nothing was reset
  EXPECT_EQ(w.pool<NewGame>().count(), 1);
}

}  // namespace

// The frame in which a battle ends, through the real root tree: the battle hands over to the
// camp within that frame, and the press that ended it acts on nothing of the camp, although
// the camp's screens are drawn under the mouse in the same frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/battle_setups.hpp"
#include "ecs/world.hpp"
#include "tests/support/screen_harness.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using Engine::PanelCall;
using test::repeated;

const std::string kListUp = repeated("^  ", 15);
const std::string kListDown = repeated("v  ", 15);

class BattleEndFrame : public ::testing::Test {
 protected:
  void SetUp() override { h.new_game(); }
  ECS::World& w() { return h.world(); }

  // A battle of `kind` on an n x n field whose exits `exit` names: one enemy in the far
  // corner, and a hunter with one action, selected. One battle frame is run, so the field
  // has its screen coordinates.
  template <class Exit>
  void start_battle(int32_t kind, int32_t n, Exit&& exit) {
    Combat::MapData map = Combat::MapData::blank(n);
    for (int32_t x = 0; x < n; ++x) {
      for (int32_t y = 0; y < n; ++y) map.exits->at(x, y) = exit(x, y, n);
    }
    w().set(map);
    hunter =
        w().new_entity()
            .add(Combat::Equip{})
            .add(Combat::Unit{
                .picture = 0, .name = "Охотник", .name_accusative = "охотника", .x = 1, .y = 1})
            .add(Combat::Warrior{.actions_left = 1, .loot_carried = 0})
            .add(Combat::SelectedWarrior{});
    // The enemy in the far corner: a flyer over the camp, a rhinoceros on a hunt.
    const bool raid = kind == Combat::kRaidBattle;
    const ECS::Entity enemy = w().new_entity()
                                  .add(Combat::Unit{.picture = raid ? 1 : 3,
                                                    .name = raid ? "Юфа" : "Носорог",
                                                    .name_accusative = raid ? "Юфу" : "носорога",
                                                    .x = n - 1,
                                                    .y = n - 1})
                                  .add(Combat::Enemy{.health = 1, .max_health = 1})
                                  .add(Combat::Attacker{});
    if (raid) enemy.add(Combat::Flying{});
    w().set(Combat::CombatResults{.scenario = kind, .tally = {}});
    w().set(Combat::RaidSavings{});
    w().set(Combat::InCombat{});
    h.frame();
  }

  // The cell of the field under a point of the window.
  ECS::v2i cell_at(double x, double y) {
    const Combat::MapCoords& m = w().get<Combat::MapCoords>();
    return {static_cast<int32_t>(std::floor((x - m.left) / m.cell_size)),
            static_cast<int32_t>(std::floor((y - m.top) / m.cell_size))};
  }
  // Puts the hunter at (x, y) for the next frame.
  void move_hunter(int32_t x, int32_t y) {
    Combat::Unit* unit = hunter.get_ptr<Combat::Unit>();
    unit->x = x;
    unit->y = y;
  }
  int32_t years() {
    return w().get<Management::Statistics>().values->get(Management::StatisticKind::years);
  }
  bool logged(const std::string& line) {
    const std::vector<std::string>& lines = *w().get<Log>().lines;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  test::ScreenHarness h;
  ECS::Entity hunter{};
};

// The raid's field of 13 cells lies over the camp menu: its bottom border row runs under
// "Следующий год". The last person steps onto it and flees; the raid is lost, and the same
// press must not end a year that nobody asked for.
TEST_F(BattleEndFrame, TheLastFlightOfARaidOverNextYearEndsNoYear) {
  const PanelCall next_year = h.panel_of_text("Следующий год");
  w().get<LootStored>().stored->clear();  // so the lost raid's reckoning draws nothing
  const auto border = [](int32_t x, int32_t y, int32_t n) {
    return x == 0 || y == 0 || x == n - 1 || y == n - 1;
  };
  start_battle(Combat::kRaidBattle, 13, border);
  const Combat::MapCoords& m = w().get<Combat::MapCoords>();
  // A point in the button and in the bottom row, clear of the row's upper edge.
  const double row_top = m.top + 12 * m.cell_size;
  const double x = test::centre_x(next_year);
  const double y = (std::max(row_top, double{next_year.rect.y}) +
                    std::min(row_top + m.cell_size, double{next_year.rect.y + next_year.rect.h})) /
                   2;
  const ECS::v2i exit = cell_at(x, y);
  ASSERT_EQ(exit.y, 12);
  move_hunter(exit.x, 11);
  h.frame();
  const std::string saved = h.save_bytes();  // the new game's
  ASSERT_FALSE(saved.empty());

  const test::DrawCounter counter;
  h.click(x, y);

  EXPECT_FALSE(w().has<Combat::InCombat>());
  EXPECT_TRUE(logged("Охотник убегает с поля боя"));
  EXPECT_TRUE(
      logged("Пересчитав вещи которые унесли спасшиеся, вы обнаружили что у вас осталось:"));
  EXPECT_FALSE(logged("Прошел год..."));
  EXPECT_EQ(years(), 0);
  EXPECT_EQ(h.save_bytes(), saved);
  EXPECT_EQ(counter.draws(), 0u);
  EXPECT_TRUE(w().has<Management::ShowPromo>());
  h.frame();
  EXPECT_EQ(years(), 0);
}

// The hunters' window stays open under a hunt. Scrolled one row down, its up button lies
// over the exit column; the hunter who flees there ends the hunt, and the list stays where
// it was.
TEST_F(BattleEndFrame, AHuntEndedOverTheHuntersListLeavesItsScroll) {
  const std::string first_row = "Охота на зверей (маленькая стая, 1-2 зверя)";
  h.click_text("Вождь");
  h.frame();
  h.click_text(kListDown);
  h.frame();
  ASSERT_TRUE(h.has_text(kListUp));
  ASSERT_FALSE(h.has_text(first_row));
  const PanelCall up = h.panel_of_text(kListUp);

  const auto left_column = [](int32_t x, int32_t, int32_t) { return x == 0; };
  start_battle(Combat::kHuntBattle, 4, left_column);
  const ECS::v2i exit = cell_at(test::centre_x(up), test::centre_y(up));
  ASSERT_EQ(exit.x, 0);
  move_hunter(1, exit.y);
  h.frame();

  h.click_panel(up);

  EXPECT_FALSE(w().has<Combat::InCombat>());
  EXPECT_TRUE(logged("Из боя вернулось охотников: 1, захвачено добычи: 0"));
  EXPECT_EQ(w().get<Management::CurWindow>().window, 2);
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame == 0 ? "the frame the hunt ends" : "the frame after");
    EXPECT_TRUE(h.has_text(kListUp));
    EXPECT_FALSE(h.has_text(first_row));
    EXPECT_TRUE(h.has_text("Охота на зверей (средняя стая, 3-6 зверей)"));
    h.frame();
  }
}

}  // namespace

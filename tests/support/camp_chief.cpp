/*
 * Plays camp turns by reading the world's state to decide how many people to send, then clicking
 * the matching controls on the screen harness. Each click runs a frame, so counts and rows are
 * read again after it rather than kept. The moves start from the camp menu and leave it showing,
 * which lets a script call them one after another.
 */
#include "tests/support/camp_chief.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/headless.hpp"
#include "shell/constants.hpp"
#include "shell/random.hpp"
#include "tests/support/camp_windows.hpp"

namespace test {

using Engine::PanelCall;

CampChief::CampChief(uint64_t seed) {
  // The harness is already built here and has set its own seed, so this one replaces it. It must
  // come before the new game's frame, which may draw from the generator.
  Random::seed(seed, 54);
  h_.new_game();
}

std::vector<int32_t> CampChief::population() {
  return *world().get<Management::Population>().total;
}

int32_t CampChief::free_of(int32_t group) {
  return (*world().get<Management::Population>().free)[group];
}

ECS::Entity CampChief::research_of(ResearchKey key) {
  return world().get<ResearchTable>().entries->at(key);
}

void CampChief::click_in_row(const std::string& row, std::string_view text) {
  const std::optional<PanelCall> panel = list_row(h_, row);
  ASSERT_TRUE(panel) << row;
  h_.click_in(*panel, text);
}

bool CampChief::send_in_row(const std::string& row, int32_t n) {
  if (!scroll_list_to(h_, row)) return false;
  for (int32_t k = 0; k < n; ++k) click_in_row(row, "+");
  click_in_row(row, "Отправить");
  return true;
}

bool CampChief::open(ECS::Entity r) {
  if (r.has<ResearchComplete>() || r.has<ResearchLocked>()) return false;
  const auto& required = *r.get<ResearchArea>().required;
  // An empty list of requirements counts as met.
  return std::all_of(required.begin(), required.end(),
                     [](ECS::Entity e) { return e.has<ResearchComplete>(); });
}

int32_t CampChief::room_on(ECS::Entity r) {
  const GlobalResearchMultiplier& m = world().get<GlobalResearchMultiplier>();
  const int32_t workers = r.get<ResearchWorkers>().workers;
  const int32_t left = r.get<ResearchArea>().cost - r.get<ResearchProgress>().progress;
  // Workers needed to finish this year, rounded up, less those already there: with 10 left, speed
  // 3 and 1 worker, (10 + 2) / 3 - 1 = 3. The result can be zero or negative, and research() then
  // skips the entry.
  const int32_t need = (left + m.speed - 1) / m.speed - workers;
  return std::min({m.max_team - workers, free_of(Management::kElders), need});
}

void CampChief::research(std::span<const ResearchKey> path) {
  if (free_of(Management::kElders) == 0) return;
  h_.click_text("Шаман");
  for (ResearchKey key : path) {
    const ECS::Entity r = research_of(key);
    if (!open(r) || room_on(r) <= 0) continue;
    const std::string name = r.get<ResearchArea>().name;
    ASSERT_TRUE(send_in_row(name, room_on(r))) << name;
    // A failed ASSERT in click_in_row leaves only that function, and send_in_row still returns
    // true, so the failure has to be looked for here.
    if (::testing::Test::HasFatalFailure()) return;
  }
  h_.click_text("Назад");
  h_.frame();  // the menu again
}

void CampChief::gather(std::span<const int32_t> groups) {
  const GameConstants& c = constants();
  for (int32_t g : groups) {
    const auto& reserves = *world().get<Management::Reserves>().values;
    const int32_t room = c.free_food_limit - reserves.get(Management::ReserveKind::free_food);
    if (room < 1 || free_of(g) == 0) continue;
    // Gatherers needed to fill the room, rounded up, as free_food is in thousandths per person:
    // room 5 and free_food 2000 give (5000 + 1999) / 2000 = 3.
    const int32_t sent = std::min((room * 1000 + c.free_food - 1) / c.free_food, free_of(g));
    // One row of controls for each group with free people, in the groups' order.
    int32_t row = 0;
    // With nobody free in group 0 and someone free in group 1, group 2 has row 1.
    for (int32_t before = 0; before < g; ++before) row += free_of(before) > 0 ? 1 : 0;
    for (int32_t k = 0; k < sent; ++k) h_.click_text("+", row);
    h_.click_text("Искать еду", row);
    h_.frame();  // the row as the gathering left it
  }
}

std::vector<std::string> CampChief::end_year() {
  // Taken before the click, because the click's own frame may already write lines of the new year.
  const std::size_t logged = Engine::Headless::log().size();
  h_.click_text("Следующий год");
  h_.frame();
  const std::vector<std::string>& log = Engine::Headless::log();
  return {log.begin() + static_cast<std::ptrdiff_t>(logged), log.end()};
}

}  // namespace test

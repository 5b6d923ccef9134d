// The pace of the game under the constants of the game's own file: a seeded chief who leads
// the camp towards the attack on the aliens' base through the real screens, on the headless
// engine, must get there within a sitting. (A failure shows the head counts and the years of
// the research.) That a tribe left to itself dwindles is checked in long_games_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "engine/headless.hpp"
#include "shell/constants.hpp"
#include "shell/random.hpp"
#include "tests/support/camp_windows.hpp"
#include "tests/support/screen_harness.hpp"

namespace {

using Engine::PanelCall;

constexpr uint64_t kSeed = 3;

// What "Виман" needs, in the order the chief's elders take it up: the spirits first, since
// each of them speeds up all research after it, then the rest on the way.
constexpr ResearchKey kPath[] = {
    ResearchKey::fire,     ResearchKey::spirits1,  ResearchKey::spirits2, ResearchKey::spirits3,
    ResearchKey::skywatch, ResearchKey::astrology, ResearchKey::wheel,    ResearchKey::cook,
    ResearchKey::boots,    ResearchKey::wolf,      ResearchKey::riding,   ResearchKey::wiman};

// The research whose years are reported.
constexpr ResearchKey kMilestones[] = {ResearchKey::fire, ResearchKey::spirits2,
                                       ResearchKey::spirits3, ResearchKey::wiman};

// A player of the camp who clicks what the screens draw. Every year it sets every free
// elder on the research of `kPath`, on each as many as the elders' window lets it, in that
// order; then sends free children, and hunters after them, to gather as much as the land
// still gives; then ends the year.
class Chief {
 public:
  Chief() {
    Random::seed(kSeed, 54);
    h_.new_game();
    start_ = population();
  }

  void play(int32_t years) {
    for (int32_t y = 0; y < years && !::testing::Test::HasFatalFailure(); ++y) {
      research();
      gather();
      end_year();
    }
  }

  ECS::World& world() { return h_.world(); }
  const std::vector<int32_t>& start() const { return start_; }
  // The head counts (children, hunters, elders) at the end of each year.
  const std::vector<std::vector<int32_t>>& heads() const { return heads_; }
  int32_t hungry_years() const { return hungry_years_; }
  // The year in which the research was completed, if it was.
  std::optional<int32_t> year_of(ResearchKey key) const {
    const auto it = done_.find(key);
    return it == done_.end() ? std::nullopt : std::optional(it->second);
  }

 private:
  std::vector<int32_t> population() { return *world().get<Management::Population>().total; }
  int32_t free_of(int32_t group) { return (*world().get<Management::Population>().free)[group]; }
  ECS::Entity research(ResearchKey key) { return world().get<ResearchTable>().entries->at(key); }

  void click_in_row(const std::string& row, const std::string& text) {
    const std::optional<PanelCall> panel = test::list_row(h_, row);
    ASSERT_TRUE(panel) << row;
    h_.click_in(*panel, text);
  }

  // Whether the elders' window offers the research now.
  bool open(ECS::Entity r) {
    if (r.has<ResearchComplete>() || r.has<ResearchLocked>()) return false;
    const auto& required = *r.get<ResearchArea>().required;
    return std::all_of(required.begin(), required.end(),
                       [](ECS::Entity e) { return e.has<ResearchComplete>(); });
  }
  // The elders the window lets the chief add to the research: within the largest team, and
  // no more than finish it this year.
  int32_t room_on(ECS::Entity r) {
    const GlobalResearchMultiplier& m = world().get<GlobalResearchMultiplier>();
    const int32_t workers = r.get<ResearchWorkers>().workers;
    const int32_t left = r.get<ResearchArea>().cost - r.get<ResearchProgress>().progress;
    const int32_t need = (left + m.speed - 1) / m.speed - workers;
    return std::min({m.max_team - workers, free_of(Management::kElders), need});
  }

  void research() {
    if (free_of(Management::kElders) == 0) return;
    h_.click_text("Шаман");
    for (ResearchKey key : kPath) {
      const ECS::Entity r = research(key);
      if (!open(r) || room_on(r) <= 0) continue;
      const std::string name = r.get<ResearchArea>().name;
      ASSERT_TRUE(test::scroll_list_to(h_, name)) << name;
      for (int32_t n = room_on(r); n > 0; --n) click_in_row(name, "+");
      click_in_row(name, "Отправить");
      if (::testing::Test::HasFatalFailure()) return;
    }
    h_.click_text("Назад");
    h_.frame();  // the menu again
  }

  // The row's first controls belong to the first group with free people: the children, then
  // the hunters (the elders are all at work).
  void gather() {
    const GameConstants& c = constants();
    for (int32_t g : {Management::kChildren, Management::kHunters}) {
      const auto& reserves = *world().get<Management::Reserves>().values;
      const int32_t room = c.free_food_limit - reserves.get(Management::ReserveKind::free_food);
      if (room < 1 || free_of(g) == 0) continue;
      const int32_t sent = std::min((room * 1000 + c.free_food - 1) / c.free_food, free_of(g));
      for (int32_t k = 0; k < sent; ++k) h_.click_text("+");
      h_.click_text("Искать еду");
      h_.frame();  // the row as the gathering left it
    }
  }

  void end_year() {
    const std::size_t logged = Engine::Headless::log().size();
    h_.click_text("Следующий год");
    h_.frame();
    const std::vector<std::string>& log = Engine::Headless::log();
    if (std::any_of(log.begin() + static_cast<std::ptrdiff_t>(logged), log.end(),
                    [](const std::string& line) { return line.starts_with("От нехватки еды"); })) {
      ++hungry_years_;
    }
    heads_.push_back(population());
    for (ResearchKey key : kMilestones) {
      if (!done_.contains(key) && research(key).has<ResearchComplete>()) {
        done_[key] = static_cast<int32_t>(heads_.size());
      }
    }
  }

  test::ScreenHarness h_;
  std::vector<int32_t> start_;
  std::vector<std::vector<int32_t>> heads_;
  int32_t hungry_years_ = 0;
  std::map<ResearchKey, int32_t> done_;
};

// "year:children/hunters/elders" every ten years.
std::string heads_text(const std::vector<std::vector<int32_t>>& heads) {
  std::string out;
  for (std::size_t y = 9; y < heads.size(); y += 10) {
    out += " " + std::to_string(y + 1) + ":" + std::to_string(heads[y][0]) + "/" +
           std::to_string(heads[y][1]) + "/" + std::to_string(heads[y][2]);
  }
  return out;
}

// Gathering and research alone finish "Виман" within a sitting; the tribe grows to feed
// many elders and goes hungry only now and then. The aliens never came: the tribe never
// attacked them.
TEST(Balance, AChiefWhoGathersAndResearchesFinishesTheWimanInASitting) {
  Chief chief;
  chief.play(70);
  std::string report = "chief:" + heads_text(chief.heads()) + "; hungry in " +
                       std::to_string(chief.hungry_years()) + " years; research done in year";
  for (ResearchKey key : kMilestones) {
    report += " \"" + chief.world().get<ResearchTable>().entries->at(key).get<ResearchArea>().name +
              "\" " + std::to_string(chief.year_of(key).value_or(0));
  }
  SCOPED_TRACE(report);
  ASSERT_TRUE(chief.year_of(ResearchKey::wiman));
  EXPECT_GE(*chief.year_of(ResearchKey::wiman), 40);
  EXPECT_LE(chief.hungry_years(), 70 / 4);
  EXPECT_GT(chief.heads().back()[Management::kElders], 2 * chief.start()[Management::kElders]);
  const auto& statistics = *chief.world().get<Management::Statistics>().values;
  EXPECT_EQ(statistics.get(Management::StatisticKind::attacks), 0);
}

}  // namespace

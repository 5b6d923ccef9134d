// The pace of the game under the constants of the game's own file: a seeded chief who leads
// the camp towards the attack on the aliens' base through the real screens, on the headless
// engine, must get there within a sitting. (A failure shows the head counts and the years of
// the research.) That a tribe left to itself holds at what the land feeds is checked in
// long_games_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "tests/support/camp_chief.hpp"

namespace {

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
class Chief : public test::CampChief {
 public:
  Chief() : CampChief(kSeed), start_(population()) {}

  void play(int32_t years) {
    static constexpr int32_t kGatherers[] = {Management::kChildren, Management::kHunters};
    for (int32_t y = 0; y < years && !::testing::Test::HasFatalFailure(); ++y) {
      research(kPath);
      gather(kGatherers);
      end_year_and_count();
    }
  }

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
  void end_year_and_count() {
    const std::vector<std::string> log = end_year();
    if (std::any_of(log.begin(), log.end(),
                    [](const std::string& line) { return line.starts_with("От нехватки еды"); })) {
      ++hungry_years_;
    }
    heads_.push_back(population());
    for (ResearchKey key : kMilestones) {
      if (!done_.contains(key) && research_of(key).has<ResearchComplete>()) {
        done_[key] = static_cast<int32_t>(heads_.size());
      }
    }
  }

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

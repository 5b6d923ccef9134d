// The events of the year around its food and people: the loot from the dead, the offerings
// to the spirits, the fire storm, the end of the tribe and the aliens' raid.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/camp/year_fixture.hpp"

namespace {

using Management::ReserveKind;
using Management::StatisticKind;
using test::Draws;
using test::TurnDraws;
// Tests the closing events of a year: loot, offerings, storm, extinction and raid. Each test
// prepares tribe, store, reserves and research, scripts the random draws, and lets the year
// fixture run one whole turn. The turn is judged by its log lines and the state it leaves, and it
// also fails when it draws more or fewer numbers than scripted. An empty event script thus proves
// that an event made no draw. The tests with several cases share one world, so each case sets
// again whatever the turn before may have changed.
constexpr double kUp = TurnDraws::kUp;
constexpr double kDown = TurnDraws::kDown;

using namespace test::year_lines;
const std::string kStorm = "Костер погас из-за внезапной бури";

// Still years: only hunger, the events and the closing steps change the tribe.
class YearEventsTest : public test::YearTest {
 protected:
  YearEventsTest() {
    // The rates of age and birth are zero and food is plentiful, so a test sees its own event
    // alone unless it overrides one of the two.
    set_constants(still_constants());
    set_reserve(ReserveKind::total_food, 1000);
  }
  ECS::Entity complete_research(const std::string& name) {
    return research(name).add(ResearchComplete{});
  }
};

TEST_F(YearEventsTest, TheDeadChildrenAndHuntersLeaveHuntLootToCannibals) {
  GameConstants c = turn_constants();
  // The last column holds deaths per thousand: 10 * 100, 5 * 200 and 3 * 500 give 1, 1 and 1.5,
  // and the default draw rounds the last one down to 1.
  c.pop_matrix = {{0, 0, 0, 100}, {0, 0, 0, 200}, {0, 0, 0, 500}};  // one death in each group
  set_constants(c);
  item("сырое мясо", 1).add(FindableInHunt{});
  item("кость", 2).add(FindableInHunt{});
  const ECS::Entity cannibalism = research("Каннибализм").add(ResearchCannibalism{});
  set_busy_tribe({10, 5, 3});
  const std::string deaths = "От болезней и старости умерло детей 1, охотников 1, стариков 1";

  // Not complete yet: no roll.
  EXPECT_EQ(turn(), (Lines{kYear, deaths, kNoBirths}));
  EXPECT_EQ(store_text(), "");

  // Two dead (the elder is buried): two finds, drawn by 1 / rarity.
  cannibalism.add(ResearchComplete{});
  set_busy_tribe({10, 5, 3});
  // The rarities 1 and 2 give weights of 1 and 0.5, together 1.5. A draw of 0.1 lands at 0.15,
  // within the meat, and 0.9 lands at 1.35, within the bone.
  EXPECT_EQ(turn({.events = Draws().real(0.1).real(0.9)}),
            (Lines{kYear, deaths, "С погибших вы получили: сырое мясо - 1, кость - 1", kNoBirths}));
  EXPECT_EQ(store_text(), "сырое мясо 1, кость 1");

  // Nobody died of age: nothing to take.
  set_busy_tribe({0, 0, 3});
  EXPECT_EQ(
      turn({.deaths = {kDown, kDown, kDown}}),
      (Lines{kYear, "От болезней и старости умерло детей 0, охотников 0, стариков 1", kNoBirths}));
}

TEST_F(YearEventsTest, PeopleAreOfferedFromTheChildrenAndHuntersOnly) {
  const ECS::Entity spirits = complete_research("Жертвы");
  struct Case {
    const char* name;
    std::vector<int32_t> tribe;
    int32_t rate;
    std::vector<double> picks;  // at 0.5 and above a hunter
    std::string line;           // empty: no line
    std::vector<int32_t> next;
  };
  // The rate is per thousand, so 10 people at 300 give 3 victims. A pick for a group that is empty
  // falls to the other one: in the last case the first 0.9 takes the only hunter and the second
  // takes the child. After that no pick is drawn, although the rate asks for more.
  const std::vector<Case> cases = {
      {"no hunters: every victim is a child",
       {10, 0, 0},
       300,
       {0.9, 0.9, 0.9},
       "В жертву духам принесено охотников 0, детей 3",
       {7, 0, 0}},
      {"a coin toss for each",
       {5, 5, 0},
       300,
       {0.6, 0.2, 0.7},
       "В жертву духам принесено охотников 2, детей 1",
       {4, 3, 0}},
      {"no victim: no line", {5, 5, 0}, 0, {}, "", {5, 5, 0}},
      {"the offering stops when no child and no hunter is left",
       {1, 1, 2},
       2000,
       {0.9, 0.9},
       "В жертву духам принесено охотников 1, детей 1",
       {0, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spirits.set(ResearchSacrificePeople{c.rate});
    set_busy_tribe(c.tribe);
    Draws events;
    // This draw rounds the number of victims. It is made even at a rate of 0, where no pick
    // follows it.
    events.real(kDown);
    for (double x : c.picks) events.real(x);
    Lines expected = {kYear, kNoDeaths, kNoBirths};
    if (!c.line.empty()) expected.push_back(c.line);
    EXPECT_EQ(turn({.events = events}), expected);
    EXPECT_EQ(total(), c.next);
    EXPECT_EQ(statistic(StatisticKind::died), 0);  // the victims are not among the dead
  }
}

TEST_F(YearEventsTest, ItemsAreOfferedUpToAShareOfTheStoresWorth) {
  const ECS::Entity spirits = complete_research("Подношения");
  const ECS::Entity stick = item("палка", 1);
  const ECS::Entity gem = item("камень", 5);
  const ECS::Entity charm = item("оберег", 3).add(Unspiritual{});
  const ECS::Entity junk = item("хлам", 0);
  struct Case {
    const char* name;
    std::vector<std::pair<ECS::Entity, int32_t>> store;
    int32_t rate;
    Draws draws;  // the budget's rounding, then one pick each
    std::string line;
    std::string store_after;
  };
  // The budget is the store's worth times the rate per thousand: three gems of 5 at 100 give 1.5,
  // rounded to 1 or 2 by the first draw. A starting budget of 1 offers nothing, but a remainder of
  // 1 is still spent: in the last case 7 falls to 2, 1 and 0. A unit may cost more than is left.
  // The line names the kinds in the order they were picked.
  const std::vector<Case> cases = {
      {"the spirits take nothing of theirs: worth 0",
       {{charm, 4}},
       100,
       Draws().real(kUp),
       "",
       "оберег 4"},
      {"a budget of 1 offers nothing", {{gem, 3}}, 100, Draws().real(kDown), "", "камень 3"},
      {"a budget of 2 takes a unit worth 5",
       {{gem, 3}},
       100,
       Draws().real(kUp).real(0.5),
       "В жертву духам принесено: камень - 1",
       "камень 2"},
      {"a kind offered to its last unit leaves the store",
       {{stick, 1}, {gem, 10}},
       100,
       Draws().real(kDown).real(0.1).real(0.5),
       "В жертву духам принесено: палка - 1, камень - 1",
       "камень 9"},
      {"kinds worth nothing and the spirits' own are never picked",
       {{stick, 2}, {gem, 1}, {junk, 5}, {charm, 1}},
       1000,
       Draws().real(kDown).real(0.9).real(0.5).real(0.5),
       "В жертву духам принесено: камень - 1, палка - 2",
       "хлам 5, оберег 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spirits.set(ResearchSacrificeItems{c.rate});
    // Leftovers of the case before would add to the worth and so change the budget.
    store().clear();
    for (const auto& [kind, count] : c.store) store().set(kind, count);
    set_busy_tribe({1, 0, 0});
    Lines expected = {kYear, kNoDeaths, kNoBirths};
    if (!c.line.empty()) expected.push_back(c.line);
    EXPECT_EQ(turn({.events = c.draws}), expected);
    EXPECT_EQ(store_text(), c.store_after);
  }
}

TEST_F(YearEventsTest, PeopleGoBeforeItemsAndTheStormComesAfterBoth) {
  complete_research("Жертвы").add(ResearchSacrificePeople{300});
  complete_research("Подношения").add(ResearchSacrificeItems{1000});
  store().set(item("камень", 5), 3);
  // The storm draws only while a fire burns, so without this the last number of the script would
  // be left over.
  w.set(FireBurning{});
  set_busy_tribe({10, 0, 0});
  const Draws events = Draws()
                           .real(kDown)
                           .reals(3, 0.9)  // three children
                           .real(kDown)
                           .reals(3, 0.5)  // a budget of 15: every gem
                           .whole(0);      // the storm
  EXPECT_EQ(turn({.events = events}),
            (Lines{kYear, kNoDeaths, kNoBirths, "В жертву духам принесено охотников 0, детей 3",
                   "В жертву духам принесено: камень - 3", kStorm}));
  EXPECT_EQ(store_text(), "");
  EXPECT_FALSE(w.has<FireBurning>());
}

TEST_F(YearEventsTest, TheStormDrawsOnlyWhileTheFireBurns) {
  struct Case {
    const char* name;
    bool burning;
    std::vector<int32_t> tribe;
    Draws draws;
    Lines tail;
    bool burning_after;
  };
  // The fire goes out on a draw below 500, and 499 and 500 test both sides of that limit.
  const std::vector<Case> cases = {
      {"the storm puts the fire out", true, {1, 0, 0}, Draws().whole(499), {kStorm}, false},
      {"the fire survives", true, {1, 0, 0}, Draws().whole(500), {}, true},
      {"no fire, no draw", false, {1, 0, 0}, Draws(), {}, false},
      {"the storm is told before the end of the tribe",
       true,
       {0, 0, 0},
       Draws().whole(0),
       {kStorm, kDiedOut, kGameOver},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fire is set or removed for each case because it carries over: the second case leaves it
    // burning, and the third needs it out.
    if (c.burning) {
      w.set(FireBurning{});
    } else if (w.has<FireBurning>()) {
      w.remove<FireBurning>();
    }
    set_busy_tribe(c.tribe);
    Lines expected = {kYear, kNoDeaths, kNoBirths};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(turn({.events = c.draws}), expected);
    EXPECT_EQ(w.has<FireBurning>(), c.burning_after);
  }
}

TEST_F(YearEventsTest, TheRaidComesWhenPatienceRunsOutAndEveryYearAfter) {
  // Patience falls by one a year, through 2 and 1 to 0 in the third year, when the first raid
  // comes. In the fourth year it is -1 and the raid comes again.
  set_reserve(ReserveKind::patience, 3);
  set_reserve(ReserveKind::hate, 1);
  for (int32_t year = 1; year <= 4; ++year) {
    SCOPED_TRACE(year);
    turn();
    EXPECT_EQ(reserve(ReserveKind::patience), 3 - year);
    const int32_t raids = year >= 3 ? year - 2 : 0;
    EXPECT_EQ(statistic(StatisticKind::attacks), raids);
    auto& events = w.pool<Combat::InitiateScenario>();
    ASSERT_EQ(events.count(), year >= 3 ? 1 : 0);
    if (year >= 3) {
      const ECS::Entity raid = *events.first_entity();
      EXPECT_EQ(
          raid.get<Combat::InitiateScenario>(),
          (Combat::InitiateScenario{.scenario = Combat::kRaidBattle, .hunters = 0, .level = 1}));
      // Without the removal the raid of the third year would still be in the pool in the fourth,
      // and the count of 1 would fail.
      raid.destroy();  // the tree's remover
    }
  }
}

TEST_F(YearEventsTest, AnEmptyTribeIsNotRaidedAndStartsANewGameNextYear) {
  struct Case {
    const char* name;
    std::vector<int32_t> tribe;
    int32_t food;
    Lines lines;
    bool new_game;
  };
  // The order of the cases matters: nothing in the loop removes a NewGame once it is made, so the
  // case that expects none has to run first.
  const std::vector<Case> cases = {
      {"died out in this year",
       {0, 1, 0},
       0,
       {kYear, "От нехватки еды, болезней и старости умерло детей 0, охотников 1, стариков 0",
        kNoBirths, kDiedOut, kGameOver},
       false},
      {"empty at the click",
       {0, 0, 0},
       0,
       {kYear, kNoDeaths, kNoBirths, kDiedOut, kGameOver},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_busy_tribe(c.tribe);
    set_reserve(ReserveKind::total_food, c.food);
    // Patience reaches 0 in this turn, which would bring a raid on a living tribe; the checks
    // below show that the empty tribe is spared.
    set_reserve(ReserveKind::patience, 1);
    set_reserve(ReserveKind::hate, 1);
    EXPECT_EQ(turn(), c.lines);
    EXPECT_EQ(reserve(ReserveKind::patience), 0);  // still lowered
    EXPECT_EQ(statistic(StatisticKind::attacks), 0);
    EXPECT_TRUE(w.pool<Combat::InitiateScenario>().is_empty());
    EXPECT_EQ(w.pool<NewGame>().count(), c.new_game ? 1 : 0);
    EXPECT_TRUE(recalculation_asked);
  }
}

}  // namespace

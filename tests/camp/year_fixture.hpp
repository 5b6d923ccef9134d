#pragma once
// The yearly turn against a scripted generator: every draw of a turn is given, step by step,
// and a turn that draws one more or one less than its script fails.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "camp/year_systems.hpp"
#include "tests/camp/camp_fixture.hpp"
#include "tests/support/scripted_random.hpp"

namespace test {

// Where each draw of the turn lands, in the order of the turn. With the fixture's rates the
// counts to draw are: deaths 10%, 20% and 50% of the groups, births half the adults, growing
// up 10% of the children, growing old 20% of the hunters.
struct TurnDraws {
  static constexpr double kDown = Draws::kDown;
  static constexpr double kUp = Draws::kUp;
  // Feeding picks: x = 17 * the draw goes to the first group of weight 10, 5, 2 that holds it.
  static constexpr double kChild = 0.1;
  static constexpr double kHunter = 0.7;
  static constexpr double kElder = 0.95;

  double gathered = kDown;
  std::vector<double> feeding{};      // one per pick
  std::vector<uint32_t> radiation{};  // one per stored radioactive unit; ill below 50
  std::array<double, 3> deaths{kDown, kDown, kDown};
  std::vector<double> medicine{};  // one per unit used; it saves below the chance
  double births = kDown;
  std::vector<uint32_t> troubled{};  // one per birth without an aid; born below 600
  double grown = kDown;
  double aged = kDown;
  Draws events{};  // the loot, the offerings, the storm

  Draws script() const {
    Draws d;
    d.real(gathered);
    for (double x : feeding) d.real(x);
    for (uint32_t r : radiation) d.whole(r);
    for (double x : deaths) d.real(x);
    for (double x : medicine) d.real(x);
    d.real(births);
    for (uint32_t r : troubled) d.whole(r);
    d.real(grown).real(aged);
    return d.then(events);
  }
};

// The lines of a turn that every year writes.
namespace year_lines {
using Lines = std::vector<std::string>;
inline const std::string kYear = "Прошел год...";
inline const std::string kNoDeaths =
    "От болезней и старости умерло детей 0, охотников 0, стариков 0";
inline const std::string kNoBirths = "Родилось детей 0, повзрослело 0, охотников постарело 0";
inline const std::string kDiedOut = "Племя вымерло.";
inline const std::string kGameOver = "ИГРА ОКОНЧЕНА, нажмите Следующий год для новой игры";
}  // namespace year_lines

class YearTest : public CampTest {
 protected:
  void set_food(int32_t total_food) {
    set_reserve(Management::ReserveKind::free_food, total_food);
    set_reserve(Management::ReserveKind::total_food, total_food);
  }
  // A tribe whose free members gather nothing.
  void set_busy_tribe(const std::vector<int32_t>& counts) { set_tribe(counts, {0, 0, 0}); }

  // A year in which nobody dies of age, is born or grows: what is left is hunger, disease,
  // the offerings and the closing events. Its draws still happen.
  static GameConstants still_constants() {
    GameConstants c = turn_constants();
    c.pop_matrix = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    return c;
  }

  // One turn on a new `NextMonth` with exactly the given draws; its messages, unwrapped.
  std::vector<std::string> turn(const TurnDraws& draws = {}) {
    const Draws script = draws.script();
    ScriptedRandom scripted(script);
    DrawCounter counter;
    const std::size_t mark = log_mark();
    const ECS::Entity event = w.new_entity().add(Management::NextMonth{});
    run<Management::ScrollMonth>();
    EXPECT_EQ(counter.draws(), script.outputs().size()) << "draws of the turn";
    EXPECT_EQ(scripted.remaining(), 0u);
    // The turn asks for the work power on its own event; the tree's removers take both.
    recalculation_asked = event.has<Management::RecalculateTotalWorkpower>();
    event.destroy();
    return log_since(mark);
  }

  bool recalculation_asked = false;
};

}  // namespace test

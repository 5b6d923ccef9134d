// A long game played by a random but legal player through the real root tree, clicking what
// the screens draw: a hundred years of the camp with a battle every few years and the aliens'
// raids, every frame on the headless engine. Nothing may fail, and the camp's counts stay
// sound every year.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "combat/battle_setups.hpp"
#include "ecs/world.hpp"
#include "engine/headless.hpp"
#include "engine/keys.hpp"
#include "shell/constants.hpp"
#include "shell/random.hpp"
#include "tests/support/camp_windows.hpp"
#include "tests/support/screen_harness.hpp"

namespace {

constexpr int32_t kBattleFrameLimit = 3000;  // a battle the random player cannot end is a fault

using Engine::PanelCall;

// How the player leads the camp: anything at random; a gatherer who sends the free people to
// gather food every year, as many as the land gives for; a gatherer who also hunts the small
// herd every third year when six hunters are free, and runs once the herd kills one of them;
// or nothing at all but the end of each year.
enum class Strategy { Random, Gatherer, Hunter, Idle };

class RandomPlayer {
 public:
  explicit RandomPlayer(uint32_t seed, Strategy strategy = Strategy::Random)
      : rng_(seed), strategy_(strategy), seed_(seed) {}

  ECS::World& world() { return h_.world(); }

  void play(int32_t years) {
    Random::seed(seed_, 54);  // the game's own draws differ from seed to seed too
    h_.new_game();
    if (strategy_ == Strategy::Random) arm_the_tribe();
    while (years_ < years) {
      if (world().has<Combat::InCombat>()) {
        fight();
      } else {
        camp();
      }
      ASSERT_LT(h_.last().number, frame_limit_) << "the game stopped moving";
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  std::string save_bytes() const { return h_.save_bytes(); }
  int32_t battles() const { return battles_; }
  int32_t raids() const { return raids_; }

 private:
  int32_t year() const { return years_; }
  bool chance(int percent) { return static_cast<int>(rng_() % 100) < percent; }

  void camp() {
    // A window that has no way back yet is closed as its "Назад" would.
    if (world().get<Management::CurWindow>().window != 0 && !h_.has_text("Назад")) {
      world().set(Management::CurWindow{.window = 0});
    }
    if (strategy_ == Strategy::Random) return random_camp();
    if (h_.has_text("Назад")) {  // the hunters' window, still open after a hunt
      h_.click_text("Назад");
      h_.frame();
    }
    if (strategy_ == Strategy::Gatherer || strategy_ == Strategy::Hunter) {
      gather_all();
      if (world().has<Combat::InCombat>()) return;
      // A hunt every third year, when a full party is free.
      if (strategy_ == Strategy::Hunter && years_ >= hunted_ + 3 &&
          (*world().get<Management::Population>().free)[Management::kHunters] >= 6 &&
          send_hunters(/*hunts_only=*/true)) {
        hunted_ = years_;
        h_.frame();
        return;
      }
    }
    end_year();
  }

  // Every group's free people sent to gather, as many as the land still gives for: each
  // gathers free_food / 1000, and those not sent gather at the end of the year.
  void gather_all() {
    for (int guard = 0; guard < 6 && h_.has_text("Искать еду"); ++guard) {
      const auto& reserves = *world().get<Management::Reserves>().values;
      const int32_t room =
          constants().free_food_limit - reserves.get(Management::ReserveKind::free_food);
      const int32_t wanted = (room * 1000 + constants().free_food - 1) / constants().free_food;
      for (int k = 0; k < wanted && h_.has_text("+"); ++k) h_.click_text("+", 0);
      if (h_.has_text("Искать еду")) h_.click_text("Искать еду", 0);
    }
  }

  void end_year() {
    h_.click_text("Следующий год");
    if (strategy_ == Strategy::Random && !world().has<Combat::InCombat>()) angry_aliens();
    h_.frame();  // the menu as the new year shows it
    ++years_;
    check_the_camp();
    if (world().has<Combat::InCombat>()) ++raids_;
    heads_.push_back(*world().get<Management::Population>().total);
  }

 public:
  // The head counts (children, hunters, elders) after each year.
  const std::vector<std::vector<int32_t>>& heads() const { return heads_; }

 private:
  // A camp frame: gather, look into a window and back, send hunters off now and then, and
  // end the year.
  void random_camp() {
    if (h_.has_text("Назад")) {
      h_.click_text("Назад");
      h_.frame();  // the menu again, before anything is clicked where the button was
    } else if (h_.has_text("Искать еду") && chance(40)) {
      h_.click_text("Искать еду", static_cast<int>(rng_() % h_.count_text("Искать еду")));
    } else if (chance(10)) {
      const char* cards[] = {"Вождь", "Шаман", "Дети"};
      const char* card = cards[rng_() % 3];
      if (h_.has_text(card)) h_.click_text(card);
    } else if (chance(50) && send_hunters()) {
      h_.frame();
    } else if (h_.has_text("Следующий год")) {
      end_year();
    } else {
      h_.frame();
    }
  }

  // A party sent as the player sends it: the battle and its number of hunters chosen among
  // the hunters' window's open rows, then the equipment screen (unless the store has nothing
  // to take along), where each fighter shown takes up to three of the store's stacks, and
  // "Начать бой".
  bool send_hunters(bool hunts_only = false) {
    const auto& population = world().get<Management::Population>();
    const int32_t free_hunters = (*population.free)[Management::kHunters];
    std::vector<Combat::ScenarioRecord> offered;
    world().pool<Combat::ScenarioRecord>().each([&](ECS::Entity e) {
      const Combat::ScenarioRecord& r = e.get<Combat::ScenarioRecord>();
      const bool open = !r.required_research || r.required_research->has<ResearchComplete>();
      if (open && r.min_hunters <= free_hunters &&
          (!hunts_only || r.scenario == Combat::kHuntBattle)) {
        offered.push_back(r);
      }
    });
    if (offered.empty()) return false;
    // The hunter takes on the small herd only, with as many hunters as it takes.
    const Combat::ScenarioRecord r =
        hunts_only ? offered.front() : offered[rng_() % offered.size()];
    const int32_t top = std::min(r.max_exclusive ? r.max_hunters - 1 : r.max_hunters, free_hunters);
    const int32_t n =
        hunts_only ? top : r.min_hunters + static_cast<int32_t>(rng_() % (top - r.min_hunters + 1));
    const int32_t hunters = (*population.total)[Management::kHunters];
    if (!test::send_hunters(h_, r.name, n)) return false;
    if (world().has<Management::ShowInventory>()) equip_and_start();
    EXPECT_EQ((*world().get<Management::Population>().total)[Management::kHunters], hunters - n)
        << r.name << ", year " << year();
    ++battles_;
    return true;
  }

  // The equipment screen's store icons, in the order drawn.
  std::vector<PanelCall> stock_icons() const {
    std::vector<PanelCall> icons;
    for (const PanelCall& row : h_.panels_sized(240, 32)) {
      for (const PanelCall& icon : h_.children(row)) {
        if (icon.rect.w == 32 && icon.rect.h == 32) icons.push_back(icon);
      }
    }
    return icons;
  }

  void equip_and_start() {
    h_.frame();  // past the frame that opened the screen, whose clicks go nowhere
    for (const PanelCall& fighter : h_.panels_sized(200, 48)) {
      for (int k = 0; k < 3; ++k) {
        const std::vector<PanelCall> icons = stock_icons();
        if (icons.empty()) break;
        const PanelCall& icon = icons[rng_() % icons.size()];
        h_.mouse_down(test::centre_x(icon), test::centre_y(icon));
        h_.frame();  // held: its stack is picked up
        h_.hover(test::centre_x(fighter), test::centre_y(fighter));
        h_.mouse_up();  // and dropped on the fighter
      }
    }
    h_.click_text("Начать бой");
  }

  // The random player's tribe starts with some of every item a hunter may take along without
  // research, so that its parties go out armed.
  void arm_the_tribe() {
    ECS::CountMap& store = *world().get<LootStored>().stored;
    world().pool<Wearable>().each([&](ECS::Entity kind) {
      if (!kind.has<RequireResearch>()) store.add(kind, 1 + static_cast<int32_t>(rng_() % 10));
    });
  }

  // The random player's aliens are angry from the start, so that their raids come every few
  // years (a new tribe has not angered them yet).
  void angry_aliens() {
    auto& reserves = *world().get<Management::Reserves>().values;
    if (reserves.get(Management::ReserveKind::hate) < 3) {
      reserves.set(Management::ReserveKind::hate, 3);
    }
  }

  // The hunters: the selected one strikes the nearest enemy in reach; otherwise it
  // steps towards the nearest one without entering an attacker's line, waits where it is
  // safe, or steps out of the line it stands in.
  void charge() {
    const std::optional<ECS::Entity> s = world().pool<Combat::SelectedWarrior>().first_entity();
    if (!s || !s->has<Combat::Unit>()) return h_.press_key(Engine::kKeySpace);
    const Combat::Unit& me = s->get<Combat::Unit>();
    const Combat::AttackStats* attack = s->try_get<Combat::AttackStats>();
    const int32_t reach = attack ? attack->range : 1;
    int32_t best = INT32_MAX;
    Combat::Unit target{};
    world().pool<Combat::Enemy>().each([&](ECS::Entity e) {
      if (e.has<Combat::Flying>()) return;
      const Combat::Unit& u = e.get<Combat::Unit>();
      const int32_t d = std::max(std::abs(u.x - me.x), std::abs(u.y - me.y));
      if (d < best) {
        best = d;
        target = u;
      }
    });
    if (best == INT32_MAX) return h_.press_key(Engine::kKeySpace);
    // Once the herd has killed one of them, the hunters run for the exits on the left.
    const Combat::MapData& map = world().get<Combat::MapData>();
    const auto& tally = *world().get<Combat::CombatResults>().tally;
    if (tally.get(Combat::TallySlot::members_lost) > 0) {
      const bool left_free =
          me.x > 0 && !map.blocked->at(me.x - 1, me.y) && !map.units->at(me.x - 1, me.y);
      if (left_free) return h_.press_key(Engine::kKeyLeft);
      const int32_t y = me.y + (chance(50) ? 1 : -1);
      if (map.blocked->contains(me.x, y) && !map.blocked->at(me.x, y) && !map.units->at(me.x, y)) {
        return h_.press_key(y > me.y ? Engine::kKeyDown : Engine::kKeyUp);
      }
      return h_.press_key(Engine::kKeySpace);
    }
    if (best <= reach) return h_.press_key(Engine::kKeyF);
    struct Step {
      int32_t key, dx, dy;
    };
    const Step steps[] = {{Engine::kKeyLeft, -1, 0},
                          {Engine::kKeyRight, 1, 0},
                          {Engine::kKeyUp, 0, -1},
                          {Engine::kKeyDown, 0, 1}};
    const auto safe = [&](int32_t x, int32_t y) {
      return map.blocked->contains(x, y) && !map.blocked->at(x, y) && !map.attacked->at(x, y) &&
             !map.units->at(x, y) && !map.exits->at(x, y);
    };
    std::optional<int32_t> closer, away;
    for (const Step& st : steps) {
      const int32_t x = me.x + st.dx, y = me.y + st.dy;
      if (!safe(x, y)) continue;
      if (std::max(std::abs(target.x - x), std::abs(target.y - y)) < best) closer = st.key;
      away = st.key;
    }
    if (closer) return h_.press_key(*closer);
    if (!map.attacked->at(me.x, me.y) || !away) return h_.press_key(Engine::kKeySpace);
    h_.press_key(*away);
  }

  // A battle played by keys and clicks until it ends.
  void fight() {
    const int64_t start = h_.last().number;
    // The battle has begun in a camp frame; the map is placed by the battle's first frame.
    if (!h_.has_text("Пропуск хода")) h_.frame();
    while (world().has<Combat::InCombat>()) {
      if (strategy_ == Strategy::Hunter) {
        charge();
        ASSERT_LT(h_.last().number - start, kBattleFrameLimit) << "a battle that never ends";
        continue;
      }
      const int a = static_cast<int>(rng_() % 12);
      const int32_t keys[] = {Engine::kKeyLeft, Engine::kKeyRight, Engine::kKeyUp,
                              Engine::kKeyDown, Engine::kKeySpace, Engine::kKeyF};
      if (a < 6) {
        h_.press_key(keys[a]);
      } else if (a < 10) {
        const Combat::MapData& map = world().get<Combat::MapData>();
        const int32_t x = static_cast<int32_t>(rng_() % static_cast<uint32_t>(map.width));
        const int32_t y = static_cast<int32_t>(rng_() % static_cast<uint32_t>(map.height));
        h_.click_cell(x, y);
      } else if (a == 10) {
        h_.click_text("Пропуск хода");
      } else {
        h_.press_key(Engine::kKeyF5);
      }
      ASSERT_LT(h_.last().number - start, kBattleFrameLimit) << "a battle that never ends";
    }
    check_the_camp();
  }

  // The counts a year or a battle leaves: none negative, the free within the total, nothing
  // of a battle left outside one.
  void check_the_camp() {
    const auto& population = world().get<Management::Population>();
    for (std::size_t g = 0; g < 3; ++g) {
      ASSERT_GE((*population.total)[g], 0) << "group " << g << ", year " << year();
      ASSERT_GE((*population.free)[g], 0) << "group " << g << ", year " << year();
      ASSERT_LE((*population.free)[g], (*population.total)[g]) << "group " << g;
    }
    for (const auto& [kind, count] : *world().get<LootStored>().stored) {
      ASSERT_GE(count, 0) << kind.get<LootItem>().name << ", year " << year();
    }
    if (!world().has<Combat::InCombat>()) {
      ASSERT_TRUE(world().pool<Combat::Unit>().is_empty());
      ASSERT_TRUE(world().pool<Combat::Loot>().is_empty());
      ASSERT_TRUE(world().pool<Combat::Equip>().is_empty());
      ASSERT_TRUE(world().pool<Combat::Warrior>().is_empty());
    }
  }

  test::ScreenHarness h_;
  std::mt19937 rng_;
  Strategy strategy_;
  uint32_t seed_;
  int32_t hunted_ = 0;
  std::vector<std::vector<int32_t>> heads_;
  int32_t years_ = 0;  // ends of year, a new game after a tribe that died out included
  int32_t battles_ = 0;
  int32_t raids_ = 0;
  int64_t frame_limit_ = 100'000;
};

std::string heads_text(const std::vector<std::vector<int32_t>>& heads) {
  std::string out;
  for (std::size_t y = 0; y < heads.size(); ++y) {
    const auto& h = heads[y];
    out += std::to_string(y + 1) + ":" + std::to_string(h[0] + h[1] + h[2]) + "(" +
           std::to_string(h[0]) + "/" + std::to_string(h[1]) + "/" + std::to_string(h[2]) + ") ";
  }
  return out;
}

// The game's constants make a tribe that gathers every year live and slowly grow, and one
// that does nothing hold at what the land alone feeds, far from the base; one that also
// hunts plays its thirty years soundly. (A failure shows the head counts of the ways, year
// by year.)
TEST(Constants, AGatheringTribeGrowsOverThirtyYearsAndAnIdleOneHoldsAtWhatTheLandFeeds) {
  const auto sum = [](const std::vector<int32_t>& h) { return h[0] + h[1] + h[2]; };
  int32_t start = 0;  // a new tribe, once a player's tree has read the game's constants
  for (uint32_t seed : {1u, 2u, 3u}) {
    RandomPlayer gatherer(seed, Strategy::Gatherer);
    start = sum(constants().start_pop);
    gatherer.play(30);
    RandomPlayer hunter(seed, Strategy::Hunter);
    hunter.play(30);
    SCOPED_TRACE("seed " + std::to_string(seed) + "\ngatherer " + heads_text(gatherer.heads()) +
                 "\nhunter   " + heads_text(hunter.heads()));
    EXPECT_GT(sum(gatherer.heads().back()), start + 5);
    for (const std::vector<int32_t>& year : gatherer.heads()) {
      EXPECT_GE(4 * sum(year), 3 * start);  // no collapse on the way
    }
  }
  // Each member eats at least one unit, and the land gives the idle the limit alone.
  RandomPlayer idle(1, Strategy::Idle);
  idle.play(30);
  SCOPED_TRACE("idle " + heads_text(idle.heads()));
  EXPECT_GT(sum(idle.heads().back()), start);
  for (const std::vector<int32_t>& year : idle.heads()) {
    EXPECT_LE(sum(year), constants().free_food_limit);
  }
  EXPECT_FALSE(idle.world().has<GameWon>());
}

TEST(Soak, AHundredYearsOfARandomPlayerWithBattlesKeepTheCampSound) {
  RandomPlayer player(2027);
  player.play(100);
  EXPECT_GT(player.battles(), 10);
  EXPECT_GT(player.raids(), 0);
}

TEST(Soak, TheSameSeedPlaysTheSameGame) {
  RandomPlayer first(5);
  first.play(30);
  RandomPlayer second(5);
  second.play(30);
  EXPECT_EQ(first.save_bytes(), second.save_bytes());
}

}  // namespace

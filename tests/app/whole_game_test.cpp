// The whole game through the real program: `tribe --headless` with an input script and a
// fixed seed, in a directory of its own, from a saved game that a test prepares. Each run
// leaves the same ./save on every run.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "engine/keys.hpp"
#include "save/save_game.hpp"
#include "save/world_file.hpp"
#include "tests/support/camp_windows.hpp"
#include "tests/support/screen_harness.hpp"
#include "tests/support/shell_fixture.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSeed = "11:7";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A point of a script: the centre of a text as the screens draw it, in whole pixels.
std::string centre_of(const Engine::TextCall& t) {
  return std::to_string(static_cast<int>(t.x + t.w / 2)) + " " +
         std::to_string(static_cast<int>(t.y + t.h / 2));
}

// Where the screens draw what the scripts click, found on the screen harness over a new game
// with the attack on the aliens' expedition on offer: both backends lay the screens out alike.
struct Targets {
  std::string next_year;             // the camp menu's "Следующий год"
  std::string chief;                 // the hunters' card
  std::string hunt_plus, hunt_send;  // the small herd's row: "+" and "Отправить"
  std::string expedition_plus, expedition_send;
};

const Targets& targets() {
  static const Targets found = [] {
    test::ScreenHarness h;
    h.new_game();
    h.world().get<ResearchTable>().entries->at(ResearchKey::skywatch).add(ResearchComplete{});
    h.frame();
    Targets t;
    t.next_year = centre_of(h.text("Следующий год"));
    t.chief = centre_of(h.text("Вождь"));
    h.click_text("Вождь");
    h.frame();
    const auto row = [&](const std::string& name) {
      const std::optional<Engine::PanelCall> r = test::list_row(h, name);
      if (!r) throw std::runtime_error("no row \"" + name + "\"");
      return *r;
    };
    const Engine::PanelCall hunt = row("Охота на зверей (маленькая стая, 1-2 зверя)");
    const Engine::PanelCall expedition = row("Нападение на экспедицию пришельцев");
    t.hunt_plus = centre_of(h.text_in(hunt, "+"));
    t.hunt_send = centre_of(h.text_in(hunt, "Отправить"));
    t.expedition_plus = centre_of(h.text_in(expedition, "+"));
    t.expedition_send = centre_of(h.text_in(expedition, "Отправить"));
    return t;
  }();
  return found;
}

// An input script: the events of the frames, written as the engine reads them. The first
// frame's key leaves the promo screen.
class Script {
 public:
  Script() { line(1, "key 57"); }
  Script& line(int64_t frame, const std::string& event) {
    text_ += std::to_string(frame) + " " + event + "\n";
    return *this;
  }
  // From `frame` on, every other frame one key of the fighting pattern: select, step away
  // in turn to each side, strike.
  Script& fight(int64_t frame, int64_t frames) {
    const int32_t keys[] = {Engine::kKeySpace, Engine::kKeyLeft, Engine::kKeyUp,   Engine::kKeyF,
                            Engine::kKeyRight, Engine::kKeyDown, Engine::kKeyLeft, Engine::kKeyF};
    for (int64_t i = 0; i < frames; i += 2) {
      line(frame + i, "key " + std::to_string(keys[(i / 2) % 8]));
    }
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A directory with a prepared ./save, where the real program runs.
class WholeGame : public ::testing::Test {
 protected:
  // A new game's world, shaped by `shape`, saved as ./save of the test's directory.
  template <class F>
  void prepare(F&& shape) {
    test::ScreenHarness h;
    h.new_game();
    shape(h.world());
    Save::save_game(h.world(), Save::real_files(), (dir_.dir() / "save").string());
  }

  // Runs the program over the script until frame `frames`; its exit status.
  int run(const Script& script, int64_t frames) {
    std::ofstream(dir_.dir() / "input.txt") << script.text();
    const std::string command = "'" + test::tribe_exe().string() +
                                "' --headless --input input.txt" + " --frames " +
                                std::to_string(frames) + " --seed " + kSeed + " --resources '" +
                                test::pack_dir().string() + "' 2>stderr.txt >/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string save() const { return read_file(dir_.dir() / "save"); }
  // The saved world.
  void load(ECS::World& w) const {
    const std::string bytes = save();
    Save::load(w, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
  std::string log_text() const { return read_file(dir_.dir() / "stderr.txt"); }
  bool logged(const std::string& line) const { return log_text().find(line) != std::string::npos; }

  // Runs the same from the same prepared save twice; the saves must agree.
  std::string run_twice(const Script& script, int64_t frames) {
    const std::string prepared = save();
    EXPECT_EQ(run(script, frames), 0) << log_text();
    const std::string first = save();
    std::ofstream(dir_.dir() / "save", std::ios::binary) << prepared;
    EXPECT_EQ(run(script, frames), 0) << log_text();
    EXPECT_EQ(save(), first) << "two runs of one script saved different games";
    return first;
  }

  test::TempCwd dir_;
};

void angry_aliens(ECS::World& w) {
  auto& reserves = *w.get<Management::Reserves>().values;
  reserves.set(Management::ReserveKind::hate, 1);
  reserves.set(Management::ReserveKind::patience, 1);
}

void cave_found(ECS::World& w) {
  w.pool<ResearchCave>().each([](ECS::Entity e) { e.add(ResearchComplete{}); });
}

// From the camp menu to the hunters' return: the hunters' card, three hunters for the small
// herd (the store is empty, so the battle starts at once), the battle fought by keys.
TEST_F(WholeGame, AHuntFromTheCampMenuToTheHuntersReturn) {
  Script script;
  script.line(5, "click " + targets().chief);
  for (int64_t f : {7, 9, 11}) script.line(f, "click " + targets().hunt_plus);
  script.line(13, "click " + targets().hunt_send);
  script.fight(16, 1500);
  const std::string first = [&] {
    EXPECT_EQ(run(script, 1600), 0) << log_text();
    return save();
  }();
  EXPECT_TRUE(logged("Вы встретили добычу: "));
  EXPECT_TRUE(logged("Из боя вернулось охотников: "));
  EXPECT_TRUE(logged("Добыча: "));
  ECS::World w;
  load(w);
  EXPECT_FALSE(w.has<Combat::InCombat>());
  EXPECT_TRUE(w.pool<Combat::Equip>().is_empty());
  fs::remove(dir_.dir() / "save");
  EXPECT_EQ(run(script, 1600), 0) << log_text();
  EXPECT_EQ(save(), first) << "two runs of one script saved different games";
}

// With the sky watched, the attack on the aliens' expedition is on offer: two hunters go.
TEST_F(WholeGame, AnExpeditionAttackedFromTheHuntersWindow) {
  prepare([](ECS::World& w) {
    w.get<ResearchTable>().entries->at(ResearchKey::skywatch).add(ResearchComplete{});
  });
  Script script;
  script.line(5, "click " + targets().chief);
  for (int64_t f : {7, 9}) script.line(f, "click " + targets().expedition_plus);
  script.line(11, "click " + targets().expedition_send);
  script.fight(14, 1500);
  run_twice(script, 1600);
  EXPECT_TRUE(logged("Нападение на пришельцев началось"));
  EXPECT_TRUE(logged("Из боя вернулось охотников: "));
  ECS::World w;
  load(w);
  EXPECT_FALSE(w.has<Combat::InCombat>());
  EXPECT_EQ(w.get<Management::Statistics>().values->get(Management::StatisticKind::raids), 1);
  EXPECT_FALSE(w.has<GameWon>());
}

// The year's end brings the raid; the camp's people run or fall, and the camp goes on.
TEST_F(WholeGame, ARaidIsLostInTheOpenAndTheSurvivorsGoOn) {
  prepare(angry_aliens);
  run_twice(Script().line(5, "click " + targets().next_year).fight(8, 1500), 1600);
  EXPECT_TRUE(logged("Юфы напали на ваше становище! Убегайте кто может"));
  EXPECT_TRUE(logged("От Юфов спаслось: детей "));
  EXPECT_TRUE(
      logged("Пересчитав вещи которые унесли спасшиеся, вы обнаружили что у вас осталось:"));
  ECS::World w;
  load(w);
  EXPECT_FALSE(w.has<Combat::InCombat>());
  EXPECT_TRUE(w.pool<Combat::Unit>().is_empty());
  EXPECT_EQ(*w.get<Management::Population>().total, *w.get<Management::Population>().free);
}

TEST_F(WholeGame, ARaidSurvivedInTheCaveKeepsTheStore) {
  prepare([](ECS::World& w) {
    angry_aliens(w);
    cave_found(w);
  });
  run_twice(Script().line(5, "click " + targets().next_year).fight(8, 1500), 1600);
  EXPECT_TRUE(logged("Прячьтесь в пещеру!"));
  EXPECT_TRUE(logged("От Юфов спаслось: детей "));
  EXPECT_FALSE(logged("Пересчитав вещи"));
  ECS::World w;
  load(w);
  EXPECT_FALSE(w.has<Combat::InCombat>());
}

// A quit in the middle of the raid saves the battle; the next start goes on with it.
TEST_F(WholeGame, AQuitInTheMiddleOfABattleAndAResumeContinueTheSameBattle) {
  prepare(angry_aliens);
  EXPECT_EQ(run(Script().line(5, "click " + targets().next_year).fight(8, 10), 20), 0)
      << log_text();
  ECS::World middle;
  load(middle);
  ASSERT_TRUE(middle.has<Combat::InCombat>());
  const int32_t people = middle.pool<Combat::Warrior>().count();
  EXPECT_GT(people, 0);
  EXPECT_EQ(middle.get<Combat::CombatResults>().scenario, 2);

  run_twice(Script().fight(4, 1500), 1600);
  EXPECT_FALSE(logged("Юфы напали на ваше становище!"));  // not a new raid: the same one
  EXPECT_TRUE(logged("От Юфов спаслось: детей "));
  ECS::World after;
  load(after);
  EXPECT_FALSE(after.has<Combat::InCombat>());
}

// The last alien of the base beside a hunter with a spear: strikes until it falls, and the
// game is won.
TEST_F(WholeGame, TheLastAlienOfTheBaseFallsAndTheGameIsWon) {
  prepare([](ECS::World& w) {
    Combat::MapData map = Combat::MapData::blank(5);
    for (int32_t y = 0; y < 5; ++y) map.exits->at(0, y) = true;
    w.set(map);
    const ECS::Entity spear = w.get<LootTable>().items->at(ItemKey::flint_spear);
    w.new_entity()
        .add(Combat::Equip{.items = ECS::Shared(std::vector<ECS::ItemStack>{{spear, 1}})})
        .add(Combat::Unit{
            .picture = 0, .name = "Охотник", .name_accusative = "охотника", .x = 2, .y = 2})
        .add(Combat::Warrior{.actions_left = 1, .loot_carried = 0})
        .add(Combat::SelectedWarrior{});
    w.new_entity()
        .add(Combat::Unit{
            .picture = 2, .name = "Пришелец", .name_accusative = "пришельца", .x = 3, .y = 2})
        .add(Combat::Enemy{.health = 1, .max_health = 1});
    w.set(Combat::CombatResults{.scenario = Combat::kAlienBattle, .tally = {}});
    w.set(Combat::FinalBattle{});
    w.set(Combat::InCombat{});
  });
  Script script;
  for (int64_t f = 4; f < 200; f += 2) script.line(f, "key " + std::to_string(Engine::kKeyF));
  run_twice(script, 220);
  EXPECT_TRUE(logged("Бой закончился победой"));
  ECS::World w;
  load(w);
  EXPECT_TRUE(w.has<GameWon>());
  EXPECT_FALSE(w.has<Combat::InCombat>());
  EXPECT_EQ(w.get<Management::Statistics>().values->get(Management::StatisticKind::raids_won), 1);
}

}  // namespace

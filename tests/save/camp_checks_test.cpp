// Saves that would make a camp screen fail are refused at load like any damaged save;
// everything the game itself keeps in range loads.

#include "save/camp_checks.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "save/save_game.hpp"
#include "save/world_file.hpp"
#include "tests/save/image_builder.hpp"
#include "tests/save/memory_files.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::Entity;
using ECS::World;

// A camp with every kind the checks look at, each in range: entity 0 a research, 1 an
// item that needs it, 2 a complete evil research, 3 a battle that needs research 0, 4 a
// recipe.
struct Camp {
  World w;
  Entity research, item, evil, battle;

  Camp() {
    research = w.new_entity().add(ResearchArea{.name = "Огонь"});
    item = w.new_entity()
               .add(LootItem{.name = "палка"})
               .add(Stackable{.stack_size = 1})
               .add(RequireResearch{.research = research})
               .add(Management::DraggedItem{.amount = 2});
    evil = w.new_entity().add(ResearchArea{.name = "Жертвы"}).add(ResearchEvil{});
    evil.add(ResearchComplete{});
    battle = w.new_entity().add(Combat::ScenarioRecord{.required_research = research});
    w.new_entity().add(Recipe{.inputs = ECS::Shared(ECS::RecipeTable{{item, 1}})});
    w.set(Log{.lines = ECS::Shared(std::vector<std::string>(6, "строка"))});
    w.set(Management::Population{.total = ECS::Shared(std::vector<int32_t>{1, 2, 3}),
                                 .free = ECS::Shared(std::vector<int32_t>{0, 0, 0})});
    w.set(Management::CurWindow{.window = 3});
    w.set(GlobalResearchMultiplier{.speed = 1, .max_team = 10});
  }
};

// The error of loading the camp as `change` leaves it, into a world that holds something;
// a refused file leaves that world as it was.
std::string load_error(const std::function<void(Camp&)>& change) {
  Camp camp;
  change(camp);
  const std::vector<uint8_t> image = Save::save(camp.w);
  World target;
  target.new_entity().add(FoodValue{.food = 3});
  const std::vector<uint8_t> before = Save::save(target);
  const std::string error = test::error_of([&] { Save::load(target, image); });
  if (error != "(no error)") {
    EXPECT_EQ(Save::save(target), before) << error;
  }
  return error;
}

std::vector<std::string> lines(int n) { return std::vector<std::string>(n, "строка"); }

TEST(CampChecks, DamagedSavesAreRefused) {
  const struct {
    const char* what;
    std::function<void(Camp&)> change;
    std::string error;
  } cases[] = {
      {"seven log lines", [](Camp& c) { c.w.set(Log{.lines = ECS::Shared(lines(7))}); },
       "Log lines of 7 entries is out of range"},
      {"two population groups",
       [](Camp& c) {
         *c.w.get<Management::Population>().total = {1, 2};
       },
       "Management::Population total of 2 entries is out of range"},
      {"no free counts", [](Camp& c) { c.w.get<Management::Population>().free->clear(); },
       "Management::Population free of 0 entries is out of range"},
      {"window 4", [](Camp& c) { c.w.set(Management::CurWindow{.window = 4}); },
       "Management::CurWindow window 4 is out of range"},
      {"window -1", [](Camp& c) { c.w.set(Management::CurWindow{.window = -1}); },
       "Management::CurWindow window -1 is out of range"},
      {"research speed 0",
       [](Camp& c) { c.w.set(GlobalResearchMultiplier{.speed = 0, .max_team = 10}); },
       "GlobalResearchMultiplier speed 0 is out of range"},
      {"stack 0", [](Camp& c) { c.item.get_ptr<Stackable>()->stack_size = 0; },
       "Stackable stack_size 0 is out of range"},
      {"stack -2", [](Camp& c) { c.item.get_ptr<Stackable>()->stack_size = -2; },
       "Stackable stack_size -2 is out of range"},
      {"recipe input count -1",
       [](Camp& c) {
         c.w.new_entity().add(Recipe{.inputs = ECS::Shared(ECS::RecipeTable{{c.item, -1}})});
       },
       "Recipe inputs -1 is out of range"},
      {"a battle that needs an item",
       [](Camp& c) { c.battle.get_ptr<Combat::ScenarioRecord>()->required_research = c.item; },
       "Combat::ScenarioRecord required_research names entity 1, which holds no ResearchArea"},
      {"an item that needs an item",
       [](Camp& c) { c.item.get_ptr<RequireResearch>()->research = c.item; },
       "RequireResearch research names entity 1, which holds no ResearchArea"},
      {"a complete evil research without its entry",
       [](Camp& c) { c.w.new_entity().add(ResearchEvil{}).add(ResearchComplete{}); },
       "ResearchEvil names entity 5, which holds no ResearchArea"},
      {"a dragged research", [](Camp& c) { c.research.add(Management::DraggedItem{.amount = 1}); },
       "Management::DraggedItem names entity 0, which holds no LootItem"},
  };
  for (const auto& c : cases) EXPECT_EQ(load_error(c.change), c.error) << c.what;
}

TEST(CampChecks, WhatTheGameKeepsInRangeLoads) {
  const struct {
    const char* what;
    std::function<void(Camp&)> change;
  } cases[] = {
      {"the camp as it is", [](Camp&) {}},
      {"no log line", [](Camp& c) { c.w.set(Log{}); }},
      {"the camp menu", [](Camp& c) { c.w.set(Management::CurWindow{.window = 0}); }},
      {"a battle without research",
       [](Camp& c) { c.battle.get_ptr<Combat::ScenarioRecord>()->required_research.reset(); }},
      // The elders never complete research without its entry, so the victory text never
      // names it.
      {"an evil research not complete without its entry",
       [](Camp& c) { c.w.new_entity().add(ResearchEvil{}); }},
      {"no camp singletons",
       [](Camp& c) {
         c.w.remove<Log>();
         c.w.remove<Management::Population>();
         c.w.remove<Management::CurWindow>();
         c.w.remove<GlobalResearchMultiplier>();
       }},
  };
  for (const auto& c : cases) EXPECT_EQ(load_error(c.change), "(no error)") << c.what;
}

// The reserve and statistics tables are read with exactly their slots.
TEST(CampChecks, ShortTablesAreRefused) {
  for (const auto& [kind, slots, error] :
       {std::tuple{test::kind::kReserves, 6, "fixed table of 6 slots, expected 7"},
        std::tuple{87, 5, "fixed table of 5 slots, expected 6"}}) {
    test::FileImage f;
    test::Bytes table;
    table.i32(slots);
    for (int i = 0; i < slots; ++i) table.i32(0);
    f.sections[kind] = test::singleton_section(table);
    World w;
    EXPECT_EQ(test::error_of([&] { Save::load(w, f.bytes().b); }), error);
  }
}

// At the start the refused file is reported as damaged and kept as the backup; the caller
// then starts a new game.
TEST(CampChecks, AtTheStartARefusedFileIsReportedAndKept) {
  Camp camp;
  camp.w.set(Management::CurWindow{.window = 9});
  test::MemoryFiles files;
  files.files["/game/save"] = Save::save(camp.w);
  std::vector<std::string> log;
  World target;
  EXPECT_EQ(
      Save::load_at_start(
          target, [&](const std::string& line) { log.push_back(line); }, {}, files, "/game/save"),
      Save::StartState::kUnreadable);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "Сейв испорчен: ", "Management::CurWindow window 9 is out of range",
                     "Испорченный сейв сохранён как /game/save.bad"}));
  EXPECT_EQ(files.files.at("/game/save.bad"), files.files.at("/game/save"));
}

}  // namespace

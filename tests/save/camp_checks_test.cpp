// Saves that would make a camp screen or the yearly turn fail are refused at load like any
// damaged save; everything the game itself keeps in range loads.

#include "save/camp_checks.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "save/save_game.hpp"
#include "save/world_file.hpp"
#include "tests/save/image_builder.hpp"
#include "tests/save/memory_files.hpp"
#include "tests/save/sample_world.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::Entity;
using ECS::World;
using Management::ReserveKind;

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

// A camp with every kind the checks look at, each in range: entity 0 a research, 1 an
// item that needs it (two in the store), 2 a complete evil research, 3 a battle that needs
// research 0, 4 a recipe.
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
    w.set(Management::Reserves{.values =
                                   ECS::Shared(Management::ReserveTable({6, 6, 0, 1, 20, 0, 0}))});
    w.set(LootStored{.stored = ECS::Shared(ECS::CountMap{{item, 2}})});
  }

  void tribe(std::vector<int32_t> total, std::vector<int32_t> free) {
    w.set(Management::Population{.total = ECS::Shared(std::move(total)),
                                 .free = ECS::Shared(std::move(free))});
  }
  void reserve(ReserveKind slot, int32_t value) {
    w.get<Management::Reserves>().values->set(slot, value);
  }
  void store(Entity kind, int32_t count) { w.get<LootStored>().stored->set(kind, count); }
  // A stored food kind: `count` units of `food` each.
  void store_food(int32_t food, int32_t count) {
    store(w.new_entity().add(LootItem{.name = "мясо"}).add(FoodValue{.food = food}), count);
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
  const std::string error =
      test::error_of([&] { Save::load(target, image, Save::Loading::kAnyWorld); });
  if (error != "(no error)") {
    EXPECT_EQ(Save::save(target), before) << error;
  }
  return error;
}

std::vector<std::string> lines(int n) { return std::vector<std::string>(n, "строка"); }

// A change that makes the camp refused, with the reason.
struct RefusedCamp {
  const char* what;
  std::function<void(Camp&)> change;
  std::string error;
};

// Changes of one record.
std::function<void(Camp&)> with_tribe(std::vector<int32_t> total, std::vector<int32_t> free) {
  return [=](Camp& c) { c.tribe(total, free); };
}
std::function<void(Camp&)> with_reserve(ReserveKind slot, int32_t value) {
  return [=](Camp& c) { c.reserve(slot, value); };
}
std::function<void(Camp&)> with_fighters(int32_t hunters) {
  return [=](Camp& c) {
    c.w.set(
        Management::ShowInventory{.scenario = Combat::kHuntBattle, .hunters = hunters, .level = 1});
  };
}

TEST(CampChecks, DamagedSavesAreRefused) {
  const RefusedCamp cases[] = {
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

// A camp that no year or work of the game leaves behind, and that the year or a camp screen
// would fail on.
TEST(CampChecks, ImpossibleCampsAreRefused) {
  const RefusedCamp cases[] = {
      {"a negative head count", with_tribe({-1, 2, 3}, {0, 0, 0}),
       "Management::Population total -1 is out of range"},
      {"a negative free count", with_tribe({1, 2, 3}, {0, 0, -1}),
       "Management::Population free -1 is out of range"},
      // The file that made every yearly turn overflow.
      {"more free hunters than hunters", with_tribe({1, 4, 3}, {0, 13369344, 0}),
       "Management::Population has 13369344 free hunters but 4 in all"},
      {"one free child too many", with_tribe({1, 2, 3}, {2, 0, 0}),
       "Management::Population has 2 free children but 1 in all"},
      {"a tribe whose deaths and births overflow",
       with_tribe({1000000, 1000000, 147484}, {0, 0, 0}),
       "Management::Population total sum 2147484 is out of range"},
      {"a fourth group counted in the sums", with_tribe({1, 2, 3, 2147480}, {0, 0, 0}),
       "Management::Population total sum 2147486 is out of range"},
      {"more fighters than free hunters", with_fighters(3),
       "Management::ShowInventory hunters 3 is out of range"},
      {"a negative number of fighters", with_fighters(-1),
       "Management::ShowInventory hunters -1 is out of range"},
      {"a negative anger", with_reserve(ReserveKind::hate, -1),
       "Management::Reserves hate -1 is out of range"},
      {"patience that the year's anger overflows", with_reserve(ReserveKind::patience, kInt32Min),
       "Management::Reserves patience less hate -2147483649 is out of range"},
      {"tools' work spent that overflows the work left",
       [](Camp& c) {
         c.reserve(ReserveKind::child_work_bonus, kInt32Min);
         c.reserve(ReserveKind::child_work_used, 1);
       },
       "Management::Reserves child_work_bonus less child_work_used -2147483649 is out of range"},
      {"tools' work that overflows the children's",
       [](Camp& c) {
         c.tribe({1, 2, 3}, {1, 0, 0});
         c.reserve(ReserveKind::child_work_bonus, kInt32Max);
       },
       "Management::Population free children with the tools' work 2147483648 is out of range"},
      {"a stored research", [](Camp& c) { c.store(c.research, 1); },
       "LootStored names entity 0, which holds no LootItem"},
      {"a negative store count", [](Camp& c) { c.store(c.item, -1); },
       "LootStored stored -1 is out of range"},
      {"stored food beyond Int32", [](Camp& c) { c.store_food(1000, 3000000); },
       "Management::Reserves total_food 3000000006 is out of range"},
      {"free food and stored food beyond Int32",
       [](Camp& c) {
         c.reserve(ReserveKind::free_food, kInt32Max - 5);
         c.store_food(2, 3);
       },
       "Management::Reserves total_food 2147483648 is out of range"},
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
         c.w.remove<Management::Reserves>();
         c.w.remove<LootStored>();
       }},
      // The year makes the whole tribe free; work takes people from the free counts only.
      {"the whole tribe free", with_tribe({1, 2, 3}, {1, 2, 3})},
      {"the largest tribe the year can count",
       with_tribe({1000000, 1000000, 147483}, {1000000, 0, 0})},
      {"all free hunters about to fight",
       [](Camp& c) {
         c.tribe({1, 2, 3}, {0, 2, 0});
         c.w.set(
             Management::ShowInventory{.scenario = Combat::kHuntBattle, .hunters = 2, .level = 1});
       }},
      // Gathering with a negative tuning of the gathered food lowers the free food.
      {"negative free food", with_reserve(ReserveKind::free_food, -50)},
      // The year that starts a raid leaves the patience at or below zero.
      {"patience run out",
       [](Camp& c) {
         c.reserve(ReserveKind::patience, -4);
         c.reserve(ReserveKind::hate, 5);
       }},
      // A child who died at work can leave less work than the tools had already given.
      {"tools' work spent beyond the tools", with_reserve(ReserveKind::child_work_used, 3)},
      // Counts that grow over a long game, and the spoiled food's entry of none.
      {"a store at the top of Int32", [](Camp& c) { c.store(c.item, kInt32Max); }},
      {"spoiled food", [](Camp& c) { c.store_food(5, 0); }},
      {"all food at the top of Int32",
       [](Camp& c) {
         c.reserve(ReserveKind::free_food, kInt32Max - 6);
         c.store_food(2, 3);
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
    EXPECT_EQ(test::error_of([&] { Save::load(w, f.bytes().b, Save::Loading::kAnyWorld); }), error);
  }
}

// At the start the refused file is reported as damaged and kept as the backup; the caller
// then starts a new game.
TEST(CampChecks, AtTheStartARefusedFileIsReportedAndKept) {
  World camp;
  test::fill_whole_camp(camp);
  camp.set(Management::CurWindow{.window = 9});
  test::MemoryFiles files;
  files.files["/game/save"] = Save::save(camp);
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

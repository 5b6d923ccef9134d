#pragma once
// A small hand-made camp for the tests of the year and the research: the camp records, an
// empty store, the event removers of the camp tree, the headless engine for the log, and
// constants whose rates a test can read off.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "engine/headless.hpp"
#include "shell/constants.hpp"
#include "shell/random.hpp"
#include "tests/support/camp_start.hpp"

namespace test {

class CampTest : public ::testing::Test {
 protected:
  CampTest() {
    start_camp_services();
    set_constants(turn_constants());
    for (int32_t kind :
         {NewGame::kKindIndex, Management::NextMonth::kKindIndex,
          Management::RecalculateTotalWorkpower::kKindIndex, Combat::InitiateScenario::kKindIndex,
          ResearchPossible::kKindIndex, ResearchJustComplete::kKindIndex}) {
      w.pool_for(kind).mark_remover();
    }
    w.set(Log{});
    w.set(LootStored{});
    w.set(Management::Reserves{});
    w.set(Management::Statistics{});
    w.set(GlobalResearchMultiplier{});
    set_tribe({10, 5, 3});
    set_reserve(Management::ReserveKind::patience, 20);
  }
  ~CampTest() override {
    Random::set_raw_source({});
    forget_constants();
  }

  // Rates chosen so that each count of the turn is easy to read off: deaths 100, 200 and
  // 500 per mille; births 500 per adult; growing up 100; growing old 200.
  static GameConstants turn_constants() {
    GameConstants c;
    c.pop_matrix = {{0, 100, 0, 100}, {500, 0, 200, 200}, {0, 0, 0, 500}};
    c.start_pop = {10, 5, 3};
    c.pop_borntrouble = 600;
    c.free_food = 500;
    c.free_food_limit = 20;
    c.backround_radiate_chance = 50;
    c.patience = 20;
    return c;
  }

  void set_tribe(const std::vector<int32_t>& counts, const std::vector<int32_t>& free = {}) {
    w.set(Management::Population{.total = ECS::Shared(counts),
                                 .free = ECS::Shared(free.empty() ? counts : free)});
  }
  std::vector<int32_t> total() const { return *w.get<Management::Population>().total; }
  std::vector<int32_t> free() const { return *w.get<Management::Population>().free; }

  int32_t reserve(Management::ReserveKind k) const {
    return w.get<Management::Reserves>().values->get(k);
  }
  void set_reserve(Management::ReserveKind k, int32_t v) const {
    w.get<Management::Reserves>().values->set(k, v);
  }
  int32_t statistic(Management::StatisticKind k) const {
    return w.get<Management::Statistics>().values->get(k);
  }

  ECS::CountMap& store() const { return *w.get<LootStored>().stored; }

  // "палка 1, камень 0": the store's entries in order, by item name.
  std::string store_text() const {
    std::string text;
    for (const auto& [item, count] : store()) {
      text += (text.empty() ? "" : ", ") + item.get<LootItem>().name + " " + std::to_string(count);
    }
    return text;
  }

  // An item kind of the catalogue's shape: its name and rarity.
  ECS::Entity item(const std::string& name, int32_t rarity = 1) {
    return w.new_entity().add(LootItem{.name = name, .rarity = rarity});
  }

  // A research entry that nothing requires.
  ECS::Entity research(const std::string& name, int32_t cost = 10) {
    return w.new_entity()
        .add(ResearchArea{.name = name, .description = name + " текст", .cost = cost})
        .add(ResearchWorkers{})
        .add(ResearchProgress{});
  }

  // One frame of system S on its own: its preprocess, its process for each entity of its
  // filter, its execute.
  template <class S>
  void run() {
    S system(w);
    system.preprocess();
    if (auto filter = system.filter(w))
      filter->each_match([&](ECS::Entity e) { system.process(e); });
    system.execute();
  }

  // The engine log's lines from `from` on: every message, unwrapped.
  static std::vector<std::string> log_since(std::size_t from) {
    const auto& all = Engine::Headless::log();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
  }
  static std::size_t log_mark() { return Engine::Headless::log().size(); }

  ECS::World w;
};

}  // namespace test

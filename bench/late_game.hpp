#pragma once
// A late game for the benchmarks: a new game's catalogues with every research complete, the
// store full and the fire lit, on a large tribe, with the shipped tuning numbers.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "camp/research_systems.hpp"
#include "camp/year_systems.hpp"
#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "shell/constants.hpp"
#include "tests/support/camp_start.hpp"

namespace bench {

// The shipped tuning numbers, from the pack beside the build's programs.
inline GameConstants shipped_constants() {
  const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
  std::ifstream in(build / "resources" / "raw" / "0.yaml", std::ios::binary);
  return parse_constants(std::string(std::istreambuf_iterator<char>(in), {}));
}

inline const std::vector<int32_t> kTribe = {3000, 1500, 800};
inline constexpr int32_t kUnitsPerKind = 40;

// A new game's catalogues, with every research complete, the store full and the fire lit.
inline void make_late_game(ECS::World& w) {
  ECS::Systems tree(w);
  test::add_new_game_systems(tree);
  tree.init();
  w.new_entity().add(NewGame{});
  tree.execute();
  for (int32_t kind : {Management::NextMonth::kKindIndex, Combat::InitiateScenario::kKindIndex,
                       ResearchJustComplete::kKindIndex}) {
    w.pool_for(kind).mark_remover();
  }
  w.pool<ResearchArea>().each([](ECS::Entity r) { r.add(ResearchComplete{}); });
  ECS::CountMap& store = *w.get<LootStored>().stored;
  w.pool<LootItem>().each([&](ECS::Entity item) { store.set(item, kUnitsPerKind); });
  w.set(FireBurning{});
}

// The large tribe, well fed and patient, and the store full again.
inline void refill(ECS::World& w, const ECS::CountMap& full_store) {
  *w.get<LootStored>().stored = full_store;
  w.set(Management::Population{.total = ECS::Shared(kTribe), .free = ECS::Shared(kTribe)});
  Management::Reserves reserves;
  reserves.values->set(Management::ReserveKind::total_food, 20000);
  reserves.values->set(Management::ReserveKind::patience, 20);
  w.set(reserves);
}

// The yearly turn of "Следующий год": the year itself, then the research of the year, on
// the entity of the year's event; the year's events go again at its end, as their removers
// in the camp tree take them.
class YearlyTurn {
 public:
  explicit YearlyTurn(ECS::World& w) : w_(w), year_(w), research_(w) {}

  ECS::Entity begin() { return w_.new_entity().add(Management::NextMonth{}); }
  void run(ECS::Entity event) {
    year_.process(event);
    research_.process(event);
  }
  void end(ECS::Entity event) {
    event.destroy();
    w_.pool<ResearchJustComplete>().each([](ECS::Entity e) { e.remove<ResearchJustComplete>(); });
    w_.pool<Combat::InitiateScenario>().each(
        [](ECS::Entity e) { e.remove<Combat::InitiateScenario>(); });
  }
  void play() {
    const ECS::Entity event = begin();
    run(event);
    end(event);
  }

 private:
  ECS::World& w_;
  Management::ScrollMonth year_;
  UpdateResearch research_;
};

}  // namespace bench

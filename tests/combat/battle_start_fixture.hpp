#pragma once
// The world a battle starts in, the raw outputs that make a set-up's draws come out as a
// test wants them, and plain-text views of the map and the units to compare with.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "combat/battle_setups.hpp"
#include "combat/battle_start_systems.hpp"
#include "ecs/components/battle.hpp"
#include "ecs/components/camp.hpp"
#include "ecs/components/equipment.hpp"
#include "ecs/components/items.hpp"
#include "ecs/components/research.hpp"
#include "ecs/components/scenarios.hpp"
#include "ecs/components/units.hpp"
#include "ecs/world.hpp"
#include "engine/headless.hpp"
#include "shell/constants.hpp"
#include "shell/fonts.hpp"
#include "tests/support/scripted_random.hpp"

namespace test {

// The shared script of raw outputs, with the draws of a set-up by name. A raw output k below
// n gives rand_int(n) = k.
class BattleDraws : public Draws {
 public:
  // rand_int draws giving these values.
  BattleDraws& ints(std::initializer_list<uint32_t> values) {
    for (const uint32_t v : values) whole(v);
    return *this;
  }
  // The same rand_int draws, `times` over.
  BattleDraws& repeat(std::initializer_list<uint32_t> values, int times) {
    for (int i = 0; i < times; ++i) ints(values);
    return *this;
  }
  // A rand_float of 0 (below every chance) or of 1 (above every chance).
  BattleDraws& float0() {
    real(0.0);
    return *this;
  }
  BattleDraws& float1() {
    real(1.0);
    return *this;
  }
  // The draws of a new map, one rand_float per cell from the top row: '#' an obstacle, '.'
  // none.
  BattleDraws& map(const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
      for (const char c : row) real(c == '#' ? 0.0 : 1.0);
    }
    return *this;
  }
  // A map of n x n without an obstacle.
  BattleDraws& clear_map(int n) {
    reals(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 1.0);
    return *this;
  }
};

// One character per entity id in the map views: 0-9, then a-z, then A-Z.
inline char id_char(int32_t id) {
  if (id < 10) return static_cast<char>('0' + id);
  if (id < 36) return static_cast<char>('a' + id - 10);
  return static_cast<char>('A' + id - 36);
}

// A grid as rows of text, one character per cell.
template <class Grid, class F>
std::vector<std::string> grid_rows(const Grid& grid, F&& cell_char) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < grid.height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < grid.width(); ++x) row += cell_char(grid.at(x, y));
    rows.push_back(row);
  }
  return rows;
}

inline std::vector<std::string> obstacle_rows(const Combat::MapData& map) {
  return grid_rows(*map.blocked, [](bool b) { return b ? '#' : '.'; });
}
inline std::vector<std::string> exit_rows(const Combat::MapData& map) {
  return grid_rows(*map.exits, [](bool b) { return b ? 'E' : '.'; });
}
inline std::vector<std::string> picture_rows(const Combat::MapData& map) {
  return grid_rows(*map.terrain, [](int32_t p) { return static_cast<char>('0' + p); });
}
inline std::vector<std::string> unit_rows(const Combat::MapData& map) {
  return grid_rows(*map.units, [](const ECS::MaybeEntity& e) { return e ? id_char(e->id) : '.'; });
}
inline std::vector<std::string> loot_rows(const Combat::MapData& map) {
  return grid_rows(*map.loot, [](const ECS::MaybeEntity& e) { return e ? id_char(e->id) : '.'; });
}

// An entity in one line: its kinds, then the battle fields it holds.
inline std::string describe(ECS::Entity e) {
  std::string s = e.to_string();
  const auto cell = [](int32_t x, int32_t y) {
    return " (" + std::to_string(x) + "," + std::to_string(y) + ")";
  };
  if (const auto* u = e.try_get<Combat::Unit>()) {
    s += " " + std::to_string(u->picture) + " " + u->name + "/" + u->name_accusative +
         cell(u->x, u->y);
  }
  if (const auto* enemy = e.try_get<Combat::Enemy>()) {
    s += " hp " + std::to_string(enemy->health) + "/" + std::to_string(enemy->max_health);
  }
  if (const auto* w = e.try_get<Combat::Warrior>()) {
    s += " actions " + std::to_string(w->actions_left) + " loot " + std::to_string(w->loot_carried);
  }
  if (const auto* wolf = e.try_get<Combat::Wolf>()) s += " of " + std::to_string(wolf->item.id);
  if (const auto* a = e.try_get<Combat::AttackStats>()) {
    s += " attack " + std::to_string(a->range) + "/" + std::to_string(a->weapon_icon);
  }
  if (const auto* loot = e.try_get<Combat::Loot>()) s += " loot at" + cell(loot->x, loot->y);
  if (const auto* c = e.try_get<Combat::Civilian>()) s += " group " + std::to_string(c->group);
  if (const auto* equip = e.try_get<Combat::Equip>()) {
    s += " carries [";
    for (const ECS::ItemStack& stack : *equip->items) {
      s += std::to_string(stack.item.id) + "x" + std::to_string(stack.count) + " ";
    }
    s += "]";
  }
  return s;
}

// The entities first..last, by id.
inline std::vector<std::string> describe_ids(ECS::World& w, int32_t first, int32_t last) {
  std::vector<std::string> out;
  for (int32_t id = first; id <= last; ++id) out.push_back(describe(ECS::Entity{id, &w}));
  return out;
}

// Every live entity of the world, by id.
inline std::vector<std::string> describe_all(ECS::World& w) {
  std::vector<std::string> out;
  for (int32_t id = 0; id < w.ids().issued; ++id) {
    if (w.counter(id) != 0) out.push_back(describe(ECS::Entity{id, &w}));
  }
  return out;
}

// A camp just before a battle starts: the log, the store, the statistics, the population,
// and the game constants with room for four stacks per fighter.
class BattleStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Headless::start_fresh();
    font_table().clear();
    create_font_table();  // the log wraps its lines with the default font
    GameConstants c;
    c.equip_size = 4;
    set_constants(c);
    w.pool<Combat::InitiateScenario>().mark_remover();
    w.set(Log{});
    w.set(LootStored{});
    w.set(Management::Statistics{});
    set_population(0, 0, 0);
  }

  void set_population(int32_t children, int32_t hunters, int32_t elders) {
    const std::vector<int32_t> groups{children, hunters, elders};
    w.set(Management::Population{.total = ECS::Shared(groups), .free = ECS::Shared(groups)});
  }

  // A fighter as the equipment screen makes it, carrying `stacks`.
  ECS::Entity fighter(bool woman, std::vector<ECS::ItemStack> stacks = {}) {
    const ECS::Entity f = w.new_entity();
    f.add(Combat::Equip{.items = ECS::Shared(std::move(stacks))});
    if (woman) f.add(Combat::IsWoman{});
    return f;
  }

  // An item kind with nothing but its name.
  ECS::Entity item(std::string name) {
    return w.new_entity().add(LootItem{.name = std::move(name)});
  }

  ECS::CountMap& store() { return *w.get<LootStored>().stored; }

  // The frame's battle start on one event.
  ECS::Entity start(int32_t scenario, int32_t hunters, int32_t level) {
    const ECS::Entity e = w.new_entity();
    e.add(Combat::InitiateScenario{.scenario = scenario, .hunters = hunters, .level = level});
    Combat::StartMap(w).process(e);
    return e;
  }

  const Combat::MapData& map() const { return w.get<Combat::MapData>(); }
  const std::vector<std::string>& log() const { return *w.get<Log>().lines; }
  const Combat::Tally& tally() const { return *w.get<Combat::CombatResults>().tally; }

  ECS::World w;
};

}  // namespace test

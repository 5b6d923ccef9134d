#pragma once
// Small hand-built battles: a blank square map, fighters, enemies and items placed by hand,
// the singletons the battle rules read, and the headless engine for the log and the keys.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "combat/ai_system.hpp"
#include "combat/attacker_systems.hpp"
#include "combat/stats_systems.hpp"
#include "combat/turn_systems.hpp"
#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/input_script.hpp"
#include "shell/fonts.hpp"

namespace ECS {
inline void PrintTo(const ItemStack& s, std::ostream* os) {
  *os << "{item " << s.item.id << ", " << s.count << "}";
}
}  // namespace ECS

namespace test {

// The two raw outputs that make rand_float() return `f`: exactly when some output pair
// gives it (0.0, 1.0, 0.75 and many more), else the nearest.
inline std::vector<uint32_t> float_draw(double f) {
  const double top = static_cast<double>((uint64_t{1} << 53) - 1);
  auto n = static_cast<uint64_t>(std::llround(f * top));
  for (uint64_t m = n > 3 ? n - 3 : 0; m <= n + 3; ++m) {
    if (static_cast<double>(m) / top == f) {
      n = m;
      break;
    }
  }
  return {static_cast<uint32_t>(n >> 32), static_cast<uint32_t>(n & 0xFFFFFFFFu)};
}

// Joins scripted outputs: {float_draw(0.5), {7}} and the like.
inline std::vector<uint32_t> draws(std::initializer_list<std::vector<uint32_t>> parts) {
  std::vector<uint32_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class BattleTest : public ::testing::Test {
 protected:
  explicit BattleTest(int32_t n = 6) {
    Engine::Headless::start_fresh();
    font_table().clear();
    create_font_table();  // the log wraps its lines with the default font
    w.pool<Combat::CellClick>().mark_remover();
    w.pool<Combat::DeferredEndTurn>().mark_remover();
    w.pool<Combat::EndTurn>().mark_remover();
    fresh_battle(n);
  }

  // An empty world holding a blank n x n map and the singletons the rules read.
  void fresh_battle(int32_t n) {
    w.clear();
    w.set(Combat::MapData::blank(n));
    w.set(Log{});
    w.set(Combat::CombatResults{});
    w.set(Combat::RaidSavings{});
    w.set(LootStored{});
    w.set(Management::Statistics{});
    w.set(Combat::InCombat{});
  }

  const Combat::MapData& map() const { return w.get<Combat::MapData>(); }
  void block(int32_t x, int32_t y) const { map().blocked->at(x, y) = true; }
  void exit_at(int32_t x, int32_t y) const { map().exits->at(x, y) = true; }

  // An item of the catalogue with its name and icon; the caller adds what it does.
  ECS::Entity item(const std::string& name, int32_t icon = 0) {
    return w.new_entity().add(LootItem{.name = name, .description = "", .rarity = 1, .icon = icon});
  }

  ECS::Entity unit(int32_t x, int32_t y, const std::string& name, const std::string& accusative,
                   int32_t picture = 0) {
    const ECS::Entity e = w.new_entity().add(Combat::Unit{
        .picture = picture, .name = name, .name_accusative = accusative, .x = x, .y = y});
    map().units->at(x, y) = e;
    return e;
  }

  // A hunter with one action, carrying `items`.
  ECS::Entity fighter(int32_t x, int32_t y, std::vector<ECS::ItemStack> items = {},
                      const std::string& name = "Охотник") {
    return unit(x, y, name, "охотника")
        .add(Combat::Warrior{.actions_left = 1, .loot_carried = 0})
        .add(Combat::Equip{.items = ECS::Shared(std::move(items))});
  }

  ECS::Entity wolf(int32_t x, int32_t y, ECS::Entity wolf_item) {
    return unit(x, y, "Волк", "волка", 11)
        .add(Combat::Warrior{.actions_left = 1, .loot_carried = 0})
        .add(Combat::Wolf{.item = wolf_item})
        .add(Combat::AttackStats{.range = 1, .weapon_icon = -1});
  }

  ECS::Entity enemy(int32_t x, int32_t y, int32_t health, const std::string& name = "Носорог",
                    const std::string& accusative = "носорога") {
    return unit(x, y, name, accusative, 3)
        .add(Combat::Enemy{.health = health, .max_health = health});
  }

  ECS::Entity flyer(int32_t x, int32_t y) {
    return unit(x, y, "Юфа", "Юфу", 1)
        .add(Combat::Enemy{.health = 1, .max_health = 1})
        .add(Combat::Attacker{})
        .add(Combat::Flying{});
  }

  ECS::Entity loot(int32_t x, int32_t y) {
    const ECS::Entity e = w.new_entity().add(Combat::Loot{.x = x, .y = y});
    map().loot->at(x, y) = e;
    return e;
  }

  // What the display's caches do at the head of every battle frame: the grids of units, loot
  // and threatened cells rebuilt from the components.
  void cache_grids() const {
    map().units->fill(std::nullopt);
    map().loot->fill(std::nullopt);
    map().attacked->fill(false);
    w.pool<Combat::Attacker>().each([&](ECS::Entity e) {
      if (e.has<Combat::Stunned>()) return;
      const Combat::Unit& u = e.get<Combat::Unit>();
      for (int32_t x = 0; x < map().width; ++x) map().attacked->at(x, u.y) = true;
      for (int32_t y = 0; y < map().height; ++y) map().attacked->at(u.x, y) = true;
    });
    w.pool<Combat::Unit>().each([&](ECS::Entity e) {
      const Combat::Unit& u = e.get<Combat::Unit>();
      map().units->at(u.x, u.y) = e;
    });
    w.pool<Combat::Loot>().each([&](ECS::Entity e) {
      const Combat::Loot& l = e.get<Combat::Loot>();
      map().loot->at(l.x, l.y) = e;
    });
  }

  // An engine frame in which `keys` are pressed (down and up again: pressed in that frame
  // only).
  void press(const std::vector<int32_t>& keys) {
    const std::string frame = std::to_string(Engine::Headless::frames() + 1);
    std::string script;
    for (int32_t k : keys) {
      script +=
          frame + " down " + std::to_string(k) + "\n" + frame + " up " + std::to_string(k) + "\n";
    }
    Engine::set_input_script(Engine::parse_input_script(script));
    EngineProcess();
  }

  // The log lines written since the last call.
  std::vector<std::string> new_log() {
    const std::vector<std::string>& all = Engine::Headless::log();
    std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(log_seen_), all.end());
    log_seen_ = all.size();
    return out;
  }

  // One battle frame of the rules, in their order in the battle tree, after an engine
  // frame in which `keys` are pressed.
  void frame(const std::vector<int32_t>& keys = {}) {
    press(keys);
    if (!rules_) rules_ = make_rules();
    rules_->execute();
  }

  int32_t actions(ECS::Entity e) const { return e.get<Combat::Warrior>().actions_left; }
  ECS::v2i pos(ECS::Entity e) const {
    const Combat::Unit& u = e.get<Combat::Unit>();
    return {u.x, u.y};
  }
  std::vector<ECS::ItemStack> items_of(ECS::Entity e) const {
    return *e.get<Combat::Equip>().items;
  }
  int32_t tally(Combat::TallySlot slot) const {
    return w.get<Combat::CombatResults>().tally->get(slot);
  }

  ECS::World w;

 private:
  // Runs a step of the test in its place in a tree.
  class Step : public ECS::System {
   public:
    Step(ECS::World& world, std::function<void()> step) : System(world), step_(std::move(step)) {}
    void execute() override { step_(); }

   private:
    std::function<void()> step_;
  };

  std::unique_ptr<ECS::Systems> make_rules() {
    auto tree = std::make_unique<ECS::Systems>(w);
    tree->add<Combat::GenerateMoveStats>();
    tree->add<Step>([this] { cache_grids(); });
    tree->add<Combat::ProcessDeferredEndTurn>();
    tree->add(ECS::RemoveAllOf::of<Combat::DeferredEndTurn>(w));
    tree->add<Combat::GenerateAttackStats>();
    tree->add<Combat::ProcessAI>().add<Combat::ProcessKeys>().add<Combat::ProcessClicks>();
    tree->add<Combat::MoveAttackers>().add<Combat::ProcessShields>();
    tree->add<Combat::NextTurnActivate>();
    tree->add(ECS::RemoveAllOf::of<Combat::CellClick>(w));
    tree->add(ECS::RemoveAllOf::of<Combat::EndTurn>(w));
    tree->init();
    return tree;
  }

  std::unique_ptr<ECS::Systems> rules_;
  std::size_t log_seen_ = 0;
};

}  // namespace test

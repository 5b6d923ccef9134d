#include "combat/ai_system.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <span>

#include "combat/action_rules.hpp"
#include "combat/turn_systems.hpp"
#include "ecs/components/scenarios.hpp"
#include "ecs/world.hpp"

namespace Combat {

namespace {

// The score of a cell with no walking enemy to approach (none is left but flyers): worse
// than any distance and than an exit, so that the fighter goes for an exit.
constexpr int32_t kNoEnemyScore = std::numeric_limits<int32_t>::max();

int32_t nearest_walker_distance(const std::vector<ECS::v2i>& walkers, int32_t x, int32_t y) {
  int32_t best = kNoEnemyScore;
  for (ECS::v2i e : walkers) best = std::min(best, std::abs(e.x - x) + std::abs(e.y - y));
  return best;
}

}  // namespace

std::optional<ECS::Filter> ProcessAI::filter(ECS::World& world) {
  return ECS::Filter::any_of<Combat::Wolf, Combat::AutoMove>(world);
}

// The scores are worked out only when a fighter asks for one: most frames have no automatic
// fighter that walks. The battle's records are read in every frame all the same, so that a
// battle without them fails here as it always has.
void ProcessAI::preprocess() {
  const ECS::World& w = world();
  w.get<CombatResults>();
  w.get<MapData>();
  scored_ = false;
}

// Read later in the frame, the scores are still those of its start: nothing here moves a
// unit or changes the map, the fighters' clicks are carried out after this system.
const ECS::IntGrid& ProcessAI::cell_scores() {
  if (!scored_) score_cells();
  return cell_scores_;
}

// In the raid the border is the way out; elsewhere the enemies that walk are the aim, and an
// exit scores worse than any cell of the map's width, so it is taken only when nothing
// better is in reach.
void ProcessAI::score_cells() {
  const ECS::World& w = world();
  const bool raid = w.get<CombatResults>().scenario == kRaidBattle;
  const MapData& map = w.get<MapData>();
  if (cell_scores_.width() != map.width || cell_scores_.height() != map.height) {
    cell_scores_ = ECS::IntGrid(map.width, map.height);
  }
  ECS::IntGrid& scores = cell_scores_;
  if (raid) {
    for (int32_t x = 0; x < map.width; ++x) {
      for (int32_t y = 0; y < map.height; ++y) {
        scores.at(x, y) = std::min({x, y, map.width - 1 - x, map.height - 1 - y});
      }
    }
    scored_ = true;
    return;
  }

  // The distance to the nearest walking enemy, obstacles ignored: a breadth-first pass from
  // all of them at once reaches each cell first from its nearest, one step per cell, so the
  // steps are the least Manhattan distance.
  constexpr int32_t kUnreached = -1;
  const int32_t width = map.width, height = map.height;
  const std::span<int32_t> distance = scores.cells();
  std::fill(distance.begin(), distance.end(), kUnreached);
  queue_.clear();
  queue_.reserve(distance.size());
  off_map_.clear();
  w.pool<Enemy>().each([&](ECS::Entity enemy) {
    if (enemy.has<Flying>()) return;
    const Unit& u = enemy.get<Unit>();
    if (!scores.contains(u.x, u.y)) {
      off_map_.push_back({u.x, u.y});
    } else if (int32_t& d = scores.at(u.x, u.y); d == kUnreached) {
      d = 0;
      queue_.push_back({u.x, u.y});
    }
  });
  for (std::size_t next = 0; next < queue_.size(); ++next) {
    const ECS::v2i c = queue_[next];
    const int32_t i = c.y * width + c.x;
    const int32_t d = distance[i] + 1;
    const auto reach = [&](int32_t x, int32_t y, int32_t j) {
      if (distance[j] != kUnreached) return;
      distance[j] = d;
      queue_.push_back({x, y});
    };
    if (c.x > 0) reach(c.x - 1, c.y, i - 1);
    if (c.x + 1 < width) reach(c.x + 1, c.y, i + 1);
    if (c.y > 0) reach(c.x, c.y - 1, i - width);
    if (c.y + 1 < height) reach(c.x, c.y + 1, i + width);
  }
  const ECS::BoolGrid& exits = *map.exits;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      int32_t& score = distance[y * width + x];
      if (exits.at(x, y)) {
        score = width + 1;
      } else if (score == kUnreached) {
        score = kNoEnemyScore;
      }
    }
  }
  // An enemy off the map (a battle out of order) has no cell to start from: its distances
  // are taken one by one.
  if (!off_map_.empty()) {
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        if (exits.at(x, y)) continue;
        int32_t& score = distance[y * width + x];
        score = std::min(score, nearest_walker_distance(off_map_, x, y));
      }
    }
  }
  scored_ = true;
}

// A wolf item's mark or a frenzy that is not on a fighter on the map acts for nobody.
void ProcessAI::process(ECS::Entity e) {
  if (!e.has<Unit>() || !e.has<Warrior>()) return;
  Warrior* warrior = e.get_ptr<Warrior>();
  if (warrior->actions_left <= 0) return;
  // The last action is spent now: a click that is not carried out (another fighter took the
  // cell first) must still leave the fighter done for the turn.
  if (warrior->actions_left == 1) warrior->actions_left = 0;

  const ECS::World& w = world();
  const MapData& map = w.get<MapData>();
  const Unit& u = e.get<Unit>();
  const bool shielded = e.has<Shielded>();
  // No attack from a threatened cell without a shield: getting out comes first.
  if (shielded || !map.attacked->at(u.x, u.y)) {
    if (choose_attack(e)) return;
  }

  std::vector<ECS::v2i> reachable;
  for (int32_t x = 0; x < map.width; ++x) {
    for (int32_t y = 0; y < map.height; ++y) {
      if (can_move_to(map, e, x, y, true)) reachable.push_back({x, y});
    }
  }
  if (reachable.empty()) {
    choose_attack(e);
    return;
  }
  if (shielded) {
    if (!choose_attack(e)) choose_move(e, reachable);
    return;
  }

  auto attacked = [&](ECS::v2i c) { return static_cast<bool>(map.attacked->at(c)); };
  auto exit = [&](ECS::v2i c) { return static_cast<bool>(map.exits->at(c)); };
  if (std::any_of(reachable.begin(), reachable.end(),
                  [&](ECS::v2i c) { return !attacked(c) && !exit(c); })) {
    std::erase_if(reachable, attacked);
    choose_move(e, reachable);
    return;
  }
  const auto way_out = std::find_if(reachable.begin(), reachable.end(), exit);
  if (way_out != reachable.end()) {
    act_on_cell(world(), *way_out, e);
    return;
  }
  if (!choose_attack(e)) choose_move(e, reachable);
}

// The weakest enemy in reach, the first of equal health.
bool ProcessAI::choose_attack(ECS::Entity e) {
  std::optional<ECS::Entity> target;
  int32_t weakest = 0;
  for (ECS::Entity enemy : world().pool<Enemy>().entities()) {
    if (!can_attack(e, enemy)) continue;
    const int32_t health = enemy.get<Enemy>().health;
    if (!target || health < weakest) {
      target = enemy;
      weakest = health;
    }
  }
  if (!target) return false;
  const Unit& t = target->get<Unit>();
  act_on_cell(world(), {t.x, t.y}, e);
  return true;
}

// The best-scored cell, the first of equal score; staying on the own cell ends the
// fighter's turn without a click.
void ProcessAI::choose_move(ECS::Entity e, const std::vector<ECS::v2i>& cells) {
  const ECS::IntGrid& scores = cell_scores();
  const auto best = std::min_element(cells.begin(), cells.end(), [&](ECS::v2i a, ECS::v2i b) {
    return scores.at(a) < scores.at(b);
  });
  const Unit& u = e.get<Unit>();
  if (best->x == u.x && best->y == u.y) {
    e.get_ptr<Warrior>()->actions_left = 0;
    return;
  }
  act_on_cell(world(), *best, e);
}

}  // namespace Combat

#include "combat/action_rules.hpp"

#include <algorithm>
#include <cstdlib>

#include "ecs/world.hpp"

namespace Combat {

namespace {

// Whether no cell strictly between `from` and `to` along one line is blocked; `cell(k)`
// names the k-th cell of the line.
template <class Cell>
bool line_free(const ECS::BoolGrid& blocked, int32_t from, int32_t to, Cell cell) {
  const int32_t step = to > from ? 1 : -1;
  for (int32_t k = from + step; k * step < to * step; k += step) {
    if (blocked.at(cell(k))) return false;
  }
  return true;
}

}  // namespace

bool can_move_to(const MapData& map, ECS::Entity unit, int32_t x, int32_t y, bool jump) {
  const ECS::BoolGrid& blocked = *map.blocked;
  if (blocked.at(x, y)) return false;
  const ECS::MaybeEntity& standing = map.units->at(x, y);
  if (standing && *standing != unit) return false;
  const MoveStats* stats = unit.try_get<MoveStats>();
  if (!stats) return false;
  if (stats->can_jump && jump) return true;

  const Unit& u = unit.get<Unit>();
  const int32_t x0 = u.x;
  const int32_t y0 = u.y;
  const int32_t adx = std::abs(x0 - x);
  const int32_t ady = std::abs(y0 - y);
  const int32_t speed = stats->range;
  auto free = [&](int32_t cx, int32_t cy) { return !blocked.at(cx, cy); };

  // Along a column (the own cell included) or a row: up to `speed` cells, and units in
  // between never block, obstacles do.
  if (adx == 0) {
    return ady <= speed && line_free(blocked, y0, y, [&](int32_t k) { return ECS::v2i{x, k}; });
  }
  if (ady == 0) {
    return adx <= speed && line_free(blocked, x0, x, [&](int32_t k) { return ECS::v2i{k, y}; });
  }
  // One diagonal step, unless it squeezes between two obstacles.
  if (adx == 1 && ady == 1) return speed >= 2 && (free(x0, y) || free(x, y0));
  // A knight's step along one of its two L-shaped paths or through the middle.
  if (adx == 1 && ady == 2) {
    const int32_t ym = (y0 + y) / 2;
    return speed >= 3 && ((free(x0, ym) && free(x0, y)) || (free(x, ym) && free(x, y0)) ||
                          (free(x0, ym) && free(x, ym)));
  }
  if (adx == 2 && ady == 1) {
    const int32_t xm = (x0 + x) / 2;
    return speed >= 3 && ((free(xm, y0) && free(x, y0)) || (free(xm, y) && free(x0, y)) ||
                          (free(xm, y0) && free(xm, y)));
  }
  return false;
}

int32_t chebyshev_distance(ECS::Entity a, ECS::Entity b) {
  const Unit& ua = a.get<Unit>();
  const Unit& ub = b.get<Unit>();
  return std::max(std::abs(ua.x - ub.x), std::abs(ua.y - ub.y));
}

// Obstacles and units between the two do not matter.
bool can_attack(ECS::Entity attacker, ECS::Entity target) {
  int32_t reach = 0;
  if (target.has<Flying>()) {
    const UFOAttackStats* stats = attacker.try_get<UFOAttackStats>();
    if (!stats) return false;
    reach = stats->range;
  } else {
    const AttackStats* stats = attacker.try_get<AttackStats>();
    if (!stats) return false;
    reach = stats->range;
  }
  return chebyshev_distance(attacker, target) <= reach;
}

}  // namespace Combat

#include "combat/attacker_systems.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "combat/item_use.hpp"
#include "ecs/world.hpp"
#include "shell/event_log.hpp"
#include "shell/random.hpp"

namespace Combat {

namespace {

// A fighter of the tribe that no shield protects.
bool is_victim(const ECS::MaybeEntity& standing) {
  return standing && standing->has<Warrior>() && !standing->has<Shielded>();
}

// The cells of the row through `at` from the left, then those of its column from the top,
// where `take` says yes. A cell in both lines (the attacker's own) is listed twice.
template <class Take>
void scan_lines(const MapData& map, ECS::v2i at, std::vector<ECS::v2i>& out, Take take) {
  for (int32_t m = 0; m < map.width; ++m) {
    if (take(ECS::v2i{m, at.y})) out.push_back({m, at.y});
  }
  for (int32_t m = 0; m < map.height; ++m) {
    if (take(ECS::v2i{at.x, m})) out.push_back({at.x, m});
  }
}

void place(ECS::Entity attacker, const MapData& map, ECS::v2i cell) {
  Unit* unit = attacker.get_ptr<Unit>();
  unit->x = cell.x;
  unit->y = cell.y;
  map.units->at(cell) = attacker;
}

// The nearest of the victim cells (by steps along rows and columns); victims equally near
// are taken in a shuffled order, one draw per swap.
ECS::v2i nearest_victim(std::vector<ECS::v2i>& victims, ECS::v2i at) {
  for (std::size_t i = victims.size() - 1; i >= 1; --i) {
    const auto j = static_cast<std::size_t>(rand_int(static_cast<int32_t>(i + 1)));
    std::swap(victims[i], victims[j]);
  }
  auto distance = [&](ECS::v2i c) { return std::abs(c.x - at.x) + std::abs(c.y - at.y); };
  std::stable_sort(victims.begin(), victims.end(),
                   [&](ECS::v2i a, ECS::v2i b) { return distance(a) < distance(b); });
  return victims.front();
}

// The attacker kills the fighter on `cell` (a flyer carries it off) and takes its place.
void strike(ECS::Entity attacker, const MapData& map, ECS::v2i cell) {
  const ECS::World& world = *attacker.world;
  const ECS::Entity victim = *map.units->at(cell);
  const bool flies = attacker.has<Flying>();
  world.get<Management::Statistics>().values->add(
      flies ? Management::StatisticKind::taken : Management::StatisticKind::died, 1);
  Log::add(world.get<Log>(), attacker.get<Unit>().name + (flies ? " забирает " : " убивает ") +
                                 victim.get<Unit>().name_accusative + "!");
  world.get<CombatResults>().tally->add(TallySlot::members_lost, 1);
  victim.destroy();
  place(attacker, map, cell);
}

}  // namespace

std::optional<ECS::Filter> MoveAttackers::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::EndTurn>(world);
}

// The grid of units keeps an attacker's old cell until it is rebuilt next frame, so later
// attackers of the same pass see a moved one on both cells.
void MoveAttackers::process(ECS::Entity) {
  ECS::World& w = world();
  const MapData& map = w.get<MapData>();
  if (line_counts_.width() != map.width || line_counts_.height() != map.height) {
    line_counts_ = ECS::IntGrid(map.width, map.height);
  } else {
    line_counts_.fill(0);
  }
  for (ECS::Entity fighter : w.pool<Warrior>().entities()) {
    const Unit& u = fighter.get<Unit>();
    for (int32_t x = 0; x < map.width; ++x) ++line_counts_.at(x, u.y);
    for (int32_t y = 0; y < map.height; ++y) ++line_counts_.at(u.x, y);
  }

  for (ECS::Entity attacker : w.pool<Attacker>().entities()) {
    // A stunned attacker loses this turn and is free again at the next.
    if (attacker.has<Stunned>()) {
      attacker.remove<Stunned>();
      continue;
    }
    const Unit& u = attacker.get<Unit>();
    const ECS::v2i at{u.x, u.y};

    std::vector<ECS::v2i> victims;
    scan_lines(map, at, victims, [&](ECS::v2i c) { return is_victim(map.units->at(c)); });
    if (!victims.empty()) {
      strike(attacker, map, nearest_victim(victims, at));
      continue;
    }

    // No victim: a cell of its lines from which fighters can be seen, the more of them the
    // likelier. One that sees no such cell ends the pass for the attackers after it.
    candidates_.clear();
    scan_lines(map, at, candidates_, [&](ECS::v2i c) {
      const ECS::MaybeEntity& standing = map.units->at(c);
      return line_counts_.at(c) >= 1 && (!standing || *standing == attacker);
    });
    if (candidates_.empty()) break;
    double total = 0.0;
    for (ECS::v2i c : candidates_) total += line_counts_.at(c);
    double r = rand_float() * total;
    ECS::v2i chosen = candidates_.front();
    for (ECS::v2i c : candidates_) {
      const int32_t weight = line_counts_.at(c);
      if (weight >= r) {
        chosen = c;
        break;
      }
      r -= weight;
    }
    place(attacker, map, chosen);
  }
  candidates_.clear();
}

std::optional<ECS::Filter> ProcessShields::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::EndTurn>(world);
}

namespace {

// A blinking shield is discharged: one unit of it turns into its spent item.
void discharge(ECS::Entity bearer, ECS::Entity shield) {
  Log::add(bearer.world->get<Log>(),
           bearer.get<Unit>().name + " замечает что щит разрядился и не работает");
  std::vector<ECS::ItemStack>& items = *bearer.get<Equip>().items;
  const auto it = std::find_if(items.begin(), items.end(),
                               [&](const ECS::ItemStack& s) { return s.item == shield; });
  if (it == items.end()) return;
  use_one_unit(items, static_cast<std::size_t>(it - items.begin()),
               shield.get<Shield>().spent_item);
}

// A whole shield starts to fail with its drain chance; the charge economy may keep a charged
// one whole for this turn. The economy's draw is made for every charged shield that starts
// to fail, whether the economy is known or not.
void drain(ECS::Entity bearer, ECS::Entity shield) {
  if (!(shield.get<Shield>().drain_chance > rand_float())) return;
  if (shield.has<AmmoCharge>()) {
    const bool kept = rand_int(1000) < kChargeKeptPerMille;
    if (kept && charge_economy_known(*bearer.world)) return;
  }
  Log::add(bearer.world->get<Log>(), bearer.get<Unit>().name + " замечает что щит мигает красным");
  bearer.add(ShieldGoingToBreak{});
}

// The first shield carried with a unit left protects the bearer from the next turn end on.
void fit_shield(ECS::Entity bearer) {
  for (const ECS::ItemStack& s : *bearer.get<Equip>().items) {
    if (s.item.has<Shield>() && s.count > 0) {
      bearer.set(Shielded{.shield_item = s.item});
      return;
    }
  }
  bearer.remove_if_present<Shielded>();
}

}  // namespace

void ProcessShields::process(ECS::Entity) {
  for (ECS::Entity bearer : world().pool<Equip>().entities()) {
    if (!bearer.has<Unit>()) continue;  // equipment not on the map
    if (const Shielded* shielded = bearer.try_get<Shielded>()) {
      const ECS::Entity shield = shielded->shield_item;
      if (bearer.has<ShieldGoingToBreak>()) {
        bearer.remove<ShieldGoingToBreak>();
        discharge(bearer, shield);
      } else {
        drain(bearer, shield);
      }
    } else {
      bearer.remove_if_present<ShieldGoingToBreak>();
    }
    fit_shield(bearer);
  }
}

}  // namespace Combat

#include "combat/battle_finish.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "camp/finds.hpp"
#include "camp/homecoming.hpp"
#include "camp/research_effects.hpp"
#include "combat/combat_errors.hpp"
#include "ecs/checked.hpp"
#include "ecs/components/scenarios.hpp"
#include "shell/constants.hpp"
#include "shell/division.hpp"
#include "shell/event_log.hpp"
#include "shell/random.hpp"

namespace Combat {

namespace {

using ECS::add32;
using Management::Homecoming;
using Management::ReserveKind;
using Management::StatisticKind;

void log_line(ECS::World& world, std::string_view text) { Log::add(world.get<Log>(), text); }

std::string number(int64_t n) { return std::to_string(n); }

// Whether the research marked by `Marker` is complete.
template <class Marker>
bool research_done(ECS::World& world) {
  bool done = false;
  world.pool<Marker>().each([&](ECS::Entity e) { done = done || e.has<ResearchComplete>(); });
  return done;
}

// The tribe's units still on the field, then everyone's equipment, into `target`; the
// equipped entities are destroyed on the way. A fighter never placed on the map never left
// the camp and so counts as come home. The saved children and elders go to the tally; the
// hunters and the loot only to `home`, which the battle's report reads.
void gather_the_tribe(ECS::World& world, Tally& tally, ECS::CountMap& target, Homecoming& home) {
  Homecoming back;
  world.pool<Warrior>().each([&](ECS::Entity e) { Management::come_home(e, target, back); });
  // Destroying the visited entity is allowed by the pool's walk: the entity that moves
  // into its place is visited next, so no holder is skipped.
  world.pool<Equip>().each([&](ECS::Entity e) {
    Management::return_equipment(e, target);
    if (!e.has<Unit>()) Management::come_home(e, target, back);
    e.destroy();
  });
  tally.add(TallySlot::children_home, back.children);
  tally.add(TallySlot::elders_home, back.elders);
  home.hunters = add32(home.hunters, back.hunters);
  home.loot = add32(home.loot, back.loot);
}

template <class T>
void destroy_all(ECS::World& world) {
  world.pool<T>().each([](ECS::Entity e) { e.destroy(); });
}

void clear_the_field(ECS::World& world) {
  destroy_all<Unit>(world);
  destroy_all<Loot>(world);
  destroy_all<DeferredEndTurn>(world);
  destroy_all<EndTurn>(world);
  world.remove<InCombat>();
}

void home_report(ECS::World& world, const Homecoming& home) {
  log_line(world, "Из боя вернулось охотников: " + number(home.hunters) +
                      ", захвачено добычи: " + number(home.loot));
}

// Each loot piece is an animal's worth of meat, give or take two.
void finish_hunt(ECS::World& world, const Tally& tally, const Homecoming& home) {
  const int32_t animal_size = constants().animal_size;
  int32_t amount = 0;
  for (int32_t i = 0; i < home.loot; ++i) {
    amount = add32(amount, add32(animal_size, rand_int(5) - 2));
  }
  home_report(world, home);
  log_line(world, "Добыча: " + roll_finds(world, FindableInHunt::kKindIndex, amount, 1));
  const int32_t taken = tally.get(TallySlot::members_lost);
  if (research_in_force<ResearchCannibalism>(world) && taken > 0) {
    const std::string text = roll_hunt_finds(world, taken);
    log_line(world, "С погибших на охоте (" + number(taken) + ") вы получили: " + text);
  }
}

// An attack angers the aliens, a won one much more.
void finish_alien_attack(ECS::World& world, bool victory, const Homecoming& home) {
  world.get<Management::Reserves>().values->add(ReserveKind::hate, victory ? 5 : 1);
  if (victory) world.get<Management::Statistics>().values->add(StatisticKind::raids_won, 1);
  home_report(world, home);
  log_line(world, "Добыча: " + roll_finds(world, FindableInUFO::kKindIndex, home.loot, 1));
}

// How many movable units the survivors keep of `movable` (t): what the dugouts keep safe
// (o), and a share of the rest that the s survivors carry, at most `max_carry` each, out of
// a tribe of P. A tribe of 0 carries nothing. The sums and products are the game's Int32
// arithmetic: a tally or store too large for them fails instead of wrapping.
int32_t units_kept(int32_t movable, int32_t safe, int32_t survivors, int32_t population) {
  const int32_t unsafe = ECS::sub32(movable, safe);
  if (unsafe <= 0) return movable;
  if (population == 0) return safe;
  const int32_t carried = std::min(ECS::mul32(survivors, constants().max_carry), unsafe);
  return add32(safe,
               ECS::to_i32(Management::floor_div(ECS::mul32(carried, survivors), population)));
}

// Whether the camp has huts or dugouts to lose.
bool stores_unmovable(const ECS::CountMap& store) {
  return std::any_of(store.begin(), store.end(), [](const auto& entry) {
    return entry.first.template has<Unmovable>() && entry.second > 0;
  });
}

void abandon_the_huts(ECS::World& world, ECS::CountMap& store) {
  if (stores_unmovable(store)) {
    log_line(world, "Теперь это место слишком опасно - дома придется бросить");
  }
  std::vector<ECS::Entity> huts;
  for (const auto& [kind, count] : store) {
    if (kind.has<Unmovable>()) huts.push_back(kind);
  }
  for (const ECS::Entity kind : huts) store.erase(kind);
}

// What a raid lost in the open leaves of the store's movable units: t, o and K of units_kept.
struct RaidKeep {
  int32_t movable = 0, safe = 0, kept = 0;
};

RaidKeep raid_keep(ECS::World& world, const ECS::CountMap& store,
                   const std::vector<int32_t>& survivors) {
  RaidKeep keep;
  for (const auto& [kind, count] : store) {
    if (!kind.has<Unmovable>()) keep.movable = add32(keep.movable, count);
    if (const SaveItems* dugout = kind.try_get<SaveItems>()) {
      keep.safe = add32(keep.safe, ECS::mul32(count, dugout->safe_units));
    }
  }
  int32_t s = 0;
  for (const int32_t n : survivors) s = add32(s, n);
  int32_t p = 0;
  for (const int32_t n : *world.get<Management::Population>().total) p = add32(p, n);
  keep.kept = units_kept(keep.movable, keep.safe, s, p);
  return keep;
}

// After the aliens' raid: the survivors are the tribe. Won, or hidden in the cave, the
// tribe keeps its store but must leave its huts; lost in the open, it keeps what the dugouts
// and the survivors' hands save, plus what the fleeing carried and what the aliens left.
// What is kept is counted before the raid changes anything, and only when the tribe lost it.
void finish_raid(ECS::World& world, bool victory, const Tally& tally, const Homecoming& home) {
  const int32_t children = tally.get(TallySlot::children_home);
  const int32_t elders = tally.get(TallySlot::elders_home);
  const std::vector<int32_t> survivors = {children, home.hunters, elders};
  ECS::CountMap& store = *world.get<LootStored>().stored;
  const bool hidden = victory || research_in_force<ResearchCave>(world);
  const RaidKeep keep = hidden ? RaidKeep{} : raid_keep(world, store, survivors);

  const ECS::Shared<Management::ReserveTable>& reserves = world.get<Management::Reserves>().values;
  reserves->set(ReserveKind::patience, constants().patience);
  if (!victory) reserves->set(ReserveKind::hate, 1);
  log_line(world, "От Юфов спаслось: детей " + number(children) + ", охотников " +
                      number(home.hunters) + ", стариков " + number(elders));
  world.set(
      Management::Population{.total = ECS::Shared(survivors), .free = ECS::Shared(survivors)});

  const ECS::CountMap& savings = *world.get<RaidSavings>().items;
  if (hidden) {
    // The fleeing carried their things to where the tribe now lives.
    for (const auto& [kind, count] : savings) store.add(kind, count);
    abandon_the_huts(world, store);
    return;
  }
  if (world.has<FireBurning>()) world.remove<FireBurning>();  // often out already
  if (keep.safe > 0) log_line(world, "Вернувшись к землянкам вы забрали оттуда уцелевшие вещи.");
  if (stores_unmovable(store)) {
    log_line(world, "Теперь это место слишком опасно - дома придется бросить");
  }
  log_line(world, "Пересчитав вещи которые унесли спасшиеся, вы обнаружили что у вас осталось:");
  ECS::CountMap left;
  for (const auto& [kind, count] : store) {
    if (kind.has<Unmovable>()) continue;
    if (keep.kept == keep.movable) {
      left.add(kind, count);
      continue;
    }
    for (int32_t unit = 0; unit < count; ++unit) {
      if (static_cast<double>(keep.kept) / keep.movable > rand_float()) left.add(kind, 1);
    }
  }
  for (const auto& [kind, count] : savings) left.add(kind, count);
  store.clear();
  for (const auto& [kind, count] : left) store.add(kind, count);
  // What the aliens left on the field: one find each, entered after what was kept, in the
  // order first found, as if it had been counted with the rest.
  roll_finds(world, FindableInUFO::kKindIndex, home.loot, 1);
  log_line(world, finds_text(store));
}

}  // namespace

void finish_battle(ECS::World& world, bool victory) {
  const CombatResults& results = world.get<CombatResults>();
  const int32_t kind = results.scenario;
  if (kind != kHuntBattle && kind != kAlienBattle && kind != kRaidBattle)
    throw errors::unhandled_case();
  Tally& tally = *results.tally;
  Homecoming home{.hunters = tally.get(TallySlot::hunters_home),
                  .loot = tally.get(TallySlot::loot_home)};

  // A lost raid's survivors bring their things to the raid's savings; everyone else's go to
  // the store.
  ECS::CountMap& target = kind == kRaidBattle && !victory ? *world.get<RaidSavings>().items
                                                          : *world.get<LootStored>().stored;
  gather_the_tribe(world, tally, target, home);
  if (victory) home.loot = add32(home.loot, world.pool<Loot>().count());
  clear_the_field(world);
  std::vector<int32_t>& total = *world.get<Management::Population>().total;
  ECS::checked_at(total, Management::kHunters) =
      add32(ECS::checked_at(total, Management::kHunters), home.hunters);

  if (kind == kHuntBattle) {
    finish_hunt(world, tally, home);
  } else if (kind == kAlienBattle) {
    finish_alien_attack(world, victory, home);
  } else {
    finish_raid(world, victory, tally, home);
  }
  if (victory && kind == kAlienBattle && world.has<FinalBattle>()) world.set(GameWon{});
}

}  // namespace Combat

#include "camp/year_systems.hpp"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "camp/research_effects.hpp"
#include "camp/year_turn.hpp"
#include "ecs/checked.hpp"
#include "ecs/world.hpp"
#include "shell/constants.hpp"
#include "shell/event_log.hpp"
#include "shell/random.hpp"

// The tribe's year. The steps run in a fixed order, and so do their random draws: for a
// given generator state the year comes out the same every time.

namespace Management {
namespace {

// Columns of the population matrix: the rate from a group to each group, then death.
constexpr int32_t kDeathColumn = 3;
// A hunter eats for two.
constexpr int32_t kHunterMeals = 2;
// A shortfall of one unit of food is forgiven.
constexpr int32_t kForgivenShortfall = 1;
// Who gets the next share of scarce food: children most often, elders least.
constexpr std::array<double, 3> kFeedingWeights = {10.0, 5.0, 2.0};
// The tribe needs at least two adults for children.
constexpr int32_t kParents = 2;

std::string num(int32_t n) { return std::to_string(n); }

int32_t sum_of(const std::vector<int32_t>& counts) {
  return std::accumulate(counts.begin(), counts.end(), int32_t{0}, ECS::add32);
}

// The per-mille rate from group `from` to column `to` of the population matrix.
int32_t rate(int32_t from, int32_t to) {
  return ECS::checked_at(ECS::checked_at(constants().pop_matrix, from), to);
}

int32_t meals(int32_t group) { return group == kHunters ? kHunterMeals : 1; }

ECS::CountMap& store_of(const ECS::World& world) { return *world.get<LootStored>().stored; }

ReserveTable& reserves_of(const ECS::World& world) { return *world.get<Reserves>().values; }

// The total stored count of the kinds that hold `Kind`.
template <class Kind>
int32_t stored_units(const ECS::World& world) {
  const ECS::CountMap& store = store_of(world);
  int32_t units = 0;
  world.pool<Kind>().each([&](ECS::Entity kind) { units = ECS::add32(units, store.get(kind)); });
  return units;
}

// One weighted draw among the groups; the walk takes the first group whose weight is not
// below what is left of the draw.
int32_t pick_group_to_feed() {
  double x = std::accumulate(kFeedingWeights.begin(), kFeedingWeights.end(), 0.0) * rand_float();
  for (int32_t g = 0; g < 3; ++g) {
    if (kFeedingWeights[g] >= x) return g;
    x -= kFeedingWeights[g];
  }
  return kChildren;  // only rounding can get here
}

// What the free members find around the camp is eaten this year and never stored.
void gather(YearTurn& t, const Population& pop) {
  const GameConstants& c = constants();
  t.gathered = std::min(c.free_food_limit, per_mille_of(sum_of(*pop.free), c.free_food));
  if (t.gathered > 0) t.say("Незанятые члены племени собрали " + num(t.gathered) + " еды");
}

// Only the food that keeps can carry a surplus into the next year.
void count_food(YearTurn& t) {
  const ECS::World& w = t.world;
  t.demand = ECS::add32(ECS::add32(t.total[kChildren], ECS::mul32(kHunterMeals, t.total[kHunters])),
                        t.total[kElders]);
  t.available = ECS::add32(reserves_of(w).get(ReserveKind::total_food), t.gathered);
  const ECS::CountMap& store = store_of(w);
  t.safe = 0;
  w.pool<IsSafeFood>().each([&](ECS::Entity kind) {
    t.safe = ECS::add32(t.safe, ECS::mul32(store.get(kind), kind.get<FoodValue>().food));
  });
  t.keep = std::max(0, std::min(ECS::sub32(t.available, t.demand), t.safe));
}

// The food goes out one share at a time to a group drawn by weight; those left without food
// die. While food is left somebody is still unfed, since the whole tribe eats more.
void starve(YearTurn& t) {
  if (t.demand <= ECS::add32(t.available, kForgivenShortfall)) return;
  t.starved = true;
  t.fed = {};
  int32_t food = t.available;
  while (food > 0) {
    const int32_t g = pick_group_to_feed();
    if (t.fed[g] < t.total[g]) {
      ++t.fed[g];
      food -= meals(g);
    }
  }
  for (int32_t g = 0; g < 3; ++g) t.hungry[g] = t.total[g] - t.fed[g];
  t.total = t.fed;
}

// Food that does not keep is gone at the end of the year, stored or not.
void spoil(YearTurn& t) {
  ECS::CountMap& store = store_of(t.world);
  t.world.pool<FoodValue>().each([&](ECS::Entity kind) {
    if (!kind.has<IsSafeFood>()) store.set(kind, 0);
  });
}

// The food that keeps is eaten last, whole units in pool order, down to the surplus kept. A
// pass that finds nothing to eat ends the meal: a store whose worth lies in units that cannot
// be eaten (only a damaged save holds one) cannot stall the year.
void eat_safe_food(YearTurn& t) {
  ECS::CountMap& store = store_of(t.world);
  int32_t to_eat = ECS::sub32(t.safe, t.keep);
  bool ate = true;
  while (to_eat > 0 && ate) {
    ate = false;
    t.world.pool<IsSafeFood>().each([&](ECS::Entity kind) {
      const int32_t food = kind.get<FoodValue>().food;
      while (to_eat > 0 && store.get(kind) > 0) {
        store.add(kind, -1);
        to_eat = ECS::sub32(to_eat, food);
        ate = true;
      }
    });
  }
}

// Stored liquid fire makes children ill unless the tribe knows how to keep it; the children
// the year's work irradiated fall ill as well.
void radiation(YearTurn& t) {
  ReserveTable& reserves = reserves_of(t.world);
  int32_t ill = reserves.get(ReserveKind::radiated);
  if (!research_in_force<ResearchRadiationProtect>(t.world)) {
    const int32_t units = stored_units<Radioactive>(t.world);
    const int32_t chance = constants().backround_radiate_chance;
    for (int32_t i = 0; i < units; ++i) {
      if (chance_per_mille(chance)) ill = ECS::add32(ill, 1);
    }
  }
  if (ill <= 0) return;
  t.disease_deaths = std::min(ill, t.total[kChildren]);
  t.say("От загадочной болезни умерло детей " + num(t.disease_deaths));
  t.total[kChildren] -= t.disease_deaths;
  reserves.set(ReserveKind::radiated, 0);
}

void age_and_illness(YearTurn& t) {
  for (int32_t g = 0; g < 3; ++g) t.deaths[g] = per_mille_of(t.total[g], rate(g, kDeathColumn));
}

// Each unit tries to save one of the dying of the first of its groups that still has deaths;
// it is used up whether it saves anybody or not.
void medicine(YearTurn& t) {
  ECS::CountMap& store = store_of(t.world);
  t.world.pool<Medicine>().each([&](ECS::Entity kind) {
    const int32_t units = store.get(kind);
    if (units <= 0) return;
    const Medicine& m = kind.get<Medicine>();
    int32_t used = 0;
    int32_t saved = 0;
    while (used < units) {
      const auto& groups = *m.groups;
      const auto dying = std::find_if(groups.begin(), groups.end(), [&](int32_t group) {
        return ECS::checked_at(t.deaths, int64_t{group} - 1) > 0;
      });
      if (dying == groups.end()) break;
      store.add(kind, -1);
      ++used;
      if (m.chance > rand_float()) {
        --t.deaths[static_cast<std::size_t>(*dying - 1)];
        ++saved;
      }
    }
    if (used > 0) {
      t.say("Использование " + num(used) + " " + kind.get<LootItem>().name + " спасло " +
            num(saved) + " жизней");
    }
  });
}

// Items that help with births make them certain, one birth per item; the other births come
// through with the chance of a troubled birth.
void births(YearTurn& t) {
  const int32_t adults = ECS::add32(t.total[kHunters], t.total[kElders]);
  int32_t expected = per_mille_of(adults, rate(kHunters, kChildren));
  if (adults < kParents) expected = 0;
  int32_t aids = stored_units<HelpReproduce>(t.world);
  const int32_t trouble = constants().pop_borntrouble;
  t.born = 0;
  for (int32_t i = 0; i < expected; ++i) {
    if (aids > 0) {
      ++t.born;
      --aids;
    } else if (chance_per_mille(trouble)) {
      ++t.born;
    }
  }
}

// Nobody grows up or grows old who is not there: the dead of the year do not count.
void grow_up_and_old(YearTurn& t) {
  const int32_t grown = per_mille_of(t.total[kChildren], rate(kChildren, kHunters));
  const int32_t aged = per_mille_of(t.total[kHunters], rate(kHunters, kElders));
  const int32_t children_left = ECS::sub32(t.total[kChildren], t.deaths[kChildren]);
  const int32_t hunters_left = ECS::sub32(t.total[kHunters], t.deaths[kHunters]);
  t.grown = children_left <= 0 ? 0 : std::min(grown, children_left);
  t.aged = hunters_left <= 0 ? 0 : std::min(aged, hunters_left);
}

void next_tribe(YearTurn& t) {
  using ECS::add32;
  using ECS::sub32;
  t.next[kChildren] = sub32(add32(sub32(t.total[kChildren], t.deaths[kChildren]), t.born), t.grown);
  t.next[kHunters] = add32(sub32(sub32(t.total[kHunters], t.deaths[kHunters]), t.aged), t.grown);
  t.next[kElders] = add32(sub32(t.total[kElders], t.deaths[kElders]), t.aged);
}

// The disease deaths are told with the children but not counted among the dead.
void report_deaths(YearTurn& t) {
  StatisticTable& stats = *t.world.get<Statistics>().values;
  GroupCounts dead = t.deaths;
  if (t.starved) {
    for (int32_t g = 0; g < 3; ++g) dead[g] = ECS::add32(dead[g], t.hungry[g]);
    t.say("От нехватки еды, болезней и старости умерло детей " +
          num(ECS::add32(dead[kChildren], t.disease_deaths)) + ", охотников " +
          num(dead[kHunters]) + ", стариков " + num(dead[kElders]));
  } else {
    t.say("От болезней и старости умерло детей " + num(dead[kChildren]) + ", охотников " +
          num(dead[kHunters]) + ", стариков " + num(dead[kElders]));
  }
  for (int32_t d : dead) stats.add(StatisticKind::died, d);
}

void report_births(YearTurn& t) {
  t.say("Родилось детей " + num(t.born) + ", повзрослело " + num(t.grown) +
        ", охотников постарело " + num(t.aged));
}

// The free members of the new year are the whole tribe.
void store_tribe(YearTurn& t, const Population& pop) {
  const std::vector<int32_t> next(t.next.begin(), t.next.end());
  *pop.total = next;
  *pop.free = next;
}

}  // namespace

void YearTurn::say(std::string_view text) const { Log::add(world.get<Log>(), text); }

int32_t per_mille_of(int32_t count, int32_t rate) {
  return round_random(ECS::mul32(count, rate) / 1000.0);
}

std::optional<ECS::Filter> ScrollMonth::filter(ECS::World& world) {
  return ECS::Filter::of<Management::NextMonth>(world);
}

void ScrollMonth::process(ECS::Entity e) {
  ECS::World& w = world();
  YearTurn t{.world = w, .event = e};
  const Population& pop = w.get<Population>();
  // A tribe that has died out starts anew in the next frame; this year still runs to its end.
  if (sum_of(*pop.total) == 0) w.new_entity().add(NewGame{});
  t.say("Прошел год...");
  w.get<Statistics>().values->add(StatisticKind::years, 1);
  for (int32_t g = 0; g < 3; ++g) t.total[g] = ECS::checked_at(*pop.total, g);

  gather(t, pop);
  count_food(t);
  starve(t);
  spoil(t);
  eat_safe_food(t);
  reserves_of(w).set(ReserveKind::free_food, 0);
  radiation(t);
  age_and_illness(t);
  medicine(t);
  births(t);
  grow_up_and_old(t);
  next_tribe(t);
  report_deaths(t);
  take_loot_from_the_dead(t);
  report_births(t);
  make_offerings(t);
  store_tribe(t, pop);
  close_the_year(t);
}

}  // namespace Management

/*
 * Lists, bounds and carries out the children's works on state kept in the world. children_works
 * picks what is on offer from the recipe pools, work_bound tells how often one of them can be done
 * with the present children, tools and store, and do_work spends those and logs the outcome.
 * do_work does not check the bound again, so the caller must take it from the same state and keep
 * to it.
 */
#include "camp/children_work.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "camp/finds.hpp"
#include "camp/research_effects.hpp"
#include "ecs/checked.hpp"
#include "shell/constants.hpp"
#include "shell/division.hpp"
#include "shell/event_log.hpp"
#include "shell/random.hpp"

namespace Management {

using ECS::add32;
using ECS::checked_at;
using ECS::mul32;
using ECS::sub32;

int32_t& Children::total() const { return checked_at(*w.get<Population>().total, kChildren); }
int32_t& Children::free() const { return checked_at(*w.get<Population>().free, kChildren); }
ReserveTable& Children::reserves() const { return *w.get<Reserves>().values; }
int32_t Children::tools_left() const {
  return sub32(reserves().get(ReserveKind::child_work_bonus),
               reserves().get(ReserveKind::child_work_used));
}
int32_t Children::work_power() const { return add32(free(), tools_left()); }
ECS::CountMap& Children::store() const { return *w.get<LootStored>().stored; }

// A bound that counts the tools' extra work can send more work units than there are
// children; a death is applied only while children remain, and the free children are never
// more than all of them.
void Children::lose_one(std::string_view message) const {
  if (total() <= 0) return;
  Log::add(w.get<Log>(), message);
  total() -= 1;
  // The total has already dropped here: 5 free of 5 becomes 4 of 4, while 3 free of 5 stays 3, so
  // a death costs a free child only when all were free.
  free() = std::min(free(), total());
}

namespace {

int32_t first_output_tile(const Recipe& r) {
  return r.outputs->empty() ? -1 : r.outputs->begin()->first.get<LootItem>().icon;
}

int32_t craft_bound(const Children& c, ECS::Entity e) {
  const Recipe& r = e.get<Recipe>();
  const ECS::CountMap& store = c.store();
  std::optional<int32_t> bound;
  const auto limit = [&](int32_t b) { bound = bound ? std::min(*bound, b) : b; };
  // The tightest limit wins: 7 units in store at 2 per piece allow 3, 5 units of work power at 2
  // per piece allow 2, so the bound is 2.
  for (const auto& [item, count] : *r.inputs) {
    limit(static_cast<int32_t>(floor_div(store.get(item), count)));
  }
  if (r.work > 0) limit(static_cast<int32_t>(floor_div(c.work_power(), r.work)));
  if (const LimitedByPop* l = e.try_get<LimitedByPop>()) {
    const int32_t first = r.outputs->empty() ? 0 : store.get(r.outputs->begin()->first);
    // Units of the first product already in store count against the group's size: a group of 10
    // with 8 in store leaves 2.
    limit(sub32(checked_at(*c.w.get<Population>().total, l->population_index), first));
  }
  // A recipe that nothing bounds does not occur; it is not offered.
  return bound.value_or(0);
}

void seek(const Children& c, const SeekRecipe& r, int32_t n) {
  ECS::World& w = c.w;
  c.free() = sub32(c.free(), n);
  // The product is taken in 64 bits before the division: an efficiency of 1500 with a seek chance
  // of 400 gives 600 per mille.
  const int32_t chance =
      static_cast<int32_t>(int64_t{r.efficiency} * constants().seek_chance / 1000);
  int32_t found = 0;
  for (int32_t i = 0; i < n; ++i) found += chance_per_mille(chance) ? 1 : 0;
  const std::string text = roll_finds(w, place_component(r.place), found, r.min_rarity);
  Log::add(w.get<Log>(), "Дети нашли: " + text);
}

// One child and one unit of fuel, whatever the number chosen.
void light_fire(const Children& c, const FireRecipe& r) {
  ECS::World& w = c.w;
  c.store().set(r.fuel, sub32(c.store().get(r.fuel), 1));
  c.free() = sub32(c.free(), 1);
  Log::add(w.get<Log>(), "Костер живет!");
  w.set(FireBurning{});
}

void craft(const Children& c, ECS::Entity e, int32_t n) {
  ECS::World& w = c.w;
  const Recipe r = e.get<Recipe>();
  const GameConstants& k = constants();
  ECS::CountMap& store = c.store();
  // Inputs are paid for all n pieces up front, so those lost to an explosion below are not
  // refunded.
  for (const auto& [item, count] : *r.inputs) {
    store.set(item, sub32(store.get(item), mul32(count, n)));
  }

  // The tools' work first. A child who died at work can leave less work than the tools have
  // already given, so their share is never negative.
  const int32_t work = mul32(r.work, n);
  const int32_t tools = std::max(0, std::min(work, c.tools_left()));
  c.reserves().add(ReserveKind::child_work_used, tools);
  w.new_entity().add(RecalculateTotalWorkpower{});
  // With 6 units of work and 4 left in the tools, the tools give 4 and 2 free children are spent.
  c.free() = sub32(c.free(), sub32(work, tools));

  if (e.has<CanExplode>()) {
    int32_t chance = k.explode_chance;
    // The factors are per mille and apply in turn, dropping the fraction each time: 300 with
    // factors 500 and 500 goes to 150, then 75.
    each_complete_research<ResearchChargeChance>(w, [&](ECS::Entity research) {
      chance = static_cast<int32_t>(int64_t{chance} * research.get<ResearchChargeChance>().factor /
                                    1000);
    });
    const bool safe = research_in_force<ResearchSafeCharge>(w);
    int32_t lost = 0;
    for (int32_t i = 0; i < n; ++i) {
      if (!chance_per_mille(chance)) continue;
      ++lost;
      // A failed piece is lost either way; the research only gives the child an even chance to
      // survive. Without it the second draw is not made.
      if (safe && chance_per_mille(500)) {
        Log::add(w.get<Log>(), "Неудачная работа с зарядом! Никто не пострадал");
      } else {
        c.lose_one("Неудачная работа с зарядом! Ребенок погиб");
      }
    }
    // Only the remaining pieces go on: of 5 with 2 lost, 3 are made and face the hazards below.
    n -= lost;
  }

  if (e.has<CanRadiate>() && !research_in_force<ResearchRadiationProtect>(w)) {
    // Each hit is counted, but the log tells of it at most once per work, and irradiation does not
    // reduce the output.
    int32_t irradiated = 0;
    bool felt = false;
    for (int32_t i = 0; i < n; ++i) {
      if (!chance_per_mille(k.work_radiate_chance)) continue;
      ++irradiated;
      if (chance_per_mille(100)) felt = true;
    }
    if (felt) Log::add(w.get<Log>(), "Ребенок чувствует странное недомогание");
    c.reserves().add(ReserveKind::radiated, irradiated);
  }

  std::string made;
  for (const auto& [item, count] : *r.outputs) {
    // If every piece was lost, n is 0 here and the products are still logged, with 0 units.
    const int32_t units = mul32(count, n);
    store.set(item, add32(store.get(item), units));
    if (!made.empty()) made += ", ";
    made += item.get<LootItem>().name + " - " + std::to_string(units);
  }
  Log::add(w.get<Log>(), "Создано: " + (r.outputs->empty() ? std::string("ничего") : made));

  // These deaths come after the products are stored, so a child lost here leaves its piece behind.
  if (const CanKill* kill = e.try_get<CanKill>()) {
    const CanKill hazard = *kill;
    for (int32_t i = 0; i < n; ++i) {
      if (chance_per_mille(hazard.chance)) c.lose_one("Ребенок " + hazard.death_text);
    }
  }
}

bool all_complete(const ECS::EntityList& research) {
  // An empty list counts as complete, so a recipe that names no research passes at once.
  return std::all_of(research.begin(), research.end(),
                     [](ECS::Entity r) { return r.has<ResearchComplete>(); });
}

// The crafts whose research is done; with the cave known, none that makes things to hide.
std::vector<ECS::Entity> craft_rows(ECS::World& w, const ECS::CountMap& store) {
  const bool cave = research_in_force<ResearchCave>(w);
  std::vector<std::pair<int32_t, ECS::Entity>> keyed;
  for (int32_t id : w.pool<Recipe>().dense_entities()) {
    const ECS::Entity e{id, &w};
    const Recipe& r = e.get<Recipe>();
    if (!all_complete(*r.research)) continue;
    const auto hides = [](const auto& out) { return out.first.template has<SaveItems>(); };
    if (cave && std::any_of(r.outputs->begin(), r.outputs->end(), hides)) continue;
    // What can be made first, each group in the order of its first product's picture.
    const bool missing = std::any_of(r.inputs->begin(), r.inputs->end(), [&](const auto& in) {
      return store.get(in.first) < in.second;
    });
    // Adding 1000 puts recipes short of an input after the rest: icon 12 gives 12 or 1012. The
    // groups stay apart only while icons are below 999.
    keyed.emplace_back((missing ? 1000 : 0) + first_output_tile(r), e);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ECS::Entity> rows;
  for (const auto& [key, e] : keyed) rows.push_back(e);
  return rows;
}

}  // namespace

std::vector<ChildrenWork> children_works(ECS::World& w) {
  std::vector<ChildrenWork> list;
  for (int32_t id : w.pool<SeekRecipe>().dense_entities()) {
    const ECS::Entity e{id, &w};
    const SeekRecipe& r = e.get<SeekRecipe>();
    if (place_has_finds(w, place_component(r.place), r.min_rarity))
      list.push_back({ChildrenWork::Seek, e});
  }
  if (w.has<FireBurning>()) {
    for (ECS::Entity e : craft_rows(w, *w.get<LootStored>().stored)) {
      list.push_back({ChildrenWork::Craft, e});
    }
  } else {
    for (int32_t id : w.pool<FireRecipe>().dense_entities()) {
      const ECS::Entity e{id, &w};
      // Fuel is not looked at here; without it the recipe is still listed and work_bound gives 0.
      if (e.get<FireRecipe>().research.has<ResearchComplete>())
        list.push_back({ChildrenWork::Fire, e});
    }
  }
  return list;
}

int32_t work_bound(const Children& c, const ChildrenWork& work) {
  switch (work.kind) {
    case ChildrenWork::Seek:
      return c.free();
    case ChildrenWork::Fire:
      return c.free() > 0 && c.store().get(work.recipe.get<FireRecipe>().fuel) > 0 ? 1 : 0;
    default:
      return craft_bound(c, work.recipe);
  }
}

void do_work(const Children& c, const ChildrenWork& work, int32_t n) {
  switch (work.kind) {
    case ChildrenWork::Seek:
      seek(c, work.recipe.get<SeekRecipe>(), n);
      break;
    case ChildrenWork::Fire:
      light_fire(c, work.recipe.get<FireRecipe>());
      break;
    case ChildrenWork::Craft:
      craft(c, work.recipe, n);
      break;
  }
}

}  // namespace Management

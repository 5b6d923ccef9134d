// What the year brings besides food, births and deaths: the loot from the dead, the offerings
// to the spirits, the storm that can put out the fire, the end of the tribe and the aliens'
// raid. The yearly turn calls these at fixed points, with its working values.

#include <algorithm>
#include <string>
#include <vector>

#include "camp/finds.hpp"
#include "camp/research_effects.hpp"
#include "camp/year_turn.hpp"
#include "ecs/checked.hpp"
#include "ecs/world.hpp"
#include "shell/random.hpp"

namespace Management {
namespace {

// A burning fire goes out in a storm one year in two.
constexpr int32_t kStormChance = 500;
// The aliens' attack on the camp, as the battle start knows it.
constexpr Combat::InitiateScenario kCampAttack{
    .scenario = Combat::kRaidBattle, .hunters = 0, .level = 1};

std::string num(int32_t n) { return std::to_string(n); }

// Only children and hunters are offered, each victim drawn as a coin toss between the two
// groups; a group with nobody left gives way to the other. The victims are not counted
// among the dead.
void offer_people(YearTurn& t, int32_t share) {
  const int32_t victims = per_mille_of(ECS::add32(t.next[kChildren], t.next[kHunters]), share);
  if (victims <= 0) return;
  GroupCounts taken{};
  for (int32_t i = 0; i < victims; ++i) {
    if (t.next[kChildren] <= 0 && t.next[kHunters] <= 0) break;
    int32_t g = rand_float() >= 0.5 ? kHunters : kChildren;
    if (t.next[g] <= 0) g = g == kHunters ? kChildren : kHunters;
    ++taken[g];
    --t.next[g];
  }
  t.say("В жертву духам принесено охотников " + num(taken[kHunters]) + ", детей " +
        num(taken[kChildren]));
}

// The spirits take a share of what the store is worth, one unit at a time, the precious
// kinds more often; the last unit may cost more than is left of the share. A kind offered
// to its last unit leaves the store.
void offer_items(YearTurn& t, int32_t share) {
  ECS::CountMap& store = *t.world.get<LootStored>().stored;
  int32_t worth = 0;
  for (const auto& [kind, count] : store) {
    if (kind.has<Unspiritual>()) continue;
    worth = ECS::add32(worth, ECS::mul32(count, kind.get<LootItem>().rarity));
  }
  int32_t budget = per_mille_of(worth, share);
  if (budget < 2) return;

  std::vector<ECS::Entity> candidates;
  std::vector<double> weights;
  for (const auto& [kind, count] : store) {
    if (kind.has<Unspiritual>()) continue;
    const int32_t rarity = kind.get<LootItem>().rarity;
    if (rarity <= 0 || count <= 0) continue;
    candidates.push_back(kind);
    weights.push_back(rarity);
  }
  ECS::CountMap offered;
  while (budget > 0 && !candidates.empty()) {
    const ECS::Entity kind = *weighted_pick(candidates, weights);
    const auto at = std::find(candidates.begin(), candidates.end(), kind) - candidates.begin();
    offered.add(kind, 1);
    store.add(kind, -1);
    budget = ECS::sub32(budget, kind.get<LootItem>().rarity);
    if (store.get(kind) <= 0) {
      candidates.erase(candidates.begin() + at);
      weights.erase(weights.begin() + at);
      store.erase(kind);
    }
  }
  if (!offered.empty()) t.say("В жертву духам принесено: " + finds_text(offered));
}

}  // namespace

// Only the children and hunters who died of age and illness leave anything: the hungry and
// the ill have nothing on their bones, and the elders are buried.
void take_loot_from_the_dead(YearTurn& t) {
  each_complete_research<ResearchCannibalism>(t.world, [&](ECS::Entity) {
    const int32_t dead = ECS::add32(t.deaths[kChildren], t.deaths[kHunters]);
    if (dead > 0) t.say("С погибших вы получили: " + roll_hunt_finds(t.world, dead));
  });
}

void make_offerings(YearTurn& t) {
  each_complete_research<ResearchSacrificePeople>(t.world, [&](ECS::Entity research) {
    offer_people(t, research.get<ResearchSacrificePeople>().rate);
  });
  each_complete_research<ResearchSacrificeItems>(t.world, [&](ECS::Entity research) {
    offer_items(t, research.get<ResearchSacrificeItems>().rate);
  });
}

// The raid comes when the aliens' patience runs out, and again every year while it stays
// out; the battle's results set it anew. A tribe with nobody left is not raided: the next
// year starts a new game instead.
void close_the_year(YearTurn& t) {
  ECS::World& w = t.world;
  if (w.has<FireBurning>() && chance_per_mille(kStormChance)) {
    w.remove<FireBurning>();
    t.say("Костер погас из-за внезапной бури");
  }
  const bool died_out =
      ECS::add32(ECS::add32(t.next[kChildren], t.next[kHunters]), t.next[kElders]) == 0;
  if (died_out) {
    t.say("Племя вымерло.");
    t.say("ИГРА ОКОНЧЕНА, нажмите Следующий год для новой игры");
  }
  ReserveTable& reserves = *w.get<Reserves>().values;
  const int32_t patience =
      ECS::sub32(reserves.get(ReserveKind::patience), reserves.get(ReserveKind::hate));
  reserves.set(ReserveKind::patience, patience);
  if (patience <= 0 && !died_out) {
    w.get<Statistics>().values->add(StatisticKind::attacks, 1);
    w.new_entity().add(kCampAttack);
  }
  reserves.set(ReserveKind::child_work_used, 0);
  t.event.add(RecalculateTotalWorkpower{});
}

}  // namespace Management

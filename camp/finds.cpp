/*
 * Draws random items for one place and books them into the camp's store. `roll_finds` collects the
 * place's candidates and their weights once, lets `weighted_pick` choose for each draw, tallies
 * the picks in a table of their own, and only then adds that tally to the store and turns it into
 * text. `place_has_finds` applies the same candidate test without drawing, so both agree on what
 * can be found.
 */
#include "camp/finds.hpp"

#include <utility>

#include "ecs/checked.hpp"
#include "shell/random.hpp"

namespace {

// Findable now: its `FindableAfter` research is complete and its `FindableBefore` one is not.
bool findable(ECS::Entity item) {
  if (const auto* after = item.try_get<FindableAfter>()) {
    if (!after->research.has<ResearchComplete>()) return false;
  }
  if (const auto* before = item.try_get<FindableBefore>()) {
    if (before->research.has<ResearchComplete>()) return false;
  }
  return true;
}

bool is_candidate(ECS::Entity item, int32_t min_rarity) {
  // A `min_rarity` of 1 or more also keeps out rarity 0, whose weight 1.0 / 0 would be infinite.
  return findable(item) && item.get<LootItem>().rarity >= min_rarity;
}

}  // namespace

int32_t place_component(int32_t index) { return find_place_kind(index); }

std::string roll_finds(ECS::World& world, int32_t place_kind, int32_t n, int32_t min_rarity) {
  ECS::CountMap& store = *world.get<LootStored>().stored;

  // Nothing a find changes decides the candidates, so one list serves every draw.
  std::vector<ECS::Entity> candidates;
  std::vector<double> weights;
  world.pool_for(place_kind).each_entity([&](ECS::Entity item) {
    if (!is_candidate(item, min_rarity)) return;
    candidates.push_back(item);
    weights.push_back(1.0 / item.get<LootItem>().rarity);
  });

  ECS::CountMap found;
  for (int32_t i = 0; i < n && !candidates.empty(); ++i) {
    // A picked kind stays in the list, so it can come up again and its count grows.
    if (const auto pick = weighted_pick(candidates, weights)) found.add(*pick, 1);
  }

  // Every new count is worked out before the store changes, so an overflow changes nothing.
  std::vector<std::pair<ECS::Entity, int32_t>> totals;
  totals.reserve(found.size());
  for (const auto& [item, count] : found)
    totals.emplace_back(item, ECS::add32(store.get(item), count));
  for (const auto& [item, total] : totals) store.set(item, total);
  return finds_text(found);
}

std::string roll_hunt_finds(ECS::World& world, int32_t n) {
  return roll_finds(world, FindableInHunt::kKindIndex, n, 1);
}

std::optional<ECS::Entity> weighted_pick(const std::vector<ECS::Entity>& list,
                                         const std::vector<double>& weights) {
  if (list.empty()) return std::nullopt;
  double total = 0.0;
  // Too short a list of weights fails here, before the draw, so the loop below can index directly.
  for (std::size_t i = 0; i < list.size(); ++i) total += ECS::checked_at(weights, i);
  // With weights 1, 0.5, 0.25 and a draw of 0.8, x starts at 1.4; the first weight leaves 0.4,
  // which 0.5 covers, so the second element is picked.
  double x = total * rand_float();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (weights[i] >= x) return list[i];
    x -= weights[i];
  }
  return list.front();  // only rounding can leave x above the last weight
}

std::string finds_text(const ECS::CountMap& table) {
  if (table.empty()) return "ничего";
  std::string text;
  for (const auto& [item, count] : table) {
    if (!text.empty()) text += ", ";
    text += item.get<LootItem>().name + " - " + std::to_string(count);
  }
  return text;
}

bool place_has_finds(ECS::World& world, int32_t place_kind, int32_t min_rarity) {
  bool found = false;
  world.pool_for(place_kind).each_entity([&](ECS::Entity item) {
    found = found || is_candidate(item, min_rarity);
  });
  return found;
}

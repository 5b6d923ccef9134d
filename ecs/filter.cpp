/*
 * Records the kinds a filter asks for and decides which candidates a walk has to look at. The
 * builders look up each kind's pool once and keep it beside the kind, in lists of equal order. For
 * a walk, `plan_tight` is asked first; when it answers `kGeneral`, `plan_general` picks a pool, a
 * group or a scan of the slots, and `passes` tests each candidate offered. Both plans read the
 * pool counts at the moment of the call, so nothing about the choice is stored in the filter.
 */
#include "ecs/filter.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "ecs/registry.hpp"
#include "ecs/system_errors.hpp"
#include "ecs/world.hpp"

namespace ECS {
namespace {

std::array<bool, kKindCount>& multiple_marks() {
  static std::array<bool, kKindCount> marks{};
  return marks;
}

std::string_view name_of(int32_t kind) { return kind_info(kind).name; }

}  // namespace

// The range test comes first because the marks are indexed by kind; an unknown kind is simply not
// Multiple.
bool is_multiple(int32_t kind) {
  return is_valid_kind(kind) && multiple_marks()[static_cast<std::size_t>(kind)];
}

namespace testing {

// `saved_` is filled before the loop changes anything, so nested scopes unwind correctly in
// reverse order. New marks are added to those already set, and unknown kinds are skipped.
ScopedMultipleKinds::ScopedMultipleKinds(std::initializer_list<int32_t> kinds)
    : saved_(multiple_marks().begin(), multiple_marks().end()) {
  for (int32_t kind : kinds) {
    if (is_valid_kind(kind)) multiple_marks()[static_cast<std::size_t>(kind)] = true;
  }
}

ScopedMultipleKinds::~ScopedMultipleKinds() {
  std::copy(saved_.begin(), saved_.end(), multiple_marks().begin());
}

}  // namespace testing

std::string Filter::group_text(const std::vector<int32_t>& kinds) {
  std::string text = "[";
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (i > 0) text += ", ";
    text += name_of(kinds[i]);
  }
  text += "]";
  return text;
}

Filter Filter::of(World& world, int32_t kind) {
  Filter filter(world);
  filter.of(kind);
  return filter;
}

Filter Filter::any_of(World& world, const std::vector<int32_t>& kinds) {
  Filter filter(world);
  filter.any_of(kinds);
  return filter;
}

Filter& Filter::of(int32_t kind) {
  BasePool* pool = &world_->pool_for(kind);  // an unknown kind fails here
  const bool multiple = is_multiple(kind);
  if (multiple) {
    // A filter has room for one Multiple kind or one Multiple group. Requiring the same Multiple
    // kind twice also fails here.
    if (multiple_kind_) throw errors::several_multiple(name_of(*multiple_kind_), name_of(kind));
    if (multiple_group_) {
      throw errors::several_multiple(
          group_text(groups_[static_cast<std::size_t>(*multiple_group_)]), name_of(kind));
    }
  }
  // Room for the pool is made before the kind is pushed. If either allocation throws, neither list
  // has changed, and the later pointer push cannot fail. The lists must stay parallel, as
  // `typed_pools` and `plan_general` find a pool by its kind's position.
  all_of_pools_.reserve(all_of_pools_.size() + 1);
  all_of_.push_back(kind);
  all_of_pools_.push_back(pool);
  if (multiple) multiple_kind_ = kind;
  return *this;
}

Filter& Filter::any_of(const std::vector<int32_t>& kinds) {
  // Called only for its failure: an unknown kind is reported before the list is judged or stored.
  for (int32_t kind : kinds) world_->pool_for(kind);
  if (kinds.size() == 1) return of(kinds.front());
  if (kinds.empty()) throw errors::empty_any_of();

  const auto first_multiple = std::find_if(kinds.begin(), kinds.end(), is_multiple);
  if (first_multiple == kinds.end()) {
    add_group(kinds);
    return *this;
  }
  const int32_t m = *first_multiple;
  // Looks for a second, different Multiple kind. Repeats of `m` are accepted and collapse into one
  // below: {A, M, B, M} is stored as {M, A, B}.
  if (std::any_of(kinds.begin(), kinds.end(),
                  [&](int32_t k) { return k != m && is_multiple(k); })) {
    throw errors::several_multiple(group_text(kinds));
  }
  if (multiple_kind_) throw errors::several_multiple(name_of(*multiple_kind_), name_of(m));
  if (multiple_group_) {
    throw errors::several_multiple(group_text(groups_[static_cast<std::size_t>(*multiple_group_)]),
                                   name_of(m));
  }
  // The Multiple kind goes in front, so the group's walk starts with its pool.
  std::vector<int32_t> group{m};
  std::copy_if(kinds.begin(), kinds.end(), std::back_inserter(group),
               [&](int32_t k) { return k != m; });
  // The group goes in before its index is recorded, so a failed allocation cannot leave
  // `multiple_group_` pointing past the end.
  add_group(std::move(group));
  multiple_group_ = static_cast<int32_t>(groups_.size() - 1);
  return *this;
}

// Allocates first, so that a failure leaves the filter as it was.
void Filter::add_group(std::vector<int32_t> kinds) {
  Pools pools;
  pools.reserve(kinds.size());
  for (int32_t kind : kinds) pools.push_back(&world_->pool_for(kind));
  groups_.reserve(groups_.size() + 1);
  group_pools_.reserve(group_pools_.size() + 1);
  groups_.push_back(std::move(kinds));
  group_pools_.push_back(std::move(pools));
}

Filter& Filter::exclude(int32_t kind) {
  BasePool* pool = &world_->pool_for(kind);
  excluded_pools_.reserve(excluded_pools_.size() + 1);
  excluded_.push_back(kind);
  excluded_pools_.push_back(pool);
  return *this;
}

Filter& Filter::select(Predicate predicate) {
  predicates_.push_back(std::move(predicate));
  return *this;
}

bool Filter::satisfy(int32_t id, World& world) const {
  // The stored pools belong to the filter's own world. For another world, each kind is looked up
  // there instead, and the predicates receive an entity of that world.
  if (&world == world_) return passes(id, nullptr, nullptr);
  const auto has = [&](int32_t kind) { return world.pool_for(kind).has(id); };
  if (!std::all_of(all_of_.begin(), all_of_.end(), has)) return false;
  for (const auto& group : groups_) {
    if (!std::any_of(group.begin(), group.end(), has)) return false;
  }
  if (std::any_of(excluded_.begin(), excluded_.end(), has)) return false;
  const Entity e{id, &world};
  return std::all_of(predicates_.begin(), predicates_.end(),
                     [&](const Predicate& p) { return p(e); });
}

// Null for both skips tests everything. `skip_group` is compared by address, so it must point into
// `group_pools_`, not at a copy. Predicates run last, once all the kind tests have passed.
bool Filter::passes(int32_t id, const BasePool* skip_kind, const Pools* skip_group) const {
  for (const BasePool* pool : all_of_pools_) {
    if (pool != skip_kind && !held(pool, id)) return false;
  }
  for (const Pools& group : group_pools_) {
    if (&group == skip_group) continue;
    if (std::none_of(group.begin(), group.end(), [&](const BasePool* p) { return held(p, id); })) {
      return false;
    }
  }
  for (const BasePool* pool : excluded_pools_) {
    if (held(pool, id)) return false;
  }
  if (predicates_.empty()) return true;
  const Entity e{id, world_};
  return std::all_of(predicates_.begin(), predicates_.end(),
                     [&](const Predicate& p) { return p(e); });
}

// A group that holds a present singleton is met by every entity: no pool of it can drive.
bool Filter::group_always_held(const Pools& group) const {
  // Entities holding none of the group's normal kinds pass too, so walking its pools would miss
  // them.
  return std::any_of(group.begin(), group.end(), [](const BasePool* pool) {
    return pool->is_singleton() && pool->count() > 0;
  });
}

Filter::Plan Filter::plan_tight(Tight& tight, std::span<const int32_t> tested) const {
  // The tight walk tests required kinds only. The size limit also keeps `others`, an array of
  // `kTightKinds` entries, from overflowing.
  if (multiple_kind_ || !groups_.empty() || !excluded_.empty() || !predicates_.empty() ||
      all_of_.size() > kTightKinds) {
    return Plan::kGeneral;
  }
  // The required kind with the smallest pool; the earlier kind wins a tie.
  for (BasePool* pool : all_of_pools_) {
    if (pool->is_singleton()) {
      if (pool->count() == 0) return Plan::kNothing;  // an absent singleton: nobody passes
      continue;
    }
    // With counts 40, 12 and 12, the second pool drives and the others are left as tests.
    if (tight.driver == nullptr || pool->count() < tight.driver->count()) tight.driver = pool;
  }
  if (tight.driver == nullptr) return Plan::kGeneral;  // singletons alone: every slot is read
  if (tight.driver->count() == 0) return Plan::kNothing;
  for (std::size_t k = 0; k < all_of_.size(); ++k) {
    const BasePool* pool = all_of_pools_[k];
    // Present singletons end up in `others` as well, unless listed in `tested`.
    if (pool == tight.driver || std::find(tested.begin(), tested.end(), all_of_[k]) != tested.end())
      continue;
    tight.others[tight.other_count++] = pool;
  }
  return Plan::kTight;
}

// Fills `pools` in the order of `kinds`, which the typed walk relies on when it casts each entry
// to its own pool type. `pools` needs a slot for every kind.
void Filter::typed_pools(std::initializer_list<int32_t> kinds, std::span<BasePool*> pools) const {
  std::size_t k = 0;
  for (int32_t kind : kinds) {
    const auto it = std::find(all_of_.begin(), all_of_.end(), kind);
    if (it == all_of_.end()) throw errors::typed_walk_kind_not_required(name_of(kind));
    pools[k++] = all_of_pools_[static_cast<std::size_t>(it - all_of_.begin())];
  }
}

void Filter::each_match(EntityVisitor visit) const { match(visit); }

// A Multiple kind or group takes the walk regardless of size; otherwise the counts decide. An
// empty `{}` result means `kNothing`.
Filter::GeneralPlan Filter::plan_general() const {
  using Walk = GeneralPlan::Walk;
  // A singleton has no entities to offer, so a Multiple one falls through to the choice by counts.
  if (multiple_kind_ && !kind_info(*multiple_kind_).singleton) {
    const auto at = std::find(all_of_.begin(), all_of_.end(), *multiple_kind_) - all_of_.begin();
    return {.walk = Walk::kPool, .pool = all_of_pools_[static_cast<std::size_t>(at)]};
  }
  if (multiple_group_) {
    const Pools& group = group_pools_[static_cast<std::size_t>(*multiple_group_)];
    if (!group_always_held(group)) return {.walk = Walk::kGroup, .group = &group};
  }

  // The required kind with the smallest pool; the earlier kind wins a tie.
  BasePool* best_pool = nullptr;
  int32_t best_count = 0;
  for (BasePool* pool : all_of_pools_) {
    if (pool->is_singleton()) {
      if (pool->count() == 0) return {};  // an absent singleton: nobody passes
      continue;
    }
    if (!best_pool || pool->count() < best_count) {
      best_pool = pool;
      best_count = pool->count();
    }
  }
  if (best_pool && best_count == 0) return {};

  // The group with the smallest sum of pool counts; the earlier group wins a tie.
  const Pools* best_group = nullptr;
  int64_t best_sum = 0;
  for (const Pools& group : group_pools_) {
    if (group_always_held(group)) continue;
    // An entity is counted once for each group kind it holds, so the sum is an upper bound on the
    // group's distinct entities. It is 64-bit because several 32-bit counts are added.
    int64_t sum = 0;
    for (const BasePool* pool : group) sum += pool->count();
    if (!best_group || sum < best_sum) {
      best_group = &group;
      best_sum = sum;
    }
  }
  // Even the smallest group has no holder, so that group can't be met by anyone.
  if (best_group && best_sum == 0) return {};

  // An equal count goes to the pool. Take a pool of 50 and a group sum of 30: the group is
  // smaller, so the test below decides. With 100 live entities 30 < 50 and the group is walked;
  // with 60, 30 < 30 fails and the slots are scanned.
  if (best_pool && (!best_group || best_count <= best_sum)) {
    return {.walk = Walk::kPool, .pool = best_pool};
  }
  // Walking a group kind by kind pays only while it is small against the live entities.
  if (best_group && best_sum < world_->live_count() / 2) {
    return {.walk = Walk::kGroup, .group = best_group};
  }
  // Also reached when nothing can drive, such as a filter with only exclusions or predicates.
  return {.walk = Walk::kScan};
}

}  // namespace ECS

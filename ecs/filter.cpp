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

bool is_multiple(int32_t kind) {
  return is_valid_kind(kind) && multiple_marks()[static_cast<std::size_t>(kind)];
}

namespace testing {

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
  world_->pool_for(kind);  // an unknown kind fails here
  const bool multiple = is_multiple(kind);
  if (multiple) {
    if (multiple_kind_) throw errors::several_multiple(name_of(*multiple_kind_), name_of(kind));
    if (multiple_group_) {
      throw errors::several_multiple(
          group_text(groups_[static_cast<std::size_t>(*multiple_group_)]), name_of(kind));
    }
  }
  all_of_.push_back(kind);
  if (multiple) multiple_kind_ = kind;
  return *this;
}

Filter& Filter::any_of(const std::vector<int32_t>& kinds) {
  for (int32_t kind : kinds) world_->pool_for(kind);
  if (kinds.size() == 1) return of(kinds.front());
  if (kinds.empty()) throw errors::empty_any_of();

  const auto first_multiple = std::find_if(kinds.begin(), kinds.end(), is_multiple);
  if (first_multiple == kinds.end()) {
    groups_.push_back(kinds);
    return *this;
  }
  const int32_t m = *first_multiple;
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
  groups_.push_back(std::move(group));
  multiple_group_ = static_cast<int32_t>(groups_.size() - 1);
  return *this;
}

Filter& Filter::exclude(int32_t kind) {
  world_->pool_for(kind);
  excluded_.push_back(kind);
  return *this;
}

Filter& Filter::select(Predicate predicate) {
  predicates_.push_back(std::move(predicate));
  return *this;
}

bool Filter::has(int32_t id, int32_t kind) const { return world_->pool_for(kind).has(id); }

bool Filter::satisfy(int32_t id, World& world) const {
  const auto held = [&](int32_t kind) { return world.pool_for(kind).has(id); };
  if (!std::all_of(all_of_.begin(), all_of_.end(), held)) return false;
  for (const auto& group : groups_) {
    if (!std::any_of(group.begin(), group.end(), held)) return false;
  }
  if (std::any_of(excluded_.begin(), excluded_.end(), held)) return false;
  const Entity e{id, &world};
  return std::all_of(predicates_.begin(), predicates_.end(),
                     [&](const Predicate& p) { return p(e); });
}

// A group that holds a present singleton is met by every entity: no pool of it can drive.
bool Filter::group_always_held(const std::vector<int32_t>& group) const {
  return std::any_of(group.begin(), group.end(), [&](int32_t kind) {
    const BasePool& pool = world_->pool_for(kind);
    return pool.is_singleton() && pool.count() > 0;
  });
}

void Filter::each_match(EntityVisitor visit) const {
  if (multiple_kind_ && !kind_info(*multiple_kind_).singleton) {
    walk_pool(*multiple_kind_, visit);
    return;
  }
  if (multiple_group_) {
    const auto& group = groups_[static_cast<std::size_t>(*multiple_group_)];
    if (!group_always_held(group)) {
      walk_group(group, visit);
      return;
    }
  }

  // The required kind with the smallest pool; the earlier kind wins a tie.
  std::optional<int32_t> best_kind;
  int32_t best_count = 0;
  for (int32_t kind : all_of_) {
    const BasePool& pool = world_->pool_for(kind);
    if (pool.is_singleton()) {
      if (pool.count() == 0) return;  // an absent singleton: nobody passes
      continue;
    }
    if (!best_kind || pool.count() < best_count) {
      best_kind = kind;
      best_count = pool.count();
    }
  }
  if (best_kind && best_count == 0) return;

  // The group with the smallest sum of pool counts; the earlier group wins a tie.
  const std::vector<int32_t>* best_group = nullptr;
  int64_t best_sum = 0;
  for (const auto& group : groups_) {
    if (group_always_held(group)) continue;
    int64_t sum = 0;
    for (int32_t kind : group) sum += world_->pool_for(kind).count();
    if (!best_group || sum < best_sum) {
      best_group = &group;
      best_sum = sum;
    }
  }
  if (best_group && best_sum == 0) return;

  if (best_kind && (!best_group || best_count <= best_sum)) {
    walk_pool(*best_kind, visit);
  } else if (best_group) {
    // Walking a group kind by kind pays only while it is small against the live entities.
    const int32_t half = world_->live_count() / 2;
    if (best_sum < half) {
      walk_group(*best_group, visit);
    } else {
      scan(visit);
    }
  } else {
    scan(visit);
  }
}

void Filter::walk_pool(int32_t kind, EntityVisitor visit) const {
  BasePool& pool = world_->pool_for(kind);
  if (pool.is_singleton()) return;
  pool.each_entity([&](Entity e) {
    if (satisfy(e.id, *world_)) visit(Entity{e.id, world_});
  });
}

// Each kind's pool in group order; an entity is offered in the pool of the first group kind
// it holds, so one holding several is offered once.
void Filter::walk_group(const std::vector<int32_t>& group, EntityVisitor visit) const {
  for (std::size_t i = 0; i < group.size(); ++i) {
    BasePool& pool = world_->pool_for(group[i]);
    if (pool.is_singleton()) continue;
    pool.each_entity([&](Entity e) {
      for (std::size_t j = 0; j < i; ++j) {
        if (has(e.id, group[j])) return;
      }
      if (satisfy(e.id, *world_)) visit(Entity{e.id, world_});
    });
  }
}

// Every slot in id order, read as the scan reaches it; slots without components are skipped.
void Filter::scan(EntityVisitor visit) const {
  const int32_t capacity = world_->ids().capacity;
  for (int32_t id = 0; id < capacity; ++id) {
    if (world_->counter(id) < 2) continue;
    if (satisfy(id, *world_)) visit(Entity{id, world_});
  }
}

}  // namespace ECS

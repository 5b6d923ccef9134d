#pragma once
// `ECS::Filter`: a selection of the entities of one world by the kinds they hold.
//
// An entity passes when it holds every required kind, at least one kind of each any_of
// group, none of the excluded kinds, and every predicate says yes. `each_match` walks the
// smallest candidate set the pool counts point to and offers each entity that passes once.
// A singleton kind is held by every entity while its value is present: it is a presence
// test only and never drives a walk.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "ecs/entity.hpp"
#include "ecs/pool.hpp"

namespace ECS {

class World;

using Predicate = std::function<bool(Entity)>;

class Filter {
 public:
  // A filter on `world` with every list empty: it selects every entity with a component.
  explicit Filter(World& world) : world_(&world) {}
  // A new filter on `world` that requires `kind` / one kind of `kinds`.
  static Filter of(World& world, int32_t kind);
  static Filter any_of(World& world, const std::vector<int32_t>& kinds);
  template <class T>
  static Filter of(World& world) {
    return of(world, T::kKindIndex);
  }
  template <class... Ts>
  static Filter any_of(World& world) {
    return any_of(world, {Ts::kKindIndex...});
  }

  // The builders add to this filter and return it, so that they chain. A builder that
  // fails leaves the filter as it was.
  Filter& of(int32_t kind);
  Filter& any_of(const std::vector<int32_t>& kinds);  // a one-kind list becomes `of`
  Filter& exclude(int32_t kind);
  Filter& select(Predicate predicate);
  template <class T>
  Filter& of() {
    return of(T::kKindIndex);
  }
  template <class... Ts>
  Filter& any_of() {
    return any_of({Ts::kKindIndex...});
  }
  template <class T>
  Filter& exclude() {
    return exclude(T::kKindIndex);
  }

  // The per-entity test, stopping at the first decisive one.
  bool satisfy(int32_t id, World& world) const;
  bool satisfy(Entity e) const { return satisfy(e.id, *e.world); }

  // Calls `visit` with every entity of the filter's world that holds at least one
  // component and passes `satisfy`, each once. The visit may change the world: an entity
  // that loses the driving kind lets the one moved into its place be visited next.
  void each_match(EntityVisitor visit) const;

  World& world() const { return *world_; }
  const std::vector<int32_t>& all_of() const { return all_of_; }
  const std::vector<std::vector<int32_t>>& any_of_groups() const { return groups_; }
  const std::vector<int32_t>& excluded() const { return excluded_; }
  std::optional<int32_t> multiple_kind() const { return multiple_kind_; }
  std::optional<int32_t> multiple_group() const { return multiple_group_; }

  // "[A, B]": the kind names of a group.
  static std::string group_text(const std::vector<int32_t>& kinds);

 private:
  bool has(int32_t id, int32_t kind) const;
  bool group_always_held(const std::vector<int32_t>& group) const;
  void walk_pool(int32_t kind, EntityVisitor visit) const;
  void walk_group(const std::vector<int32_t>& group, EntityVisitor visit) const;
  void scan(EntityVisitor visit) const;

  World* world_;
  std::optional<int32_t> multiple_kind_;
  std::optional<int32_t> multiple_group_;
  std::vector<int32_t> all_of_;
  std::vector<std::vector<int32_t>> groups_;
  std::vector<int32_t> excluded_;
  std::vector<Predicate> predicates_;
};

// The kinds marked Multiple, shared by all filters. The game marks none, so its filters
// never take the Multiple paths.
bool is_multiple(int32_t kind);

namespace testing {
// While alive, `kinds` are marked Multiple; the marks before it come back afterwards.
class ScopedMultipleKinds {
 public:
  explicit ScopedMultipleKinds(std::initializer_list<int32_t> kinds);
  ~ScopedMultipleKinds();
  ScopedMultipleKinds(const ScopedMultipleKinds&) = delete;
  ScopedMultipleKinds& operator=(const ScopedMultipleKinds&) = delete;

 private:
  std::vector<bool> saved_;
};
}  // namespace testing

}  // namespace ECS

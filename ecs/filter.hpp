#pragma once
// `ECS::Filter`: a selection of the entities of one world by the kinds they hold.
//
// An entity passes when it holds every required kind, at least one kind of each any_of
// group, none of the excluded kinds, and every predicate says yes. `each_match` walks the
// smallest candidate set the pool counts point to and offers each entity that passes once.
// A singleton kind is held by every entity while its value is present: it is a presence
// test only and never drives a walk.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "ecs/entity.hpp"
#include "ecs/pool.hpp"
#include "ecs/world.hpp"

namespace ECS {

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
  // The same walk with the visit inlined into it.
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, EntityVisitor>) void each_match(
      F&& visit) const {
    match(visit);
  }

  // The typed walk: the entities of `each_match`, in its order and under the same changes,
  // each handed with its values of `Ts`, `visit(e, Ts&...)`. Every kind of `Ts` must be a
  // normal kind the filter requires (`of`); the values may be changed in place and last
  // until the next add or removal in their pool. The pools' caches are left alone. With no
  // groups, exclusions or predicates the walk is as tight as a hand-written one.
  template <class... Ts, class F>
  void each(F&& visit) const {
    static_assert(sizeof...(Ts) > 0, "name the kinds whose values the visit takes");
    static_assert((!Ts::kSingleton && ...), "a singleton's value belongs to the world");
    std::array<BasePool*, sizeof...(Ts)> pools{};
    typed_pools({Ts::kKindIndex...}, pools);
    each_typed<Ts...>(visit, pools, std::index_sequence_for<Ts...>{});
  }

  World& world() const { return *world_; }
  const std::vector<int32_t>& all_of() const { return all_of_; }
  const std::vector<std::vector<int32_t>>& any_of_groups() const { return groups_; }
  const std::vector<int32_t>& excluded() const { return excluded_; }
  std::optional<int32_t> multiple_kind() const { return multiple_kind_; }
  std::optional<int32_t> multiple_group() const { return multiple_group_; }

  // "[A, B]": the kind names of a group.
  static std::string group_text(const std::vector<int32_t>& kinds);

 private:
  using Pools = std::vector<BasePool*>;

  void add_group(std::vector<int32_t> kinds);

  // Whether entity `id` holds the kind of `pool`; a singleton's presence counts for all.
  static bool held(const BasePool* pool, int32_t id) {
    return pool->is_singleton() ? pool->has(id) : pool->index_of(id) >= 0;
  }

  // The walk of a filter of required kinds alone: the smallest pool drives, the other
  // required kinds are tested by their pools' indexes.
  static constexpr std::size_t kTightKinds = 8;
  struct Tight {
    BasePool* driver = nullptr;
    std::array<const BasePool*, kTightKinds> others{};
    std::size_t other_count = 0;
    bool holds(int32_t id) const {
      for (std::size_t k = 0; k < other_count; ++k) {
        if (!held(others[k], id)) return false;
      }
      return true;
    }
  };
  enum class Plan { kNothing, kTight, kGeneral };
  template <class F>
  void match(F& visit) const {
    Tight tight;
    switch (plan_tight(tight, {})) {
      case Plan::kNothing:
        return;
      case Plan::kTight:
        walk_tight(tight, visit);
        return;
      case Plan::kGeneral:
        each_match_general(visit);
        return;
    }
  }
  // The tight walk of `each_match`, primed caches and all; the common filters of one or two
  // normal kinds get walks with nothing left to decide.
  template <class F>
  void walk_tight(const Tight& tight, F& visit) const {
    World* const world = world_;
    if (tight.other_count == 0) {
      tight.driver->walk_dense<true>([&](int32_t id, int32_t) { visit(Entity{id, world}); });
    } else if (tight.other_count == 1 && !tight.others[0]->is_singleton()) {
      const BasePool* other = tight.others[0];
      tight.driver->walk_dense<true>([&](int32_t id, int32_t) {
        if (other->index_of(id) >= 0) visit(Entity{id, world});
      });
    } else {
      tight.driver->walk_dense<true>([&](int32_t id, int32_t) {
        if (tight.holds(id)) visit(Entity{id, world});
      });
    }
  }

  // Chooses the tight walk when the filter allows it; kinds of `tested` are left out of the
  // tests, their caller looks them up itself.
  Plan plan_tight(Tight& tight, std::span<const int32_t> tested) const;

  // The pools of the typed walk's kinds; fails for a kind the filter does not require.
  void typed_pools(std::initializer_list<int32_t> kinds, std::span<BasePool*> pools) const;
  template <class... Ts, class F, std::size_t... I>
  void each_typed(F& visit, const std::array<BasePool*, sizeof...(Ts)>& bases,
                  std::index_sequence<I...> seq) const {
    const std::tuple<NormalPool<Ts>*...> pools{static_cast<NormalPool<Ts>*>(bases[I])...};
    Tight tight;
    switch (plan_tight(tight, std::array<int32_t, sizeof...(Ts)>{Ts::kKindIndex...})) {
      case Plan::kNothing:
        return;
      case Plan::kGeneral: {
        const auto visit_values = [&](Entity e) {
          visit(e, std::get<I>(pools)->values_[std::get<I>(pools)->index_of(e.id)]...);
        };
        each_match_general(visit_values, false);
        return;
      }
      case Plan::kTight:
        break;
    }
    // One walk made for each kind that may drive, so that the driver's values are read by
    // the walk's own index; another required kind driving takes the last one. A walk with
    // nothing else to test calls nothing but the visit.
    const auto walk = [&]<std::size_t D>() {
      if (tight.other_count == 0) {
        walk_typed<D, false>(visit, pools, tight, seq);
      } else {
        walk_typed<D, true>(visit, pools, tight, seq);
      }
    };
    const bool walked =
        ((bases[I] == tight.driver && (walk.template operator()<I>(), true)) || ...);
    if (!walked) walk.template operator()<sizeof...(Ts)>();
  }

  // The tight typed walk driven by the pool of `Ts`[D], or by `tight.driver` when D is past
  // the end; `kOthers`: the tight walk's other kinds are tested too.
  template <std::size_t D, bool kOthers, class F, class... Ps, std::size_t... I>
  void walk_typed(F& visit, const std::tuple<Ps*...> pools, const Tight& tight,
                  std::index_sequence<I...>) const {
    World* const world = world_;
    const auto index = [&]<std::size_t K>(int32_t id, int32_t i) {
      if constexpr (K == D) {
        return i;
      } else {
        return std::get<K>(pools)->index_of(id);
      }
    };
    const auto step = [&](int32_t id, int32_t i) {
      if constexpr (kOthers) {
        if (!tight.holds(id)) return;
      }
      const std::array<int32_t, sizeof...(Ps)> at{index.template operator()<I>(id, i)...};
      if (((at[I] < 0) || ...)) return;
      visit(Entity{id, world}, std::get<I>(pools)->values_[at[I]]...);
    };
    if constexpr (D < sizeof...(Ps)) {
      std::get<D>(pools)->template walk_dense<false>(step);
    } else {
      tight.driver->walk_dense<false>(step);
    }
  }

  // The per-entity test against this filter's own world. The driving pool `skip_kind` and
  // the group `skip_group` are held by every entity their walk offers: not tested again.
  bool passes(int32_t id, const BasePool* skip_kind, const Pools* skip_group) const;
  bool group_always_held(const Pools& group) const;

  // The driving set of a filter the tight walk does not take.
  struct GeneralPlan {
    enum class Walk { kNothing, kPool, kGroup, kScan };
    Walk walk = Walk::kNothing;
    BasePool* pool = nullptr;      // kPool: a normal pool, whose entities are offered
    const Pools* group = nullptr;  // kGroup: the group whose pools are walked in turn
  };
  GeneralPlan plan_general() const;

  // The walks of the other filters; `prime_cache` as for `walk_dense`. They are inlined with
  // the visit, like the tight walks: a visit handed to code out of line would let the
  // compiler keep nothing it reaches in registers, in the tight walk of the same call too.
  template <class F>
  void each_match_general(F& visit, bool prime_cache = true) const {
    const GeneralPlan plan = plan_general();
    switch (plan.walk) {
      case GeneralPlan::Walk::kNothing:
        return;
      case GeneralPlan::Walk::kPool:
        walk_pool(plan.pool, visit, prime_cache);
        return;
      case GeneralPlan::Walk::kGroup:
        walk_group(*plan.group, visit, prime_cache);
        return;
      case GeneralPlan::Walk::kScan:
        scan(visit);
        return;
    }
  }
  template <class F>
  void walk_pool(BasePool* pool, F& visit, bool prime_cache) const {
    const auto step = [&](int32_t id, int32_t) {
      if (passes(id, pool, nullptr)) visit(Entity{id, world_});
    };
    prime_cache ? pool->walk_dense<true>(step) : pool->walk_dense<false>(step);
  }
  // Each kind's pool in group order; an entity is offered in the pool of the first group kind
  // it holds, so one holding several is offered once.
  template <class F>
  void walk_group(const Pools& group, F& visit, bool prime_cache) const {
    for (std::size_t i = 0; i < group.size(); ++i) {
      BasePool* pool = group[i];
      if (pool->is_singleton()) continue;
      const auto step = [&](int32_t id, int32_t) {
        for (std::size_t j = 0; j < i; ++j) {
          if (held(group[j], id)) return;
        }
        if (passes(id, nullptr, &group)) visit(Entity{id, world_});
      };
      prime_cache ? pool->walk_dense<true>(step) : pool->walk_dense<false>(step);
    }
  }
  // Every slot in id order, read as the scan reaches it; slots without components are skipped.
  template <class F>
  void scan(F& visit) const {
    const int32_t capacity = world_->ids().capacity;
    for (int32_t id = 0; id < capacity; ++id) {
      if (world_->counter(id) < 2) continue;
      if (passes(id, nullptr, nullptr)) visit(Entity{id, world_});
    }
  }

  World* world_;
  std::optional<int32_t> multiple_kind_;
  std::optional<int32_t> multiple_group_;
  std::vector<int32_t> all_of_;
  std::vector<std::vector<int32_t>> groups_;
  std::vector<int32_t> excluded_;
  std::vector<Predicate> predicates_;
  // The pools of the kinds above, looked up once, when the kind is added.
  Pools all_of_pools_;
  std::vector<Pools> group_pools_;
  Pools excluded_pools_;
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

#pragma once
// A world that holds every component kind with values of every field type, each field its
// own number, and a field-by-field comparison of worlds that allows for their entities
// being bound to different worlds.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ecs/keys.hpp"
#include "ecs/registry.hpp"
#include "ecs/values.hpp"
#include "ecs/world.hpp"

namespace test {

// Each normal kind of the sample world sits on two of its entities 0..9, in an order of its
// own: these two.
inline std::size_t first_holder(int32_t kind) { return static_cast<std::size_t>(kind * 7) % 10; }
inline std::size_t second_holder(int32_t kind) {
  return static_cast<std::size_t>(kind * 7 + 3) % 10;
}

template <class T>
concept IsRecord = requires {
  T::kKindIndex;
};

// Gives every field a value of its own, drawn from a running number.
class Filler {
 public:
  explicit Filler(std::vector<ECS::Entity> targets) : targets_(std::move(targets)) {}

  void fill(int32_t& v) { v = next(); }
  void fill(bool& v) { v = next() % 2 == 0; }
  void fill(float& v) { v = static_cast<float>(next()) + 0.5f; }
  void fill(double& v) { v = next() + 0.25; }
  void fill(std::string& v) { v = "поле " + std::to_string(next()); }
  void fill(ECS::Entity& v) { v = targets_[static_cast<std::size_t>(next()) % targets_.size()]; }
  void fill(ECS::MaybeEntity& v) {
    if (next() % 3 == 0) {
      v.reset();
    } else {
      ECS::Entity e;
      fill(e);
      v = e;
    }
  }
  void fill(ECS::PictureHandle& v) { v.id = next(); }
  void fill(ECS::v2i& v) { v = {next(), next()}; }
  void fill(ECS::Vec2& v) { v = {next() + 0.5, next() + 0.75}; }
  void fill(ECS::Bool8& v) { v = next() % 2 == 0; }
  void fill(ECS::ItemStack& v) {
    fill(v.item);
    v.count = next();
  }
  template <class C>
  void fill(ECS::Shared<C>& v) {
    C c;
    fill(c);
    v = ECS::Shared<C>(std::move(c));
  }
  template <class T>
  void fill(std::vector<T>& v) {
    v.resize(3);
    for (auto& x : v) fill(x);
  }
  template <class M>
  requires(std::is_same_v<M, ECS::CountMap> ||
           std::is_same_v<M, ECS::RecipeTable>) void fill(M& m) {
    for (std::size_t i = 0; i < 2; ++i)
      m.set(targets_[(static_cast<std::size_t>(next()) + i) % targets_.size()], next());
  }
  void fill(ECS::KeyMap<ResearchKey>& m) {
    m.set(kResearchKeys[static_cast<std::size_t>(next()) % kResearchKeys.size()], target());
    m.set(ResearchKey::wheel, target());
  }
  void fill(ECS::KeyMap<ItemKey>& m) {
    m.set(kItemKeys[static_cast<std::size_t>(next()) % kItemKeys.size()], target());
    m.set(ItemKey::longbow, target());
  }
  template <class S, int32_t N>
  void fill(ECS::FixedTable<S, N>& t) {
    std::array<int32_t, N> slots;
    for (int32_t& x : slots) x = next();
    t = ECS::FixedTable<S, N>(slots);
  }
  template <class T>
  void fill(ECS::Array2D<T>& g) {
    std::vector<T> cells(6);
    for (T& c : cells) fill(c);
    g = ECS::Array2D<T>(3, 2, std::move(cells));
  }
  template <IsRecord T>
  void fill(T& v) {
    T::fields(v, [&](const char*, auto& f) { fill(f); });
    fix_up(v);
  }

  // A record of kind T with every field filled.
  template <class T>
  T make() {
    T v{};
    fill(v);
    return v;
  }

 private:
  int32_t next() { return ++n_; }
  ECS::Entity target() { return targets_[static_cast<std::size_t>(next()) % targets_.size()]; }

  // The values the game indexes with or divides by stay in their ranges.
  template <class T>
  void fix_up(T& v) {
    if constexpr (std::is_same_v<T, Medicine>) *v.groups = {1, 3, 2};
    if constexpr (std::is_same_v<T, SeekRecipe>) v.place = 4;
    if constexpr (std::is_same_v<T, LimitedByPop>) v.population_index = 2;
    if constexpr (std::is_same_v<T, Combat::MapData>) {
      v.width = 3;
      v.height = 2;
    }
    // The screens show the research a battle or an item needs by its name.
    if constexpr (std::is_same_v<T, Combat::ScenarioRecord>) {
      if (v.required_research) v.required_research = research();
    }
    if constexpr (std::is_same_v<T, RequireResearch>) v.research = research();
    if constexpr (std::is_same_v<T, Management::CurWindow>) v.window = 2;
    // The free members of a group are some of its members, the fighters about to leave
    // are free hunters, and the store holds items.
    if constexpr (std::is_same_v<T, Management::Population>) std::swap(v.total, v.free);
    if constexpr (std::is_same_v<T, Management::ShowInventory>) v.hunters = 1;
    if constexpr (std::is_same_v<T, LootStored>) {
      ECS::CountMap items;
      const std::size_t holders[] = {first_holder(LootItem::kKindIndex),
                                     second_holder(LootItem::kKindIndex)};
      std::size_t i = 0;
      for (const auto& [kind, count] : *v.stored) items.set(targets_[holders[i++ % 2]], count);
      *v.stored = items;
    }
  }
  ECS::Entity research() const { return targets_[first_holder(ResearchArea::kKindIndex)]; }

  std::vector<ECS::Entity> targets_;
  int32_t n_ = 0;
};

// Every kind with values: each normal kind on two of the entities 0..9, in an order of its
// own, each singleton present; entities 10 and 11 destroyed; every event pool has a remover.
inline void fill_every_kind(ECS::World& w) {
  std::vector<ECS::Entity> e;
  for (int i = 0; i < 12; ++i) e.push_back(w.new_entity());
  Filler filler(e);
  ECS::for_each_kind([&]<class T>() {
    if constexpr (T::kSingleton) {
      w.set(filler.make<T>());
    } else {
      w.pool<T>().mark_remover();
      // The item being dragged is an item.
      constexpr int32_t k =
          std::is_same_v<T, Management::DraggedItem> ? LootItem::kKindIndex : T::kKindIndex;
      e[first_holder(k)].add(filler.make<T>());
      e[second_holder(k)].add(filler.make<T>());
    }
  });
  e[10].destroy();
  e[11].destroy();
}

// Field-by-field equality of values of two worlds: entities by id, each bound to its world.
class SameIn {
 public:
  SameIn(const ECS::World& a, const ECS::World& b) : a_(a), b_(b) {}

  template <class T>
  bool operator()(const T& x, const T& y) const {
    if constexpr (std::is_same_v<T, ECS::Entity>) {
      return x.id == y.id && x.world == &a_ && y.world == &b_;
    } else if constexpr (std::is_same_v<T, ECS::MaybeEntity>) {
      return x.has_value() == y.has_value() && (!x || (*this)(*x, *y));
    } else if constexpr (std::is_same_v<T, ECS::ItemStack>) {
      return (*this)(x.item, y.item) && x.count == y.count;
    } else if constexpr (requires {
                           *x.operator->();
                           x.shares_with(y);
                         }) {
      return (*this)(*x, *y);
    } else if constexpr (requires { x.cells(); }) {
      return x.size() == y.size() && range(x.cells(), y.cells());
    } else if constexpr (requires {
                           x.begin();
                           x.size();
                         }) {
      return x.size() == y.size() && range(x, y);
    } else if constexpr (requires {
                           x.first;
                           x.second;
                         }) {
      return (*this)(x.first, y.first) && (*this)(x.second, y.second);
    } else if constexpr (IsRecord<T>) {
      std::vector<const void*> fields;
      T::fields(x, [&](const char*, const auto& f) { fields.push_back(&f); });
      bool same = true;
      std::size_t i = 0;
      T::fields(y, [&](const char*, const auto& f) {
        same =
            same && (*this)(*static_cast<std::remove_cvref_t<decltype(f)> const*>(fields[i++]), f);
      });
      return same;
    } else {
      static_assert(std::is_trivially_copyable_v<T>);
      return x == y;
    }
  }

 private:
  template <class R>
  bool range(const R& x, const R& y) const {
    auto i = x.begin();
    for (auto j = y.begin(); j != y.end(); ++i, ++j) {
      if (!(*this)(*i, *j)) return false;
    }
    return true;
  }

  const ECS::World& a_;
  const ECS::World& b_;
};

// Every pool of the two worlds holds the same entities in the same dense order, with equal
// values, and the id stores and counters are the same.
inline void expect_same_worlds(const ECS::World& a, const ECS::World& b) {
  EXPECT_EQ(a.ids(), b.ids());
  EXPECT_EQ(a.counters(), b.counters());
  const SameIn same(a, b);
  ECS::for_each_kind([&]<class T>() {
    if constexpr (T::kSingleton) {
      const T* x = a.pool<T>().try_get();
      const T* y = b.pool<T>().try_get();
      EXPECT_EQ(x == nullptr, y == nullptr) << T::kKindName;
      if (x && y) {
        EXPECT_TRUE(same(*x, *y)) << T::kKindName;
      }
    } else {
      const auto& p = a.pool<T>();
      const auto& q = b.pool<T>();
      EXPECT_EQ(p.capacity(), q.capacity()) << T::kKindName;
      EXPECT_EQ(p.page_count(), q.page_count()) << T::kKindName;
      ASSERT_TRUE(std::ranges::equal(p.dense_entities(), q.dense_entities())) << T::kKindName;
      for (std::size_t i = 0; i < p.dense_values().size(); ++i) {
        EXPECT_TRUE(same(p.dense_values()[i], q.dense_values()[i])) << T::kKindName << " " << i;
      }
    }
  });
}

}  // namespace test

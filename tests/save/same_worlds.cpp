/*
 * Walks every component kind, takes its pool from each world and reports differences as test
 * failures named by kind. Values go through a comparer that picks its case by the type's shape at
 * compile time and calls itself on what lies inside. The first value of a pair has to come from
 * world a and the second from b, since entities are checked against their own world.
 */
#include "tests/save/same_worlds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "ecs/registry.hpp"
#include "ecs/text.hpp"
#include "ecs/values.hpp"

namespace test {

namespace {

// Field-by-field equality of values of two worlds: entities by id, each bound to its world.
class SameIn {
 public:
  SameIn(const ECS::World& a, const ECS::World& b) : a_(a), b_(b) {}

  template <class T>
  bool operator()(const T& x, const T& y) const {
    if constexpr (std::is_same_v<T, ECS::Entity>) {
      // An entity of b still bound to world a fails here even when the ids agree.
      return x.id == y.id && x.world == &a_ && y.world == &b_;
    } else if constexpr (std::is_same_v<T, ECS::MaybeEntity>) {
      return x.has_value() == y.has_value() && (!x || (*this)(*x, *y));
    } else if constexpr (std::is_same_v<T, ECS::Text>) {
      return x == y;
    } else if constexpr (std::is_same_v<T, ECS::ItemStack>) {
      return (*this)(x.item, y.item) && x.count == y.count;
    } else if constexpr (requires {
                           *x.operator->();
                           x.shares_with(y);
                         }) {
      // Compares what the two handles hold, so separate containers with equal contents count as
      // the same.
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
    } else if constexpr (requires { T::kKindIndex; }) {
      // One pass keeps the addresses of x's fields, the other pairs them with y's by position. The
      // cast back holds because both passes visit the same type in the same order.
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
      // A type that no case above takes must be plain data, or the build stops.
      static_assert(std::is_trivially_copyable_v<T>);
      return x == y;
    }
  }

 private:
  template <class R>
  bool range(const R& x, const R& y) const {
    // Only y's end is tested, so callers compare sizes first.
    auto i = x.begin();
    for (auto j = y.begin(); j != y.end(); ++i, ++j) {
      if (!(*this)(*i, *j)) return false;
    }
    return true;
  }

  const ECS::World& a_;
  const ECS::World& b_;
};

}  // namespace

void expect_same_worlds(const ECS::World& a, const ECS::World& b) {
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
      // A failure leaves the lambda for this kind alone. Equal entity lists also keep the index
      // below within q's values.
      ASSERT_TRUE(std::ranges::equal(p.dense_entities(), q.dense_entities())) << T::kKindName;
      for (std::size_t i = 0; i < p.dense_values().size(); ++i) {
        EXPECT_TRUE(same(p.dense_values()[i], q.dense_values()[i])) << T::kKindName << " " << i;
      }
    }
  });
}

}  // namespace test

// The vector that keeps its first elements in place: the same contents whether they fit
// inside it or not, through copies, moves and erasures.

#include "ecs/inline_vector.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace {

using Small = ECS::InlineVector<std::pair<int, int>, 4>;

Small filled(int n) {
  Small v;
  for (int i = 0; i < n; ++i) v.emplace_back(i, 10 * i);
  return v;
}

std::vector<std::pair<int, int>> contents(const Small& v) { return {v.begin(), v.end()}; }

TEST(InlineVector, KeepsItsContentsInsideAndPastItsRoom) {
  for (int n : {0, 1, 4, 5, 9, 100}) {
    SCOPED_TRACE(n);
    const Small v = filled(n);
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < n; ++i) expected.emplace_back(i, 10 * i);
    EXPECT_EQ(contents(v), expected);
    EXPECT_EQ(v.is_inline(), n <= 4);

    Small copy = v;
    EXPECT_EQ(copy, v);
    copy.emplace_back(-1, -1);  // the copy owns its elements
    EXPECT_EQ(contents(v), expected);

    Small assigned = filled(7);
    assigned = v;
    EXPECT_EQ(contents(assigned), expected);

    Small from = v;
    Small moved = std::move(from);
    EXPECT_EQ(contents(moved), expected);
    EXPECT_TRUE(from.empty());  // a moved-from vector is empty and usable
    from.emplace_back(1, 1);
    EXPECT_EQ(from.size(), 1u);

    Small move_assigned = filled(6);
    move_assigned = std::move(moved);
    EXPECT_EQ(contents(move_assigned), expected);
  }
}

TEST(InlineVector, EraseKeepsTheOrderOfTheOthers) {
  for (int n : {3, 8}) {
    SCOPED_TRACE(n);
    Small v = filled(n);
    auto next = v.erase(v.begin() + 1);
    EXPECT_EQ(next->first, 2);
    v.erase(v.end() - 1);
    std::vector<std::pair<int, int>> expected = {{0, 0}};
    for (int i = 2; i < n - 1; ++i) expected.emplace_back(i, 10 * i);
    EXPECT_EQ(contents(v), expected);
    v.clear();
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(v, Small());
  }
}

}  // namespace

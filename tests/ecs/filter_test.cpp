/*
 * Checks which entities a Filter visits, in which order, and what happens when the visitor changes
 * the world during a walk. The first tests fill pools in a chosen order, so that the sequence of
 * visited ids reveals which pool drove the walk or whether the slots were scanned. The tests on
 * Multiple kinds mark some kinds first, as the builders and the choice of the driving pool depend
 * on the marks. The property tests build random worlds and filters and compare the walks with two
 * models that do not use Filter: brute_force decides who matches, and order::expected derives the
 * order from pool counts and dense orders.
 */
#include "ecs/filter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ecs/errors.hpp"
#include "ecs/world.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::Entity;
using ECS::Filter;
using ECS::World;
using test::error_of;

// The kinds of these tests: normal tag-like kinds and two singletons; below, by index.
using Kinds = ECS::KindList<RenderSprite, RenderTile, RenderRotation, RenderScale, RenderColor,
                            Combat::Wolf, Combat::InCombat, GameWon>;
constexpr int32_t kA = RenderSprite::kKindIndex;
constexpr int32_t kB = RenderTile::kKindIndex;
constexpr int32_t kC = RenderRotation::kKindIndex;
constexpr int32_t kD = RenderScale::kKindIndex;
constexpr int32_t kE = RenderColor::kKindIndex;
constexpr int32_t kF = Combat::Wolf::kKindIndex;
// InCombat and GameWon are the singletons. The world holds at most one value of each, so their
// pools count 0 or 1 and offer no entities to walk.
constexpr int32_t kS = Combat::InCombat::kKindIndex;
constexpr int32_t kT = GameWon::kKindIndex;

// Adds a default record of kind `kind`, one of Kinds (the world's value for a singleton
// kind). Not of any kind: that would compile the adds of all 123 pools.
void give(Entity e, int32_t kind) {
  // Turns the run-time index into a type: the lambda is instantiated for each type in Kinds, and
  // the one whose index matches does the add. An index outside Kinds adds nothing and reports
  // nothing.
  ECS::for_each_kind(Kinds{}, [&]<class T>() {
    if (T::kKindIndex == kind) e.add<T>(T{});
  });
}
// Removal needs no record type, so it goes through the pool found by index. The entity must carry
// its world.
void take(Entity e, int32_t kind) { e.world->pool_for(kind).remove(e); }

// Keeps the ids in the order of the walk, repeats included, so that callers can check order and
// duplicates as well as membership.
std::vector<int32_t> visited(const Filter& f) {
  std::vector<int32_t> ids;
  f.each_match([&](Entity e) { ids.push_back(e.id); });
  return ids;
}

// A world of `n` live entities without components.
struct Fixture {
  World w;
  std::vector<Entity> e;
  explicit Fixture(int n) {
    // A new world hands out the ids 0, 1, 2 and so on, so e[i] has id i. The tests rely on this
    // when they use one number both as index and as expected id.
    for (int i = 0; i < n; ++i) e.push_back(w.new_entity());
  }
  // Gives `kind` to the entities in this order, so the pool's dense order is `ids`.
  void give_all(int32_t kind, std::vector<int> ids) {
    for (int id : ids) give(e[static_cast<std::size_t>(id)], kind);
  }
};

TEST(Filter, SmallestRequiredPoolDrivesAndTheEarlierKindWinsATie) {
  Fixture f(4);
  f.give_all(kA, {2, 0, 1});
  f.give_all(kB, {1, 2, 0});
  // Both pools hold three entities, so the order of the two of calls decides, and the result is
  // the dense order of the kind named first.
  EXPECT_EQ(visited(Filter::of(f.w, kA).of(kB)), (std::vector<int32_t>{2, 0, 1}));
  EXPECT_EQ(visited(Filter::of(f.w, kB).of(kA)), (std::vector<int32_t>{1, 2, 0}));

  f.give_all(kA, {3});  // now B is strictly smaller
  EXPECT_EQ(visited(Filter::of(f.w, kA).of(kB)), (std::vector<int32_t>{1, 2, 0}));
}

TEST(Filter, EmptyRequiredPoolVisitsNothing) {
  Fixture f(3);
  f.give_all(kA, {0, 1, 2});
  f.give_all(kB, {0, 1, 2});
  EXPECT_TRUE(visited(Filter::of(f.w, kA).of(kC).of(kB)).empty());
  // Neither kind of the group has a record, so its total is 0 and nobody can match, although three
  // entities hold the required kind.
  EXPECT_TRUE(visited(Filter::any_of(f.w, {kC, kD}).of(kA)).empty());
}

TEST(Filter, OneKindGroupIsARequiredKind) {
  Fixture f(1);
  Filter filter = Filter::any_of(f.w, {kA});
  // A group of one is the same condition as a required kind. Stored as such, it competes for
  // driving by its own count and is not subject to the group threshold.
  EXPECT_EQ(filter.all_of(), (std::vector<int32_t>{kA}));
  EXPECT_TRUE(filter.any_of_groups().empty());
}

// Ten live entities; the group is walked pool by pool only while its total is below half.
TEST(Filter, GroupWalkBelowHalfOfTheLiveEntitiesScanAtHalf) {
  Fixture f(10);
  f.give_all(kA, {3, 1});
  f.give_all(kB, {2, 0});
  f.give_all(kF, {5, 6, 7, 8, 9});  // other components do not matter
  // One filter serves both walks: the choice between pools and slots is made from the counts at
  // the start of each walk, not when the filter is built.
  const Filter filter = Filter::any_of(f.w, {kA, kB});
  EXPECT_EQ(visited(filter), (std::vector<int32_t>{3, 1, 2, 0}));  // 4 < 5: the pools

  f.give_all(kB, {4});
  EXPECT_EQ(visited(filter), (std::vector<int32_t>{0, 1, 2, 3, 4}));  // 5: the slots
}

TEST(Filter, EntityHoldingSeveralGroupKindsIsVisitedOnce) {
  Fixture f(12);
  f.give_all(kA, {1, 0});
  f.give_all(kB, {0, 2});
  f.give_all(kC, {0, 2});
  // The pools hold 2 + 2 = 4 records, below half of the 12 live entities, so A's pool is walked
  // and then B's. Entity 0 is skipped in B's pool because A's has already offered it.
  EXPECT_EQ(visited(Filter::any_of(f.w, {kA, kB})), (std::vector<int32_t>{1, 0, 2}));
  // In both groups: offered by the one group that drives, once.
  EXPECT_EQ(visited(Filter::any_of(f.w, {kA, kB}).any_of({kC, kD})), (std::vector<int32_t>{0, 2}));
}

// The total of a group counts records, not distinct entities, and the smallest total represents
// the groups. A required kind is compared with it and wins a tie.
TEST(Filter, RequiredKindDrivesWhenNotLargerThanTheBestGroup) {
  Fixture f(10);
  f.give_all(kA, {4, 3});
  f.give_all(kB, {3});
  f.give_all(kC, {4});
  // count(A) 2 == group sum 2: the required kind drives.
  EXPECT_EQ(visited(Filter::of(f.w, kA).any_of({kB, kC})), (std::vector<int32_t>{4, 3}));
  f.give_all(kA, {5});
  // 3 > 2: the group drives (B's pool, then C's).
  EXPECT_EQ(visited(Filter::of(f.w, kA).any_of({kB, kC})), (std::vector<int32_t>{3, 4}));
}

TEST(Filter, OnlyExclusionsScanEveryEntityWithAComponent) {
  Fixture f(6);
  f.give_all(kA, {3, 1});
  f.give_all(kB, {4, 5});
  // Entities 0 and 2 have no component and are never visited.
  EXPECT_EQ(visited(Filter(f.w)), (std::vector<int32_t>{1, 3, 4, 5}));
  EXPECT_EQ(visited(Filter(f.w).exclude(kA)), (std::vector<int32_t>{4, 5}));
}

TEST(Filter, SingletonKindIsAPresenceTestOnly) {
  Fixture f(4);
  f.give_all(kA, {2, 1});
  f.give_all(kB, {3});
  const Filter required = Filter::of(f.w, kS);
  const Filter with_kind = Filter::of(f.w, kS).of(kA);
  const Filter group = Filter::any_of(f.w, {kS, kA});
  EXPECT_TRUE(visited(required).empty());
  EXPECT_TRUE(visited(with_kind).empty());
  EXPECT_EQ(visited(group), (std::vector<int32_t>{1, 2}));  // 2 of 4 live: the slots

  // Once present, the singleton holds for everybody. It then restricts nothing as a required kind,
  // and the group that contains it lets through entity 3, which lacks A. With A also required, A's
  // pool still drives and gives 2, 1.
  f.w.set(Combat::InCombat{});
  EXPECT_EQ(visited(required), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(visited(with_kind), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(visited(group), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(required.satisfy(f.e[0]));  // no component, so never offered by a walk
}

TEST(Filter, RemovingTheDrivingKindDuringTheWalkSkipsNobody) {
  Fixture f(5);
  f.give_all(kA, {0, 1, 2, 3, 4});
  std::vector<int32_t> seen;
  Filter::of(f.w, kA).each_match([&](Entity e) {
    seen.push_back(e.id);
    // Visiting entity 0 moves entity 4 into position 0. A walk that simply went on to position 1
    // would miss it.
    if (e.id % 2 == 0) take(e, kA);  // the last entity moves into the hole
  });
  // The moves change the order of the visits, so the ids are sorted and the test checks that each
  // entity was met exactly once.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(f.w.pool_for(kA).count(), 2);
}

TEST(Filter, EntityGainingTheDrivingKindDuringTheWalkWaitsForTheNextWalk) {
  Fixture f(3);
  f.give_all(kA, {0, 1});
  std::vector<int32_t> seen;
  const Filter filter = Filter::of(f.w, kA);
  filter.each_match([&](Entity e) {
    seen.push_back(e.id);
    // Entity 2 joins the pool behind entity 1, which is still to be visited. The current walk must
    // not reach it, or a visitor that keeps adding records could extend its own walk without end.
    if (e.id == 0) give(f.e[2], kA);
  });
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(visited(filter), (std::vector<int32_t>{0, 1, 2}));
}

TEST(Filter, DestroyingEntitiesDuringAScanIsSafe) {
  Fixture f(6);
  f.give_all(kA, {0, 1, 2, 3, 4, 5});
  std::vector<int32_t> seen;
  Filter::any_of(f.w, {kA, kB}).each_match([&](Entity e) {
    seen.push_back(e.id);
    // Each visit destroys the next id: 0 destroys 1, 2 destroys 3 and 4 destroys 5. The total of 6
    // records is not below half of 6 live entities, so this is a slot scan, which must test each
    // slot when it gets there.
    f.e[static_cast<std::size_t>(e.id + 1) % 6].destroy();
  });
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 2, 4}));
}

TEST(Filter, SatisfyTestsEveryPart) {
  Fixture f(1);
  const Entity e = f.e[0];
  give(e, kA);
  give(e, kC);
  int calls = 0;
  Filter filter = Filter::of(f.w, kA).any_of({kB, kC}).exclude(kD).select([&](Entity x) {
    ++calls;
    return x.id == e.id;
  });
  EXPECT_TRUE(filter.satisfy(e));
  give(e, kD);
  EXPECT_FALSE(filter.satisfy(e));
  // The second satisfy fails on the excluded kind without running the predicate, so the count
  // stays at 1. A costly predicate therefore runs only for entities that pass the kind tests.
  EXPECT_EQ(calls, 1);  // the kind tests come first
  take(e, kD);
  take(e, kC);
  // D is gone again, but without C the entity holds neither kind of the group.
  EXPECT_FALSE(filter.satisfy(e));
}

TEST(Filter, EmptyGroupFailsAndChangesNothing) {
  World w;
  Filter filter = Filter::of(w, kA);
  // No entity could satisfy a group without kinds, so the builder refuses it and leaves the filter
  // as it was.
  EXPECT_EQ(error_of([&] { filter.any_of({}); }), "any_of list can't be empty");
  EXPECT_EQ(filter.all_of(), (std::vector<int32_t>{kA}));
  EXPECT_TRUE(filter.any_of_groups().empty());
}

// ----- the Multiple kinds, which the game never marks ---------------------------------

TEST(FilterMultiple, GameMarksNoKind) {
  for (int32_t k = 0; k < ECS::kKindCount; ++k) EXPECT_FALSE(ECS::is_multiple(k)) << k;
}

TEST(FilterMultiple, SecondMultipleKindFailsWithItsText) {
  World w;
  // The kinds must be marked before the filters are built, since it is the builders that fail.
  ECS::testing::ScopedMultipleKinds marks{kC, kD};
  struct Case {
    const char* name;
    std::function<void()> build;
    std::string text;
  };
  const std::string prefix = "iterating over several Multiple isn't supported: ";
  // Two Multiple kinds in one group are reported with the group as it was written. In a clash with
  // an earlier group, that group is printed with its Multiple kind moved to the front, so {A, C}
  // reads RenderRotation, RenderSprite. Of a new group that clashes, only the Multiple kind is
  // named.
  const std::vector<Case> cases = {
      {"of then of", [&] { Filter::of(w, kC).of(kD); }, prefix + "RenderRotation and RenderScale"},
      {"two in one group",
       [&] {
         Filter::any_of(w, {kA, kC, kD});
       },
       prefix + "[RenderSprite, RenderRotation, RenderScale]"},
      {"of then group",
       [&] {
         Filter::of(w, kC).any_of({kA, kD});
       },
       prefix + "RenderRotation and RenderScale"},
      {"group then of",
       [&] {
         Filter::any_of(w, {kA, kC}).of(kD);
       },
       prefix + "[RenderRotation, RenderSprite] and RenderScale"},
      {"group then group",
       [&] {
         Filter::any_of(w, {kA, kC, kB}).any_of({kD, kE});
       },
       prefix + "[RenderRotation, RenderSprite, RenderTile] and RenderScale"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.build), c.text) << c.name;

  // A failing builder leaves the filter as it was.
  Filter filter = Filter::of(w, kC);
  EXPECT_THROW(filter.any_of({kA, kD}), ECS::Error);
  EXPECT_TRUE(filter.any_of_groups().empty());
  EXPECT_EQ(filter.multiple_kind(), kC);
}

TEST(FilterMultiple, MultipleKindDrivesWhateverTheCounts) {
  Fixture f(4);
  ECS::testing::ScopedMultipleKinds marks{kC};
  f.give_all(kA, {1, 0, 2});
  f.give_all(kC, {2, 3, 0, 1});
  const Filter required = Filter::of(f.w, kA).of(kC);
  EXPECT_EQ(required.multiple_kind(), kC);
  // By count A would drive, with 3 against 4, and give 1, 0, 2. The Multiple kind drives instead,
  // in its order 2, 3, 0, 1, and entity 3 drops out because it lacks A.
  EXPECT_EQ(visited(required), (std::vector<int32_t>{2, 0, 1}));

  // The group's Multiple kind goes in front and its pools are walked with no threshold.
  f.give_all(kB, {3});
  const Filter group = Filter::any_of(f.w, {kB, kC, kB});
  EXPECT_EQ(group.multiple_group(), 0);
  EXPECT_EQ(group.any_of_groups()[0], (std::vector<int32_t>{kC, kB, kB}));
  // The counts add up to 4 + 1 + 1 = 6, above half of the 4 live entities, where an ordinary group
  // would scan the slots and give 0, 1, 2, 3. The dense order of C shows that the pools were
  // walked; entity 3 is not repeated for B.
  EXPECT_EQ(visited(group), (std::vector<int32_t>{2, 3, 0, 1}));
}

// ----- each_match against a brute-force scan ------------------------------------------

struct Recipe {
  // The parts of a filter as plain data, so that the models can judge an entity without calling
  // the code under test.
  std::vector<int32_t> all_of;
  std::vector<std::vector<int32_t>> groups;
  std::vector<int32_t> excluded;
};

// Judges one entity by searching the pools' entity lists, without the has lookup. A singleton
// counts as held by everybody while it is present. An empty recipe accepts any id, so callers must
// first leave out the slots that no walk offers.
bool brute_force(World& w, int32_t id, const Recipe& s) {
  const auto held = [&](int32_t k) {
    ECS::BasePool& pool = w.pool_for(k);
    if (pool.is_singleton()) return pool.count() == 1;
    const auto ids = pool.entities();
    return std::any_of(ids.begin(), ids.end(), [&](Entity e) { return e.id == id; });
  };
  if (!std::all_of(s.all_of.begin(), s.all_of.end(), held)) return false;
  for (const auto& g : s.groups) {
    if (!std::any_of(g.begin(), g.end(), held)) return false;
  }
  return std::none_of(s.excluded.begin(), s.excluded.end(), held);
}

// Up to 80 entities holding the normal kinds of `kinds` at random, an eighth of them
// destroyed again, and each of the two singletons present or not.
template <class Pick>
void fill_at_random(World& w, const std::vector<int32_t>& kinds, Pick& pick) {
  std::vector<Entity> live;
  const int n = pick(80);
  for (int i = 0; i < n; ++i) live.push_back(w.new_entity());
  for (Entity e : live) {
    for (int32_t k : kinds) {
      const bool singleton = k == kS || k == kT;
      // The chance runs from 10 to 58 percent depending on the index, for example 10 + 4 * 12 = 58
      // when k % 5 is 4. Pools of different sizes make the choice of the driving kind matter.
      if (!singleton && pick(100) < 10 + (k % 5) * 12) give(e, k);
    }
  }
  if (pick(2) == 0) w.set(Combat::InCombat{});
  if (pick(3) == 0) w.set(GameWon{});
  // Destroying comes last, so that the removals disturb the dense orders and the freed slots stay
  // free for the walk.
  for (Entity e : live) {
    if (pick(8) == 0) e.destroy();
  }
}

TEST(FilterProperty, EachMatchEqualsABruteForceScanWithoutDuplicates) {
  const std::vector<int32_t> kinds = {kA, kB, kC, kD, kE, kF, kS, kT};
  // With a fixed seed a failing round comes back on the next run. The standard does not fix the
  // output of the distribution, so another standard library may produce other rounds.
  std::mt19937 rng(20240611);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int round = 0; round < 400; ++round) {
    World w;
    fill_at_random(w, kinds, pick);

    Recipe recipe;
    // Draws none to two kinds, and the 8 must stay equal to the length of kinds. Repeats and
    // contradictions are allowed: the same kind may be required and excluded at once.
    for (int i = pick(3); i > 0; --i) recipe.all_of.push_back(kinds[pick(8)]);
    for (int i = pick(3); i > 0; --i) {
      std::vector<int32_t> g;
      // Two or three kinds, possibly equal. A list of one would become a required kind and not
      // test the group code.
      for (int j = 2 + pick(2); j > 0; --j) g.push_back(kinds[pick(8)]);
      recipe.groups.push_back(g);
    }
    for (int i = pick(3); i > 0; --i) recipe.excluded.push_back(kinds[pick(8)]);

    Filter filter(w);
    for (int32_t k : recipe.all_of) filter.of(k);
    for (const auto& g : recipe.groups) filter.any_of(g);
    for (int32_t k : recipe.excluded) filter.exclude(k);

    std::vector<int32_t> got = visited(filter);
    std::set<int32_t> unique(got.begin(), got.end());
    ASSERT_EQ(unique.size(), got.size()) << "round " << round;
    std::vector<int32_t> want;
    for (int32_t id = 0; id < w.ids().capacity; ++id) {
      // The counter test leaves out freed slots and entities without components. A recipe of
      // exclusions alone would otherwise accept them, while a walk never offers them.
      if (w.counter(id) >= 2 && brute_force(w, id, recipe)) want.push_back(id);
    }
    ASSERT_EQ(std::vector<int32_t>(unique.begin(), unique.end()), want) << "round " << round;
  }
}

// ----- the walks' order against the driving rules -----------------------------------------

namespace order {

bool holds(World& w, int32_t id, int32_t kind) {
  const ECS::BasePool& pool = w.pool_for(kind);
  return pool.is_singleton() ? pool.count() == 1 : pool.has(id);
}

std::vector<int32_t> dense(World& w, int32_t kind) {
  std::vector<int32_t> ids;
  for (Entity e : w.pool_for(kind).entities()) ids.push_back(e.id);
  return ids;
}

// The order in which the rules offer the entities of `r`, read from pool counts and dense
// orders alone.
std::vector<int32_t> expected(World& w, const Recipe& r) {
  const auto count = [&](int32_t k) { return w.pool_for(k).count(); };
  const auto singleton = [&](int32_t k) { return w.pool_for(k).is_singleton(); };
  std::optional<int32_t> kind;
  for (int32_t k : r.all_of) {
    if (singleton(k)) {
      // An absent singleton fails for every entity, so the walk is empty. A present one is
      // skipped, as it has no entities to drive with.
      if (count(k) == 0) return {};
      continue;
    }
    // The strict comparison keeps the earlier kind on a tie.
    if (!kind || count(k) < count(*kind)) kind = k;
  }
  if (kind && count(*kind) == 0) return {};
  const std::vector<int32_t>* group = nullptr;
  int64_t sum = 0;
  for (const auto& g : r.groups) {
    // A present singleton makes the group true for everybody, so the group limits nothing and
    // cannot drive.
    if (std::any_of(g.begin(), g.end(), [&](int32_t k) { return singleton(k) && count(k); }))
      continue;
    int64_t s = 0;
    for (int32_t k : g) s += count(k);
    if (!group || s < sum) {
      group = &g;
      sum = s;
    }
  }
  // The chosen group has the smallest total, so if any eligible group is empty, it is this one,
  // and nobody can match.
  if (group && sum == 0) return {};
  std::vector<int32_t> candidates;
  if (kind && (!group || count(*kind) <= sum)) {
    candidates = dense(w, *kind);
  } else if (group && sum < w.live_count() / 2) {
    // Below half of the live entities the pools are walked in the order the group lists them. An
    // entity is taken from the first pool that holds it: if the kinds before i include one it has,
    // it was a candidate already.
    for (std::size_t i = 0; i < group->size(); ++i) {
      if (singleton((*group)[i])) continue;
      for (int32_t id : dense(w, (*group)[i])) {
        if (std::none_of(group->begin(), group->begin() + static_cast<std::ptrdiff_t>(i),
                         [&](int32_t k) { return holds(w, id, k); })) {
          candidates.push_back(id);
        }
      }
    }
  } else {
    // The remaining case is a scan in id order, for a group that is too large and for filters with
    // neither a driving kind nor a driving group.
    for (int32_t id = 0; id < w.ids().capacity; ++id) {
      if (w.counter(id) >= 2) candidates.push_back(id);
    }
  }
  std::vector<int32_t> out;
  for (int32_t id : candidates) {
    // The driver only fixes the order; the full recipe still decides who is offered.
    if (brute_force(w, id, r)) out.push_back(id);
  }
  return out;
}

}  // namespace order

// The plain walk, its inlined form and the typed walk all offer the entities in the order of
// the rules; the typed walk hands the stored values and leaves the caches alone.
TEST(FilterProperty, EveryWalkOffersTheEntitiesInTheOrderOfTheRules) {
  const std::vector<int32_t> kinds = {kA, kB, kC, kD, kE, kF, kS, kT};
  std::mt19937 rng(20261231);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int round = 0; round < 600; ++round) {
    World w;
    fill_at_random(w, kinds, pick);

    // Half of the filters are required kinds alone, the form the tight walks take. Sprite
    // (kA) is always required, so that the typed walk has a value to hand.
    Recipe recipe;
    recipe.all_of.push_back(kA);
    // Inserting in front puts other kinds before Sprite, so that ties are not always won by the
    // same kind.
    for (int i = pick(3); i > 0; --i) recipe.all_of.insert(recipe.all_of.begin(), kinds[pick(8)]);
    if (pick(2) == 0) {
      for (int i = pick(3); i > 0; --i) {
        std::vector<int32_t> g;
        for (int j = 2 + pick(2); j > 0; --j) g.push_back(kinds[pick(8)]);
        recipe.groups.push_back(g);
      }
      for (int i = pick(3); i > 0; --i) recipe.excluded.push_back(kinds[pick(8)]);
    }
    Filter filter(w);
    for (int32_t k : recipe.all_of) filter.of(k);
    for (const auto& g : recipe.groups) filter.any_of(g);
    for (int32_t k : recipe.excluded) filter.exclude(k);

    const std::vector<int32_t> want = order::expected(w, recipe);
    ASSERT_EQ(visited(filter), want) << "round " << round;
    std::vector<int32_t> inlined;
    filter.each_match([&](Entity e) { inlined.push_back(e.id); });
    ASSERT_EQ(inlined, want) << "round " << round;

    auto& sprites = w.pool<RenderSprite>();
    const int32_t cached = sprites.cached_entity();
    std::vector<int32_t> typed;
    filter.each<RenderSprite>([&](Entity e, RenderSprite& s) {
      typed.push_back(e.id);
      // Equal addresses show that the visitor gets the record in the pool and not a copy, so what
      // it writes there is kept.
      EXPECT_EQ(&s, e.get_ptr<RenderSprite>());
      EXPECT_EQ(sprites.cached_entity(), cached);
    });
    ASSERT_EQ(typed, want) << "round " << round;
  }
}

// Changes made by the visit: the typed walk meets them exactly as `each_match` does, for
// tight filters and for those with a group.
TEST(Filter, TypedWalkMeetsChangesDuringTheWalkAsEachMatchDoes) {
  struct Case {
    const char* name;
    std::function<void(World&, int32_t)> visit;
  };
  const std::vector<Case> cases = {
      {"the visited entity loses the driving kind",
       [](World& w, int32_t id) {
         if (id % 2 == 0) Entity{id, &w}.remove<RenderSprite>();
       }},
      {"the visited entity loses the other required kind",
       [](World& w, int32_t id) {
         if (id == 1) Entity{id, &w}.remove<RenderScale>();
       }},
      {"a later entity loses the other required kind",
       [](World& w, int32_t id) {
         // Entity 3 still lies ahead when it loses the kind, so the required kinds must be tested
         // on arrival and not collected beforehand.
         if (id == 0) Entity{3, &w}.remove<RenderScale>();
       }},
      {"an entity below the visited one loses the driving kind",
       [](World& w, int32_t id) {
         if (id == 3) Entity{0, &w}.remove<RenderSprite>();
       }},
      {"an entity gains the driving kind, then the visited one loses it",
       [](World& w, int32_t id) {
         if (id == 1) {
           // Entity 6 goes to the end of the sprite pool, and the removal of entity 1 then moves
           // it into the hole. This combines a late arrival with a move in a single visit.
           Entity{6, &w}.add(RenderSprite{}).add(RenderScale{});
           Entity{1, &w}.remove<RenderSprite>();
         }
       }},
      {"the visited entity is destroyed",
       [](World& w, int32_t id) {
         if (id == 2) Entity{id, &w}.destroy();
       }},
      {"the world is emptied",
       [](World& w, int32_t id) {
         if (id == 1) w.clear();
       }},
  };
  const auto make = [](World& w) {
    for (int i = 0; i < 8; ++i) w.new_entity().add(QuitEvent{});  // keeps them alive
    for (int i = 0; i < 6; ++i) Entity{i, &w}.add(RenderSprite{}).add(RenderScale{});
    for (int i = 0; i < 6; ++i) Entity{i, &w}.add(RenderTile{});  // more than the sprites
  };
  // The unary plus turns each lambda into a plain function pointer. Without it the three would
  // have different types and auto could not deduce an initializer list.
  const auto filters = {
      +[](World& w) { return Filter::of<RenderSprite>(w).of<RenderScale>(); },
      +[](World& w) { return Filter::of<RenderTile>(w).of<RenderScale>().of<RenderSprite>(); },
      +[](World& w) { return Filter::of<RenderSprite>(w).of<RenderScale>().exclude<GameWon>(); },
  };
  for (const Case& c : cases) {
    int which = 0;
    for (auto build : filters) {
      // The visits change the world, so each walk gets its own, built in the same way. Both see
      // the same changes at the same ids as long as their orders agree.
      World a, b;
      make(a);
      make(b);
      std::vector<int32_t> plain, typed;
      build(a).each_match([&](Entity e) {
        plain.push_back(e.id);
        c.visit(a, e.id);
      });
      // The record references stay unused, since the visit may remove the very records they refer
      // to.
      build(b).each<RenderSprite, RenderScale>([&](Entity e, RenderSprite&, RenderScale&) {
        typed.push_back(e.id);
        c.visit(b, e.id);
      });
      EXPECT_EQ(typed, plain) << c.name << ", filter " << which++;
    }
  }
}

TEST(Filter, TypedWalkOverAKindTheFilterDoesNotRequireFailsBeforeVisiting) {
  Fixture f(2);
  f.give_all(kA, {0, 1});
  f.give_all(kB, {0, 1});
  int visits = 0;
  // A group promises one of its kinds, not a particular one: an entity could match through C and
  // have no RenderTile to hand over. Both entities here do hold B, and the walk still fails,
  // because the filter decides and not the data.
  const Filter filter = Filter::of(f.w, kA).any_of({kB, kC});
  EXPECT_EQ(error_of([&] {
              filter.each<RenderSprite, RenderTile>(
                  [&](Entity, RenderSprite&, RenderTile&) { ++visits; });
            }),
            "typed walk over a kind the filter does not require: RenderTile");
  EXPECT_EQ(visits, 0);
}

}  // namespace

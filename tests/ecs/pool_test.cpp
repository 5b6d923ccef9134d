#include "ecs/pool.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ecs/errors.hpp"
#include "ecs/world.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::Entity;
using ECS::World;

using test::error_of;

// Everything an add or set could change, to compare before and after a failed call.
template <class T>
struct Snapshot {
  ECS::EntityIdStore ids;
  std::vector<int16_t> counters;
  int32_t count, capacity, cached_entity, cached_index;
  std::vector<int32_t> dense;
  std::vector<T> values;

  explicit Snapshot(const World& w)
      : ids(w.ids()),
        counters(w.counters()),
        count(w.pool<T>().count()),
        capacity(w.pool<T>().capacity()),
        cached_entity(w.pool<T>().cached_entity()),
        cached_index(w.pool<T>().cached_index()),
        dense(w.pool<T>().dense_entities().begin(), w.pool<T>().dense_entities().end()),
        values(w.pool<T>().dense_values().begin(), w.pool<T>().dense_values().end()) {}
  bool operator==(const Snapshot&) const = default;
};

std::vector<int32_t> ids_of(const std::vector<Entity>& es) {
  std::vector<int32_t> out;
  for (Entity e : es) out.push_back(e.id);
  return out;
}

TEST(NormalPool, CapacityGrowsToOneThenSixteenThenDoubles) {
  World w;
  auto& pool = w.pool<RenderPosition>();
  EXPECT_EQ(pool.capacity(), 0);
  std::vector<int32_t> seen;
  for (int i = 1; i <= 64; ++i) {
    w.new_entity().add(RenderPosition{double(i), 0});
    if (seen.empty() || seen.back() != pool.capacity()) seen.push_back(pool.capacity());
    if (i == 1) {
      EXPECT_EQ(pool.cached_entity(), 0);
      EXPECT_EQ(pool.cached_index(), 0);
      EXPECT_EQ(pool.page_count(), 1u);
    }
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 16, 32, 64, 128}));
  EXPECT_EQ(pool.count(), 64);
  EXPECT_EQ(pool.get(Entity{63, &w}).x, 64);
}

TEST(NormalPool, AddChecksComeInOrderAndChangeNothing) {
  World w;
  Entity a = w.new_entity();
  Entity dead = w.new_entity();
  w.new_entity();
  dead.destroy();
  a.add(RenderPosition{1, 1});

  const Snapshot<RenderPosition> before(w);
  EXPECT_EQ(error_of([&] {
              a.add(RenderPosition{2, 2});
            }),
            "RenderPosition already added to Entity{0}[RenderPosition,]");
  EXPECT_EQ(error_of([&] { dead.add(RenderPosition{}); }), "adding component to deleted entity: 1");
  EXPECT_EQ(error_of([&] { dead.set(RenderPosition{}); }), "adding component to deleted entity: 1");
  EXPECT_TRUE(before == Snapshot<RenderPosition>(w));
  EXPECT_EQ(a.get<RenderPosition>().x, 1);

  // An event kind: "already added" is checked before the remover; the remover before the
  // counter.
  EXPECT_EQ(error_of([&] { a.add(Combat::EndTurn{}); }),
            "Combat::EndTurn is created but never deleted");
  EXPECT_EQ(error_of([&] { a.set(Combat::EndTurn{}); }),
            "Combat::EndTurn is created but never deleted");
  EXPECT_EQ(error_of([&] { dead.add(Combat::EndTurn{}); }),
            "Combat::EndTurn is created but never deleted");
  w.pool<Combat::EndTurn>().mark_remover();
  a.add(Combat::EndTurn{});
  EXPECT_EQ(error_of([&] { a.add(Combat::EndTurn{}); }),
            "Combat::EndTurn already added to Entity{0}[RenderPosition,Combat::EndTurn,]");
  EXPECT_EQ(error_of([&] { dead.add(Combat::EndTurn{}); }),
            "adding component to deleted entity: 1");
  EXPECT_EQ(w.counter(a.id), 3);
}

TEST(NormalPool, QuitEventNeedsNoRemover) {
  World w;
  w.new_entity().add(QuitEvent{});
  EXPECT_EQ(w.pool<QuitEvent>().count(), 1);
}

TEST(NormalPool, SetReplacesInPlaceOrAdds) {
  World w;
  Entity a = w.new_entity();
  Entity b = w.new_entity();
  a.add(RenderPosition{1, 1});
  b.add(RenderPosition{2, 2});
  a.set(RenderPosition{5, 6});
  EXPECT_EQ(w.counter(a.id), 2);
  EXPECT_EQ(a.get<RenderPosition>(), (RenderPosition{5, 6}));
  EXPECT_EQ(w.pool<RenderPosition>().dense_entities()[0], a.id);
  EXPECT_EQ(w.pool<RenderPosition>().cached_entity(), b.id);  // a replace leaves the cache

  Entity c = w.new_entity();
  c.set(RenderPosition{7, 7});
  EXPECT_EQ(w.counter(c.id), 2);
  EXPECT_EQ(c.get<RenderPosition>().x, 7);
}

TEST(NormalPool, GetAndGetPtrFailWithTheSameTextWhenAbsent) {
  World w;
  Entity a = w.new_entity();
  a.add(Combat::Wolf{});
  EXPECT_EQ(error_of([&] { a.get<Combat::Unit>(); }),
            "Combat::Unit not present on entity Entity{0}[Combat::Wolf,]");
  EXPECT_EQ(error_of([&] { a.get_ptr<Combat::Unit>(); }),
            "Combat::Unit not present on entity Entity{0}[Combat::Wolf,]");
  EXPECT_EQ(a.try_get<Combat::Unit>(), nullptr);
  a.add(RenderPosition{1, 2});
  a.get_ptr<RenderPosition>()->y = 9;
  EXPECT_EQ(a.get<RenderPosition>().y, 9);
}

TEST(NormalPool, RemoveSwapsTheLastElementIntoTheHole) {
  World w;
  std::vector<Entity> e;
  for (int i = 0; i < 4; ++i) e.push_back(w.new_entity().add(RenderPosition{double(i), 0}));
  auto& pool = w.pool<RenderPosition>();

  e[3].remove<RenderPosition>();  // the last: nothing moves
  EXPECT_EQ(ids_of(pool.entities()), (std::vector<int32_t>{0, 1, 2}));
  e[0].remove<RenderPosition>();  // the middle: the last moves into index 0
  EXPECT_EQ(ids_of(pool.entities()), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(e[2].get<RenderPosition>().x, 2);
  EXPECT_EQ(pool.capacity(), 16);  // never shrinks

  EXPECT_EQ(error_of([&] { e[0].remove<RenderPosition>(); }),
            "can't remove component ECS::NormalPool(RenderPosition) from Entity{0}[]");
  e[1].add(Combat::Wolf{});
  e[1].remove_if_present<Combat::Flying>();  // absent: nothing happens
  EXPECT_EQ(w.counter(e[1].id), 3);
  e[1].remove_if_present<Combat::Wolf>();
  EXPECT_EQ(w.counter(e[1].id), 2);
}

TEST(NormalPool, RemovalEmptiesTheCacheWhenItHeldTheHoleOrTheMovedElement) {
  World w;
  std::vector<Entity> e;
  for (int i = 0; i < 3; ++i) e.push_back(w.new_entity().add(RenderPosition{double(i), 0}));
  auto& pool = w.pool<RenderPosition>();
  EXPECT_EQ(pool.cached_entity(), 2);  // the last add
  e[0].remove<RenderPosition>();       // entity 2 moves from index 2 to 0
  EXPECT_EQ(pool.cached_entity(), -1);
  EXPECT_EQ(e[2].get<RenderPosition>().x, 2);  // found through its page at the new index
  EXPECT_EQ(pool.dense_entities()[0], 2);

  pool.first_entity();  // primes the cache with (2, 0)
  EXPECT_EQ(pool.cached_entity(), 2);
  e[1].remove<RenderPosition>();  // the hole is the last index, the cache is neither
  EXPECT_EQ(pool.cached_entity(), 2);
  e[2].remove<RenderPosition>();  // the cached element itself
  EXPECT_EQ(pool.cached_entity(), -1);

  Entity f = w.new_entity().add(RenderPosition{5, 0});  // index 0
  Entity g = w.new_entity().add(RenderPosition{6, 0});  // index 1
  Entity h = w.new_entity().add(RenderPosition{7, 0});  // index 2
  pool.first_entity();                                  // cache (f, 0)
  g.remove<RenderPosition>();  // hole at 1, h moves from 2: the cache stays
  EXPECT_EQ(pool.cached_entity(), f.id);
  EXPECT_EQ(h.get<RenderPosition>().x, 7);
  EXPECT_EQ(f.get<RenderPosition>().x, 5);
}

TEST(NormalPool, IdsOnBothSidesOfAPageBoundaryLiveInDifferentPages) {
  World w;
  while (w.ids().capacity < 16384) w.new_entity();
  while (w.ids().issued < 8193) w.new_entity();
  Entity a{8191, &w};
  Entity b{8192, &w};
  a.add(Combat::Wolf{});
  EXPECT_FALSE(b.has<Combat::Wolf>());
  b.add(Combat::Wolf{});
  a.remove<Combat::Wolf>();
  EXPECT_TRUE(b.has<Combat::Wolf>());
  EXPECT_FALSE(a.has<Combat::Wolf>());
  EXPECT_FALSE((Entity{100, &w}).has<Combat::Wolf>());  // its page never held the kind
  std::vector<std::pair<int32_t, int32_t>> pairs;
  w.pool<Combat::Wolf>().each_sparse([&](int32_t id, int32_t d) { pairs.emplace_back(id, d); });
  EXPECT_EQ(pairs, (std::vector<std::pair<int32_t, int32_t>>{{8192, 0}}));
}

// A pool's sparse pages hold slots for the ids it stored, not a whole page each: the
// highest page it owns is as long as its highest id needs (a power of two of slots, 64 at
// least; a restored one rounds up to 16) and grows as higher ids come; every page below is
// whole. Whatever built the index, every id answers from the dense arrays. Each case
// changes a pool in a world of 24,576 live entities and gives the slots its pages then hold.
TEST(NormalPool, SparsePagesHoldTheSlotsTheirIdsNeed) {
  using Pool = ECS::NormalPool<RenderPosition>;
  constexpr int32_t kIds = 3 * ECS::kPageSize;
  World w;
  const auto populate = [&] {
    while (w.ids().issued < kIds) w.new_entity().add(QuitEvent{});  // keeps them alive
  };
  Pool& pool = w.pool<RenderPosition>();
  const auto add = [&](std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) Entity{id, &w}.add(RenderPosition{double(id), 0});
  };
  const auto remove = [&](std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) Entity{id, &w}.remove<RenderPosition>();
  };
  const auto restore = [&](std::initializer_list<int32_t> ids) {
    // As the reader stages it, with room for the highest id's page.
    Pool::Staged staged(static_cast<int32_t>(ids.size()), ids.size() == 0 ? -1 : std::max(ids));
    std::size_t i = 0;
    for (int32_t id : ids) {
      staged.ids()[i++] = id;
      staged.emplace_back() = RenderPosition{double(id), 0};
    }
    pool.restore(64, pool.page_count(), std::move(staged));
  };
  const auto range = [&](int32_t first, int32_t last) {
    for (int32_t id = first; id <= last; ++id) add({id});
  };

  struct Case {
    const char* name;
    std::function<void()> build;
    std::size_t slots;
  };
  const std::vector<Case> cases = {
      {"one low id", [&] { add({0}); }, 64},
      {"a hundred low ids", [&] { range(0, 99); }, 128},
      {"the last id of a page makes it whole", [&] { add({8191}); }, 8192},
      {"the highest page doubles, or grows to fit the id",
       [&] {
         add({0, 64, 200, 1000});
       },
       1024},
      {"a higher page makes the lower one whole",
       [&] {
         add({5, 8192});
       },
       8192 + 64},
      {"an id below the highest page gets a whole page",
       [&] {
         add({8200, 10});
       },
       8192 + 64},
      {"removed ids keep their slots, re-added ones take them again",
       [&] {
         range(0, 99);
         remove({99, 0, 50});
         add({50, 99});
       },
       128},
      {"a new game's world starts its pages anew",
       [&] {
         add({0, 9000});
         w.clear();
         populate();
         range(0, 9);
       },
       64},
      {"a restored pool sizes its highest page to its highest id",
       [&] {
         restore({9000, 8200});
       },
       816},  // slot 808 of the second page, rounded up to 16
      {"a restored pool with low and high ids",
       [&] {
         restore({8200, 3, 16383, 16390});
       },
       2 * 8192 + 64},
      {"a restored pool grows from what it restored",
       [&] {
         restore({9000});
         add({9500, 20});
       },
       8192 + 2048},
      {"restoring an empty pool drops its pages",
       [&] {
         add({0, 9000});
         restore({});
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.clear();
    populate();
    c.build();
    EXPECT_EQ(pool.sparse_slots(), c.slots);

    const auto dense = pool.dense_entities();
    std::vector<int32_t> index(kIds, -1);
    for (std::size_t i = 0; i < dense.size(); ++i) index[dense[i]] = static_cast<int32_t>(i);
    for (int32_t id = -2; id < kIds + 2; ++id) {
      const bool inside = id >= 0 && id < kIds;
      ASSERT_EQ(pool.index_of(id), inside ? index[id] : -1) << id;
    }
    for (int32_t id : dense) EXPECT_EQ(pool.get(Entity{id, &w}).x, id);
    std::vector<std::pair<int32_t, int32_t>> pairs, expected;
    pool.each_sparse([&](int32_t id, int32_t d) { pairs.emplace_back(id, d); });
    for (int32_t id = 0; id < kIds; ++id) {
      if (index[id] >= 0) expected.emplace_back(id, index[id]);
    }
    EXPECT_EQ(pairs, expected);
  }
}

// The iteration protocol while the visit changes the pool: each case lists the pool's
// entities (ids 0.. in dense order) and what the visit of one id does.
struct WalkCase {
  const char* name;
  int initial;  // entities 0 .. initial-1 hold the kind
  std::function<void(World&, int32_t visited)> visit;
  std::vector<int32_t> expected;
};

TEST(NormalPool, IterationUnderMutationVisitsInTheDocumentedOrder) {
  const std::vector<WalkCase> cases = {
      {"no change", 4, [](World&, int32_t) {}, {0, 1, 2, 3}},
      {"visited loses the kind: the moved last is visited next",
       4,
       [](World& w, int32_t id) {
         if (id == 1) Entity{id, &w}.remove<Combat::Wolf>();
       },
       {0, 1, 3, 2}},
      {"every visited entity loses the kind",
       4,
       [](World& w, int32_t id) {
         Entity{id, &w}.remove<Combat::Wolf>();
       },
       {0, 3, 2, 1}},
      {"an entity gaining the kind is not visited",
       3,
       [](World& w, int32_t id) {
         if (id == 0) Entity{10, &w}.add(Combat::Wolf{});
       },
       {0, 1, 2}},
      {"a newcomer moved into the visited index is visited; the old last is not",
       3,
       [](World& w, int32_t id) {
         if (id == 1) {
           Entity{10, &w}.add(Combat::Wolf{});
           Entity{1, &w}.remove<Combat::Wolf>();
         }
       },
       {0, 1, 10}},
      {"removal at a lower index moves the last into the passed index",
       4,
       [](World& w, int32_t id) {
         if (id == 2) Entity{0, &w}.remove<Combat::Wolf>();
       },
       {0, 1, 2}},
      {"clear inside the walk ends it",
       4,
       [](World& w, int32_t id) {
         if (id == 1) w.clear();
       },
       {0, 1}},
  };
  for (const WalkCase& c : cases) {
    World w;
    for (int i = 0; i < 12; ++i) w.new_entity();
    for (int i = 0; i < 12; ++i) Entity{i, &w}.add(QuitEvent{});  // keeps them alive
    for (int i = 0; i < c.initial; ++i) Entity{i, &w}.add(Combat::Wolf{});
    std::vector<int32_t> visited;
    w.pool<Combat::Wolf>().each([&](Entity e) {
      visited.push_back(e.id);
      EXPECT_EQ(w.pool<Combat::Wolf>().cached_entity(), e.id);
      c.visit(w, e.id);
    });
    EXPECT_EQ(visited, c.expected) << c.name;
  }
}

TEST(NormalPool, KindIndependentWalksSeeTheSameProtocol) {
  World w;
  for (int i = 0; i < 3; ++i) w.new_entity().add(Combat::Wolf{});
  ECS::BasePool& pool = w.pool_for(Combat::Wolf::kKindIndex);
  std::vector<int32_t> seen;
  pool.each_entity([&](Entity e) {
    seen.push_back(e.id);
    if (e.id == 0) pool.remove(e);
  });
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 2, 1}));
  EXPECT_EQ(pool.first_entity()->id, 2);
  EXPECT_FALSE(pool.is_empty());
  EXPECT_EQ(w.counter(0), 0);
}

// The walk that hands the value follows the same protocol under any change the visit makes,
// hands the value stored for the visited entity, and leaves the cache alone. Both walks run
// on twin worlds that the same seeded sequence of changes drives.
TEST(NormalPool, ValueWalkFollowsTheProtocolOfTheEntityWalk) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    std::vector<int32_t> seen[2];
    for (int typed = 0; typed < 2; ++typed) {
      World w;
      for (int i = 0; i < 40; ++i) w.new_entity().add(QuitEvent{});  // keeps them alive
      for (int i = 0; i < 20; ++i) Entity{i, &w}.add(RenderPosition{double(i), 0});
      auto& pool = w.pool<RenderPosition>();
      std::mt19937 rng(seed);
      const auto change = [&](Entity e) {
        seen[typed].push_back(e.id);
        const int32_t other = static_cast<int32_t>(rng() % 40);
        switch (rng() % 6) {
          case 0:
            e.remove<RenderPosition>();
            break;
          case 1:
            Entity{other, &w}.remove_if_present<RenderPosition>();
            break;
          case 2:
            if (!Entity{other, &w}.has<RenderPosition>()) {
              Entity{other, &w}.add(RenderPosition{double(other), 0});
            }
            break;
          case 3:
            if (rng() % 20 == 0) w.clear();
            break;
          default:
            break;
        }
      };
      if (typed == 0) {
        pool.each([&](Entity e) { change(e); });
      } else {
        // Only the visits' own adds and removals touch the cache.
        pool.first_entity();
        int32_t cached = pool.cached_entity();
        pool.each([&](Entity e, RenderPosition& p) {
          EXPECT_EQ(&p, e.get_ptr<RenderPosition>());
          EXPECT_EQ(p.x, e.id);
          EXPECT_EQ(pool.cached_entity(), cached);
          change(e);
          cached = pool.cached_entity();
        });
      }
    }
    EXPECT_EQ(seen[1], seen[0]) << "seed " << seed;
  }
}

// Whatever path changed the pool last, every look-up answers from the dense arrays: the
// cache never points at an entity that moved or left, an id in a page that never held the
// kind reads as absent like one past the pages, and `get` of an absent one fails as always.
// A seeded sequence of the pool's changes, drawn from the table below, runs over ids on
// both sides of a page boundary and higher up in the second page.
TEST(NormalPool, EveryLookUpAgreesWithTheDenseArraysWhateverChangedThePool) {
  using Pool = ECS::NormalPool<RenderPosition>;
  std::vector<int32_t> ids;
  for (int32_t id = 0; id < 8; ++id) ids.push_back(id);
  for (int32_t id = 8188; id < 8196; ++id) ids.push_back(id);
  for (int32_t id : {8300, 9000}) ids.push_back(id);  // the highest page grows for them
  const int32_t last_id = ids.back();
  // Held ids, ids of pages that never held the kind, ids past the pages, negative ids.
  std::vector<int32_t> probes = ids;
  for (int32_t id : {100, 16383, 16384, 24576, 1 << 20, INT32_MAX, -1, -8192, INT32_MIN}) {
    probes.push_back(id);
  }

  World w;
  Pool& pool = w.pool<RenderPosition>();
  const auto populate = [&] {
    while (w.ids().issued <= last_id) w.new_entity().add(QuitEvent{});  // keeps them alive
  };
  populate();
  std::mt19937 rng(7);
  const auto pick = [&] { return Entity{ids[rng() % ids.size()], &w}; };
  const auto held = [&](Entity e) { return pool.has(e); };

  struct Change {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Change> changes = {
      {"add",
       [&] {
         if (Entity e = pick(); !held(e)) e.add(RenderPosition{double(e.id), 0});
       }},
      {"set",
       [&] {
         Entity e = pick();
         e.set(RenderPosition{double(e.id), 1});
       }},
      {"remove",
       [&] {
         if (Entity e = pick(); held(e)) e.remove<RenderPosition>();
       }},
      {"remove if present", [&] { pick().remove_if_present<RenderPosition>(); }},
      {"destroy",
       [&] {
         pick().destroy();
         w.new_entity().add(QuitEvent{});  // the freed id comes back first
       }},
      {"first entity", [&] { pool.first_entity(); }},
      {"walk", [&] { pool.each([&](Entity e) { EXPECT_EQ(pool.get(e).x, e.id); }); }},
      {"restore reversed",
       [&] {
         const auto dense = pool.dense_entities();
         // As the reader stages it, with room for the highest id's page.
         Pool::Staged staged(pool.count(), dense.empty() ? -1 : std::ranges::max(dense));
         for (int32_t i = 0; i < pool.count(); ++i) {
           const int32_t id = dense[static_cast<std::size_t>(pool.count() - 1 - i)];
           staged.ids()[static_cast<std::size_t>(i)] = id;
           staged.emplace_back() = pool.get(Entity{id, &w});
         }
         pool.restore(pool.capacity(), pool.page_count(), std::move(staged));
       }},
      {"clear",
       [&] {
         w.clear();
         populate();
       }},
  };

  for (int step = 0; step < 400; ++step) {
    // Clearing (the last change) empties everything: drawn rarely, so the pool fills up.
    const std::size_t drawn = rng() % 8 == 0 ? changes.size() : changes.size() - 1;
    const Change& change = changes[rng() % drawn];
    SCOPED_TRACE(std::string("step ") + std::to_string(step) + ", " + change.name);
    change.run();

    const auto dense = pool.dense_entities();
    if (pool.cached_entity() >= 0) {
      ASSERT_LT(pool.cached_index(), pool.count());
      EXPECT_EQ(dense[static_cast<std::size_t>(pool.cached_index())], pool.cached_entity());
    }
    for (int32_t id : probes) {
      const auto at = std::find(dense.begin(), dense.end(), id);
      const int32_t want = at == dense.end() ? -1 : static_cast<int32_t>(at - dense.begin());
      const Entity e{id, &w};
      EXPECT_EQ(pool.index_of(id), want) << id;
      if (want >= 0) {
        EXPECT_EQ(&pool.get(e), &pool.dense_values()[static_cast<std::size_t>(want)]) << id;
      } else {
        EXPECT_EQ(error_of([&] { pool.get(e); }),
                  "RenderPosition not present on entity " + e.to_string());
      }
    }
  }
}

}  // namespace

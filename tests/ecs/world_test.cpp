/*
 * Tests the World's bookkeeping: handing out and reusing ids, the counter per id, the component
 * pools and their pages, and clearing or restoring all of it. An id passes from fresh to live to
 * the free list and back, and its counter tells the states apart: 0 when not in use, otherwise 1
 * plus the number of normal components. Several tests therefore compare the counter, the free list
 * and the next id handed out.
 */
#include "ecs/world.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/errors.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::Entity;
using ECS::World;

using test::error_of;

// The longest page list among all pools; together with every_pool_has_pages it shows that no pool
// runs ahead of the rest.
std::size_t max_page_count(const World& w) {
  std::size_t n = 0;
  for (int32_t k = 0; k < ECS::kKindCount; ++k) n = std::max(n, w.pool_for(k).page_count());
  return n;
}

bool every_pool_has_pages(const World& w, std::size_t pages) {
  for (int32_t k = 0; k < ECS::kKindCount; ++k) {
    if (w.pool_for(k).page_count() != pages) return false;
  }
  return true;
}

TEST(World, NewWorldHandsOutIdsInOrderAndGrowsByDoubling) {
  World w;
  EXPECT_EQ(w.ids().capacity, 1024);
  EXPECT_EQ(w.counters().size(), 1024u);
  EXPECT_TRUE(every_pool_has_pages(w, 1));
  for (int32_t i = 0; i < 1024; ++i) ASSERT_EQ(w.new_entity().id, i);
  EXPECT_EQ(w.ids().capacity, 1024);

  EXPECT_EQ(w.new_entity().id, 1024);  // the 1,025th
  EXPECT_EQ(w.ids().capacity, 2048);
  EXPECT_EQ(w.counters().size(), 2048u);
  // The first counter lies in the old half and must survive the growth; the second belongs to an
  // id that has room but was not handed out yet.
  EXPECT_EQ(w.counter(1023), 1);
  EXPECT_EQ(w.counter(1025), 0);

  struct Step {
    int32_t capacity;
    std::size_t pages;
  };
  // Up to 4096 ids one page is enough; each doubling after that adds a single page, so 16384 ids
  // give 3 pages, not 4.
  for (const Step s : {Step{4096, 1}, Step{8192, 2}, Step{16384, 3}}) {
    while (w.ids().capacity < s.capacity) w.new_entity();
    EXPECT_EQ(w.ids().capacity, s.capacity);
    EXPECT_TRUE(every_pool_has_pages(w, s.pages)) << s.capacity;
  }
}

TEST(World, FreedIdsAreReusedLastInFirstOut) {
  World w;
  std::vector<Entity> e;
  for (int i = 0; i < 12; ++i) e.push_back(w.new_entity());
  e[5].destroy();
  e[9].destroy();
  EXPECT_EQ(w.live_count(), 10);
  // 9 was freed last and comes back first, then 5. With the free list empty, the next id is 12,
  // the first not yet issued.
  EXPECT_EQ(w.new_entity().id, 9);
  EXPECT_EQ(w.new_entity().id, 5);
  EXPECT_EQ(w.new_entity().id, 12);
}

TEST(World, AnEntityDiesWithItsLastComponent) {
  World w;
  Entity a = w.new_entity();
  w.new_entity();
  a.add(Combat::Wolf{});
  EXPECT_EQ(w.counter(a.id), 2);
  a.remove<Combat::Wolf>();
  EXPECT_EQ(w.counter(a.id), 0);
  EXPECT_EQ(w.ids().free_ids, std::vector<int32_t>{a.id});
  // The handle still names id 0, but a counter of 0 makes add refuse it.
  EXPECT_EQ(error_of([&] { a.add(Combat::Wolf{}); }), "adding component to deleted entity: 0");
  // A handle is just id and world, so the old `a` now refers to this new entity.
  EXPECT_EQ(w.new_entity().id, a.id);
}

TEST(World, AnEntityWithoutComponentsStaysAliveUntilDestroyed) {
  World w;
  w.set(CameraPosition{});
  Entity e = w.new_entity();
  EXPECT_EQ(w.counter(e.id), 1);
  EXPECT_EQ(e.to_string(), "Entity{0}[]");
  e.destroy();
  EXPECT_EQ(w.counter(e.id), 0);
  EXPECT_EQ(w.ids().free_ids, std::vector<int32_t>{0});
  EXPECT_TRUE(w.has<CameraPosition>());  // destroy leaves singletons alone
}

TEST(World, DestroyRemovesEveryComponentAndFreesTheIdOnce) {
  World w;
  Entity a = w.new_entity();
  Entity b = w.new_entity();
  a.add(RenderPosition{1, 2}).add(Combat::Wolf{}).add(QuitEvent{});
  b.add(RenderPosition{3, 4});
  a.destroy();
  EXPECT_FALSE(a.has<RenderPosition>());
  EXPECT_FALSE(a.has<Combat::Wolf>());
  EXPECT_EQ(w.pool<RenderPosition>().count(), 1);
  // Taking a's position out of the pool must not disturb b's value in it.
  EXPECT_EQ(b.get<RenderPosition>().x, 3);
  // A second destroy of the free slot changes nothing: the id stands once on the free list.
  a.destroy();
  EXPECT_EQ(w.ids().free_ids, std::vector<int32_t>{a.id});
  EXPECT_EQ(w.new_entity().id, a.id);
  EXPECT_EQ(w.new_entity().id, 2);
}

TEST(World, EntityTextListsNormalKindsInIndexOrder) {
  World w;
  for (int i = 0; i < 3; ++i) w.new_entity();
  Entity e = w.new_entity();
  // Added in reverse of their index order; the text still puts RenderSprite, index 0, first.
  e.add(RenderPosition{}).add(RenderSprite{});
  w.set(CameraPosition{});
  e.add(GameWon{});  // a singleton never appears
  EXPECT_EQ(e.to_string(), "Entity{3}[RenderSprite,RenderPosition,]");
}

TEST(World, ClearEmptiesTheWorldButKeepsCapacitiesAndRemovers) {
  World w;
  // Without the mark, both adds of NewGame below would throw.
  w.pool<NewGame>().mark_remover();
  std::vector<Entity> e;
  // 3000 entities push the capacity from 1024 through 2048 to 4096, the size clear has to keep.
  for (int i = 0; i < 3000; ++i) e.push_back(w.new_entity());
  for (int i = 0; i < 3000; i += 3) e[i].add(Combat::Wolf{});
  for (int i = 0; i < 3000; i += 7) e[i].destroy();
  e[1].add(NewGame{});
  w.set(CameraPosition{});
  w.set(GameWon{});
  const int32_t wolf_capacity = w.pool<Combat::Wolf>().capacity();

  w.clear();
  EXPECT_EQ(w.ids().issued, 0);
  EXPECT_TRUE(w.ids().free_ids.empty());
  EXPECT_EQ(w.ids().capacity, 4096);
  EXPECT_EQ(w.counter(1), 0);
  for (int32_t k = 0; k < ECS::kKindCount; ++k) EXPECT_EQ(w.pool_for(k).count(), 0) << k;
  EXPECT_FALSE(w.has<CameraPosition>());
  EXPECT_EQ(w.pool<Combat::Wolf>().capacity(), wolf_capacity);
  EXPECT_EQ(w.pool<Combat::Wolf>().cached_entity(), -1);

  Entity a = w.new_entity();
  EXPECT_EQ(a.id, 0);
  EXPECT_EQ(w.new_entity().id, 1);
  // The earlier entity 0 was given a Wolf; the new holder of the id must not inherit it.
  EXPECT_FALSE(a.has<Combat::Wolf>());
  a.add(NewGame{});  // the remover flag survived
  EXPECT_TRUE(a.has<NewGame>());
}

TEST(World, IdsOutsideTheStoreReadAsAbsentAndCannotBeGivenComponents) {
  World w;
  Entity a = w.new_entity();
  a.add(Combat::Wolf{});
  // Negative ids, the first id past the capacity of 1024, and both ends of int32_t: none may be
  // used to look up a counter or a page.
  for (int32_t id : {-1, -8192, 1024, 9000, INT32_MAX, INT32_MIN}) {
    Entity bad{id, &w};
    EXPECT_FALSE(bad.has<Combat::Wolf>()) << id;
    EXPECT_EQ(bad.try_get<Combat::Wolf>(), nullptr);
    EXPECT_EQ(w.counter(id), 0);
    EXPECT_EQ(error_of([&] { bad.add(Combat::Wolf{}); }),
              "adding component to deleted entity: " + std::to_string(id));
    bad.destroy();  // nothing to destroy
  }
  // A bad id on the free list would be handed out by a later new_entity.
  EXPECT_TRUE(w.ids().free_ids.empty());
  EXPECT_EQ(w.pool<Combat::Wolf>().count(), 1);
}

TEST(World, PoolForChecksTheKind) {
  World w;
  // Compares addresses: the lookup by index and the typed lookup must give the same pool object.
  EXPECT_EQ(&w.pool_for(15), &static_cast<ECS::BasePool&>(w.pool<Combat::Unit>()));
  EXPECT_EQ(error_of([&] { w.pool_for(123); }), "unknown component kind: 123");
  EXPECT_EQ(error_of([&] { w.pool_for(-1); }), "unknown component kind: -1");
}

TEST(World, EntityHandlesCompareAndHashByIdAndWorld) {
  World w1;
  World w2;
  Entity a{3, &w1};
  EXPECT_EQ(a, (Entity{3, &w1}));
  EXPECT_NE(a, (Entity{3, &w2}));
  EXPECT_NE(a, (Entity{4, &w1}));
  EXPECT_EQ(std::hash<Entity>{}(a), std::hash<Entity>{}(Entity{3, &w1}));
}

TEST(World, RestoreStorePutsBackIdsAndCountersAndLengthensPageLists) {
  World w;
  ECS::EntityIdStore ids;
  ids.capacity = 16384;
  ids.issued = 3;
  // Three ids were issued: 0 and 2 are live, as their counters say, and 1 is free. There is one
  // counter for each id of the capacity.
  ids.free_ids = {1};
  std::vector<int16_t> counters(16384, 0);
  counters[0] = 1;
  counters[2] = 1;
  w.restore_store(ids, counters);
  EXPECT_EQ(w.ids(), ids);
  EXPECT_EQ(w.counters(), counters);
  EXPECT_TRUE(every_pool_has_pages(w, 3));
  EXPECT_EQ(max_page_count(w), 3u);
  // The free id goes out first, then issued gives the next fresh one, 3.
  EXPECT_EQ(w.new_entity().id, 1);
  EXPECT_EQ(w.new_entity().id, 3);
}

}  // namespace

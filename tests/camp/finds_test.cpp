// The finds against the scripted generator: the exact draws, the texts, the store's order,
// the research gates and a place without candidates; and the research that stored items
// unlock.

#include "camp/finds.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/camp/catalogue_fixture.hpp"
#include "tests/support/error_text.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

using test::rand_float_outputs;
using test::ScriptedRandom;

class FindsTest : public test::CatalogueTest {
 protected:
  // The store as (kind, count) pairs, in its order.
  std::vector<std::pair<ItemKey, int32_t>> store_entries() const {
    std::vector<std::pair<ItemKey, int32_t>> out;
    for (const auto& [e, count] : stored()) {
      for (const auto& [key, kind] : *w.get<LootTable>().items) {
        if (kind == e) out.emplace_back(key, count);
      }
    }
    return out;
  }
};

// At the start the hunt's candidates are raw meat, sinew and bone (skin waits for `boots`),
// weighed 1, 1/2, 1/2: a draw r picks raw meat up to 1/2, sinew up to 3/4, bone above.
// A draw of 1 leaves exactly bone's weight, which selects it.
TEST_F(FindsTest, HuntFindsDrawOneFloatEachAndCountInTheOrderFirstDrawn) {
  stored().add(item(ItemKey::sinew), 5);
  ScriptedRandom script(rand_float_outputs({1.0, 0.0, 0.6, 1.0}));
  test::DrawCounter draws;
  EXPECT_EQ(roll_hunt_finds(w, 4), "кость - 2, сырое мясо - 1, жила - 1");
  EXPECT_EQ(draws.draws(), 8u);
  EXPECT_EQ(script.remaining(), 0u);
  // The store keeps its own order and adds new kinds at its end.
  EXPECT_EQ(store_entries(), (std::vector<std::pair<ItemKey, int32_t>>{
                                 {ItemKey::sinew, 6}, {ItemKey::bone, 2}, {ItemKey::raw_meat, 1}}));
}

TEST_F(FindsTest, NoFindsDrawNothingAndChangeNothing) {
  for (int32_t n : {0, -1, INT32_MIN}) {
    ScriptedRandom script({});
    test::DrawCounter draws;
    EXPECT_EQ(roll_hunt_finds(w, n), "ничего") << n;
    EXPECT_EQ(draws.draws(), 0u) << n;
    EXPECT_TRUE(stored().empty()) << n;
  }
}

// Until one of `flint`, `copper`, `iron`, `spirits3` is complete the mountains hold nothing
// to find: a search there draws nothing, whatever the number of searchers.
TEST_F(FindsTest, APlaceWithoutCandidatesFindsNothingAndDrawsNothing) {
  ScriptedRandom script({});
  test::DrawCounter draws;
  EXPECT_EQ(roll_finds(w, MountainItem::kKindIndex, 50, 1), "ничего");
  EXPECT_EQ(draws.draws(), 0u);
  EXPECT_TRUE(stored().empty());
}

// A draw of 0 picks the first candidate in pool order, which shows who the candidates are.
TEST_F(FindsTest, ResearchGatesTheCandidates) {
  struct Case {
    int32_t place;
    int32_t min_rarity;
    std::vector<ResearchKey> complete;
    std::string first_find;  // with a draw of 0; "ничего" when there is no candidate
  };
  const Case cases[] = {
      {ForestItem::kKindIndex, 1, {}, "зародыш огня - 1"},
      {ForestItem::kKindIndex, 1, {ResearchKey::flint}, "палка - 1"},  // the germ is gone
      {MountainItem::kKindIndex, 1, {}, "ничего"},
      {MountainItem::kKindIndex, 1, {ResearchKey::spirits3}, "самоцвет - 1"},
      {MountainItem::kKindIndex,
       1,
       {ResearchKey::spirits3, ResearchKey::copper},
       "медный самородок - 1"},
      {FindableInSeek::kKindIndex, 3, {}, "зародыш огня - 1"},
      {FindableInSeek::kKindIndex, 3, {ResearchKey::flint}, "ничего"},
      {FindableInSeek::kKindIndex,
       3,
       {ResearchKey::flint, ResearchKey::healing},
       "целебные травы - 1"},
      {FindableInSeek::kKindIndex, 5, {ResearchKey::cook}, "ничего"},  // spice is rarity 3
      {FindableInSeek::kKindIndex, 5, {ResearchKey::deadly_poison}, "ядовитая лягушка - 1"},
      {FindableInHunt::kKindIndex, 1, {ResearchKey::boots}, "сырое мясо - 1"},
      {FindableInHunt::kKindIndex, 4, {ResearchKey::boots}, "шкура - 1"},
      {FindableInUFO::kKindIndex, 1, {}, "кусок пластали - 1"},
      {FindableInUFO::kKindIndex, 5, {}, "бочка жидкого огня - 1"},
  };
  for (const Case& c : cases) {
    new_game();
    for (ResearchKey r : c.complete) complete(r);
    const bool any = c.first_find != "ничего";
    EXPECT_EQ(place_has_finds(w, c.place, c.min_rarity), any) << c.first_find;
    ScriptedRandom script(any ? rand_float_outputs({0.0}) : std::vector<uint32_t>{});
    EXPECT_EQ(roll_finds(w, c.place, 1, c.min_rarity), c.first_find);
    EXPECT_EQ(script.remaining(), 0u) << c.first_find;
  }
}

// The rarest search draws among the kinds of rarity 5 alone: with `iron` and `deadly_poison`
// done, meteoric iron and the frog weigh 1/5 each, and a draw of 1 reaches the frog.
TEST_F(FindsTest, TheRarestSearchWeighsOnlyTheRarestKinds) {
  complete(ResearchKey::iron);
  complete(ResearchKey::deadly_poison);
  complete(ResearchKey::cook);
  ScriptedRandom script(rand_float_outputs({1.0, 0.0}));
  EXPECT_EQ(roll_finds(w, place_component(0), 2, 5),
            "ядовитая лягушка - 1, кусок железного метеорита - 1");
}

TEST_F(FindsTest, RawMeatIsAboutHalfOfTheHuntAtTheStart) {
  test::seed_random(42, 54);
  test::DrawCounter draws;
  roll_hunt_finds(w, 1000);
  EXPECT_EQ(draws.draws(), 2000u);
  const int32_t meat = stored().get(item(ItemKey::raw_meat));
  EXPECT_GT(meat, 450);
  EXPECT_LT(meat, 550);
  EXPECT_EQ(meat + stored().get(item(ItemKey::sinew)) + stored().get(item(ItemKey::bone)), 1000);
}

TEST_F(FindsTest, WithoutAStoreARollFailsBeforeItDraws) {
  w.remove<LootStored>();
  ScriptedRandom script({});
  EXPECT_EQ(test::error_of([&] { roll_hunt_finds(w, 3); }), "LootStored was not created");
}

TEST(WeightedPick, WalksTheWeightsInOrder) {
  ECS::World w;
  const std::vector<ECS::Entity> list = {w.new_entity(), w.new_entity(), w.new_entity()};
  struct Case {
    std::vector<double> weights;
    double draw;
    int32_t picked;
  };
  // Draws of 0 and 1 are exact, so they show a weight equal to what is left of x.
  const Case cases[] = {
      {{1.0, 1.0, 2.0}, 0.0, 0},
      {{1.0, 1.0, 2.0}, 0.2, 0},  // x = 0.8
      {{1.0, 1.0, 2.0}, 0.3, 1},  // x = 1.2: 0.2 is left for the second
      {{1.0, 1.0, 2.0}, 0.6, 2},
      {{1.0, 1.0, 2.0}, 1.0, 2},  // x = 4: 2 is left for the last
      {{1.0, 0.0, 0.0}, 1.0, 0},  // x = 1 equals the first weight
      {{1.0, 1.0, 0.0}, 1.0, 1},
      {{0.0, 1.0, 0.0}, 0.0, 0},  // a weight of 0 is picked by a draw of 0
      // 0.1 + 0.2 rounds above 0.3, and the walk falls off its end: the first is taken.
      {{0.1, 0.2, 0.0}, 1.0, 0},
  };
  for (const Case& c : cases) {
    ScriptedRandom script(rand_float_outputs({c.draw}));
    test::DrawCounter draws;
    EXPECT_EQ(weighted_pick(list, c.weights), list[c.picked]) << c.draw;
    EXPECT_EQ(draws.draws(), 2u);
  }
}

TEST(WeightedPick, AnEmptyListPicksNothingAndDrawsNothing) {
  ScriptedRandom script({});
  test::DrawCounter draws;
  EXPECT_EQ(weighted_pick({}, {}), std::nullopt);
  EXPECT_EQ(draws.draws(), 0u);
}

TEST_F(FindsTest, FindsTextNamesEachKindWithItsCount) {
  EXPECT_EQ(finds_text({}), "ничего");
  EXPECT_EQ(finds_text({{item(ItemKey::raw_meat), 1}, {item(ItemKey::bone), 2}}),
            "сырое мясо - 1, кость - 2");
  // The names are the catalogue's own, trailing blanks included.
  EXPECT_EQ(finds_text({{item(ItemKey::copper_head), 12}}), "медный наконечник  - 12");
}

TEST(PlaceComponent, IndexesTheSearchPlaceTable) {
  EXPECT_EQ(place_component(0), FindableInSeek::kKindIndex);
  EXPECT_EQ(place_component(1), FindableInHunt::kKindIndex);
  EXPECT_EQ(place_component(2), FindableInUFO::kKindIndex);
  EXPECT_EQ(place_component(3), ForestItem::kKindIndex);
  EXPECT_EQ(place_component(4), MountainItem::kKindIndex);
  EXPECT_EQ(test::error_of([] { place_component(5); }), "Index out of bounds");
}

// The system's own filter kind goes as it walks: each stored kind is visited once, the ones
// moved into an emptied place included.
class UnlockByItemTest : public test::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    unlock_tree.add<UnlockResearchByItem>();
    unlock_tree.init();
  }
  bool locked(ResearchKey r) const { return research(r).has<ResearchLocked>(); }
  bool unlocks(ItemKey i) const { return item(i).has<UnlocksResearch>(); }

  ECS::Systems unlock_tree{w};
};

TEST_F(UnlockByItemTest, TheFirstStoredUnitUnlocksOnceAndTheKindLosesItsMark) {
  unlock_tree.execute();
  EXPECT_EQ(w.pool<UnlocksResearch>().count(), 15);  // nothing stored, nothing unlocked

  // The first, a middle and the last kind of the pool, and one counted at 0.
  stored().add(item(ItemKey::flint), 1);
  stored().add(item(ItemKey::plastal_chunk), 4);
  stored().add(item(ItemKey::loaded_rocket), 1);
  stored().add(item(ItemKey::copper), 0);
  unlock_tree.execute();

  EXPECT_FALSE(locked(ResearchKey::flint_weapon));
  EXPECT_FALSE(locked(ResearchKey::plastal));
  EXPECT_FALSE(locked(ResearchKey::rocket));
  EXPECT_TRUE(locked(ResearchKey::copper_weapon));
  EXPECT_FALSE(unlocks(ItemKey::flint));
  EXPECT_FALSE(unlocks(ItemKey::plastal_chunk));
  EXPECT_FALSE(unlocks(ItemKey::loaded_rocket));
  EXPECT_TRUE(unlocks(ItemKey::copper));
  EXPECT_TRUE(unlocks(ItemKey::plastal_slice));  // names `plastal` too, but none is stored
  EXPECT_EQ(w.pool<UnlocksResearch>().count(), 12);

  // A kind whose research is open already still loses its mark once stored; and a kind
  // that has acted opens nothing any more, even if its research were locked again.
  research(ResearchKey::flint_weapon).add(ResearchLocked{});
  stored().add(item(ItemKey::plastal_slice), 1);
  stored().add(item(ItemKey::flint), 1);
  unlock_tree.execute();
  EXPECT_FALSE(unlocks(ItemKey::plastal_slice));
  EXPECT_FALSE(locked(ResearchKey::plastal));
  EXPECT_TRUE(locked(ResearchKey::flint_weapon));
}

TEST_F(UnlockByItemTest, WithoutAStoreTheSystemFails) {
  w.remove<LootStored>();
  EXPECT_EQ(test::error_of([&] { unlock_tree.execute(); }), "LootStored was not created");
}

}  // namespace

// Random battles played through the game's own trees by a random but legal player: whatever
// the battle and the input, a battle never fails, never corrupts the entity store or drives
// a count below zero, and ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "engine/keys.hpp"
#include "tests/support/screen_harness.hpp"
#include "tests/support/scripted_random.hpp"

namespace {

constexpr int32_t kBattles = 500;
// Far beyond any battle of the test, which take tens of frames: every turn the attackers
// close in, and the random player walks toward the exits more often than away from them.
constexpr int32_t kMaxFrames = 2000;

using Rng = std::mt19937;

int32_t pick(Rng& rng, int32_t lo, int32_t hi) {
  return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
}

// The store's bookkeeping holds: free ids are distinct and hold nothing, and every other id
// below the issued mark is counted by exactly the pools that hold it.
void expect_store_sound(ECS::World& w, const std::string& where) {
  const ECS::EntityIdStore& ids = w.ids();
  const std::set<int32_t> free(ids.free_ids.begin(), ids.free_ids.end());
  ASSERT_EQ(free.size(), ids.free_ids.size()) << where << ": an id is free twice";
  std::vector<int32_t> held(static_cast<std::size_t>(ids.issued), 0);
  for (int32_t kind = 0; kind < ECS::kKindCount; ++kind) {
    ECS::BasePool& pool = w.pool_for(kind);
    if (pool.is_singleton()) continue;
    std::set<int32_t> in_pool;
    pool.each_entity([&](ECS::Entity e) {
      ASSERT_TRUE(in_pool.insert(e.id).second) << where << ": twice in " << pool.kind_name();
      ASSERT_LT(e.id, ids.issued) << where;
      ++held[static_cast<std::size_t>(e.id)];
    });
  }
  for (int32_t id = 0; id < ids.issued; ++id) {
    const int32_t expected = free.contains(id) ? 0 : held[static_cast<std::size_t>(id)] + 1;
    ASSERT_EQ(w.counter(id), expected) << where << ": entity " << id;
  }
}

void expect_counts_sound(const ECS::World& w, const std::string& where) {
  for (const auto& [item, n] : *w.get<LootStored>().stored) EXPECT_GE(n, 0) << where;
  for (const auto& [item, n] : *w.get<Combat::RaidSavings>().items) EXPECT_GE(n, 0) << where;
  for (int32_t n : w.get<Combat::CombatResults>().tally->slots()) EXPECT_GE(n, 0) << where;
  for (int32_t n : w.get<Management::Statistics>().values->slots()) EXPECT_GE(n, 0) << where;
  for (const Combat::Equip& e : w.pool<Combat::Equip>().dense_values()) {
    for (const ECS::ItemStack& s : *e.items) EXPECT_GE(s.count, 1) << where;
  }
  for (const Combat::Warrior& f : w.pool<Combat::Warrior>().dense_values()) {
    EXPECT_GE(f.loot_carried, 0) << where;
  }
  for (const Combat::Enemy& e : w.pool<Combat::Enemy>().dense_values()) {
    EXPECT_GE(e.health, 1) << where;
  }
}

// One of the items.
ECS::Entity any(const std::vector<ECS::Entity>& items, Rng& rng) {
  return items[static_cast<std::size_t>(pick(rng, 0, static_cast<int32_t>(items.size()) - 1))];
}

// The battle of this seed: a party from the equipment screen, or the camp for a raid, and
// research that the rules look at.
Combat::InitiateScenario prepare(ECS::World& w, Rng& rng) {
  const std::vector<ECS::Entity> items = w.pool<Wearable>().entities();  // what can be worn
  const ECS::KeyMap<ResearchKey>& research = *w.get<ResearchTable>().entries;
  for (ResearchKey key : {ResearchKey::economy, ResearchKey::cave}) {
    if (pick(rng, 0, 1) == 1) research.at(key).set(ResearchComplete{});
  }
  const int32_t kind = pick(rng, 0, 2);
  if (kind == 2) {
    const std::vector<int32_t> people = {pick(rng, 0, 6), pick(rng, 0, 6), pick(rng, 0, 4)};
    w.set(Management::Population{.total = ECS::Shared(people),
                                 .free = ECS::Shared(std::vector<int32_t>{0, 0, 0})});
    ECS::CountMap& store = *w.get<LootStored>().stored;
    for (int32_t i = pick(rng, 0, 6); i > 0; --i) {
      const ECS::Entity item = any(items, rng);
      store.add(item, pick(rng, 1, 3));
    }
    return {.scenario = Combat::kRaidBattle, .hunters = 0, .level = 1};
  }
  const int32_t party = pick(rng, 1, 8);
  for (int32_t i = 0; i < party; ++i) {
    std::vector<ECS::ItemStack> carried;
    for (int32_t n = pick(rng, 0, 3); n > 0; --n) {
      const ECS::Entity item = any(items, rng);
      carried.push_back({item, pick(rng, 1, 3)});
    }
    const ECS::Entity e = w.new_entity().add(Combat::Equip{.items = ECS::Shared(carried)});
    if (i % 2 == 0) e.add(Combat::IsWoman{});
  }
  const int32_t level = kind == 0 ? pick(rng, 1, 3) : (pick(rng, 0, 1) == 0 ? 1 : 3);
  return {.scenario = kind, .hunters = party, .level = level};
}

// One frame of random input: the battle keys, a click on a cell of the map as the last
// frame placed it, or on the end-turn button (a turn whose last action an automatic fighter
// spent by standing still waits for it). Nothing that leaves the battle (new game, quit).
void random_input(test::ScreenHarness& h, Rng& rng) {
  const int32_t roll = pick(rng, 0, 99);
  const ECS::World& w = h.world();
  const Combat::MapCoords* at = w.try_get<Combat::MapCoords>();
  if (roll < 25) {
    h.press_key(Engine::kKeyLeft);  // toward the exits of most battles
  } else if (roll < 35) {
    h.press_key(Engine::kKeyUp);
  } else if (roll < 45) {
    h.press_key(Engine::kKeyDown);
  } else if (roll < 50) {
    h.press_key(Engine::kKeyRight);
  } else if (roll < 65) {
    h.press_key(Engine::kKeyF);
  } else if (roll < 80) {
    h.press_key(Engine::kKeySpace);
  } else if (roll < 95 && at && at->cell_size > 0) {
    const Combat::MapData& map = w.get<Combat::MapData>();
    h.click(at->left + (pick(rng, 0, map.width - 1) + 0.5) * at->cell_size,
            at->top + (pick(rng, 0, map.height - 1) + 0.5) * at->cell_size);
  } else if (h.has_text("Пропуск хода")) {
    h.click_text("Пропуск хода");
  } else {
    h.frame();
  }
}

TEST(BattleProperty, RandomBattlesPlayedAtRandomEndSoundly) {
  for (int32_t seed = 0; seed < kBattles; ++seed) {
    SCOPED_TRACE("battle " + std::to_string(seed));
    test::ScreenHarness h;
    h.new_game();  // the catalogues
    test::seed_random(static_cast<uint64_t>(seed), 0x5eed);
    Rng rng(static_cast<uint32_t>(seed));
    ECS::World& w = h.world();
    w.new_entity().add(prepare(w, rng));
    h.frame();  // the camp tree starts the battle
    ASSERT_TRUE(w.has<Combat::InCombat>());

    int32_t frames = 0;
    while (w.has<Combat::InCombat>() && frames < kMaxFrames) {
      ++frames;
      random_input(h, rng);
      const std::string where = "frame " + std::to_string(frames);
      expect_store_sound(w, where);
      expect_counts_sound(w, where);
      if (HasFailure()) return;
    }
    EXPECT_FALSE(w.has<Combat::InCombat>()) << "still fighting after " << frames << " frames";
    if (HasFailure()) return;
  }
}

}  // namespace

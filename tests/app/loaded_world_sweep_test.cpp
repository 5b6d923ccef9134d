// Saves changed one decoded field at a time, as a tester edits a save: every field of every
// record of real saves (a new game, years on, the equipment screen, a battle's first frame, a
// battle under way, a raid) set to a boundary value in turn, every singleton taken away or
// added and every record kind taken from its first holder. A changed save that the load
// accepts must then play: a few frames, a battle's end, a year. A world that loads and then
// fails would fail at every start, so the load must refuse it instead.
//
// Seeded and deterministic: the same saves and the same changes every run. A failure is
// confirmed in a harness of its own before it counts, so that nothing a change left behind
// in the tree's state is blamed on the next change.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "camp/expedition.hpp"
#include "ecs/registry.hpp"
#include "ecs/world.hpp"
#include "save/world_file.hpp"
#include "shell/random.hpp"
#include "tests/support/camp_windows.hpp"
#include "tests/support/error_text.hpp"
#include "tests/support/screen_harness.hpp"

namespace {

using ECS::World;
using Bytes = std::vector<uint8_t>;

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

// The holders of a kind whose records are all changed when it has no more.
constexpr std::size_t kEveryHolderUpTo = 8;
// A battle that does not end within this many frames after its enemies are gone is left.
constexpr int kBattleEndFrames = 5;

// One change of a save and what it is.
struct Change {
  std::string what;
  std::function<void(World&)> apply;
};

// The boundary values a field is set to, given its value in the save.
std::vector<int32_t> boundaries(int32_t current) {
  std::vector<int32_t> values = {-1, 0, kInt32Max, kInt32Min};
  if (current != kInt32Max && current + 1 != 0 && current + 1 != -1) values.push_back(current + 1);
  return values;
}

template <class F>
struct IsShared : std::false_type {};
template <class C>
struct IsShared<ECS::Shared<C>> : std::true_type {};

// Calls `f(name, field)` for field `name` of the record of kind T held by entity `id` (the
// singleton for a singleton kind), through the record's field list.
template <class T, class F>
void with_field(World& w, int32_t id, const std::string& name, F&& f) {
  T* record = nullptr;
  if constexpr (T::kSingleton) {
    record = w.get_ptr<T>();
  } else {
    record = ECS::Entity{id, &w}.get_ptr<T>();
  }
  T::fields(*record, [&](const char* field, auto& value) {
    if (name == field) f(value);
  });
}

// Some live entity that holds no record of kind T: the target of a reference of the wrong
// kind.
template <class T>
int32_t entity_without(const World& w) {
  for (int32_t id = 0; id < w.ids().issued; ++id) {
    if (w.counter(id) != 0 && !w.pool<T>().has(id)) return id;
  }
  return -1;
}

// The changes of one field of one record of kind T at entity `id`.
template <class T>
void field_changes(World& w, int32_t id, std::vector<Change>& out) {
  T* record = nullptr;
  if constexpr (T::kSingleton) {
    record = w.get_ptr<T>();
  } else {
    record = ECS::Entity{id, &w}.get_ptr<T>();
  }
  const std::string at =
      std::string(T::kKindName) + (T::kSingleton ? "" : "@" + std::to_string(id));
  T::fields(*record, [&](const char* field_name, auto& value) {
    using V = std::remove_cvref_t<decltype(value)>;
    const std::string name = field_name;
    const auto add = [&](const std::string& what, std::function<void(World&)> apply) {
      out.push_back({at + " " + name + what, std::move(apply)});
    };
    if constexpr (std::is_same_v<V, int32_t>) {
      for (int32_t v : boundaries(value)) {
        add(" = " + std::to_string(v), [=](World& x) {
          with_field<T>(x, id, name, [&](auto& f) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(f)>, int32_t>) f = v;
          });
        });
      }
    } else if constexpr (std::is_same_v<V, ECS::Entity>) {
      // A reference to another entity: the record's own holder, or entity 0.
      for (int32_t target : {id, 0}) {
        if (target < 0 || target == value.id) continue;
        add(" -> " + std::to_string(target), [=](World& x) {
          with_field<T>(x, id, name, [&](auto& f) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(f)>, ECS::Entity>) {
              f = ECS::Entity{target, &x};
            }
          });
        });
      }
    } else if constexpr (IsShared<V>::value) {
      using C = std::remove_cvref_t<decltype(*value)>;
      if constexpr (std::is_same_v<C, std::vector<int32_t>>) {
        for (std::size_t i = 0; i < value->size(); ++i) {
          for (int32_t v : boundaries((*value)[i])) {
            add("[" + std::to_string(i) + "] = " + std::to_string(v), [=](World& x) {
              with_field<T>(x, id, name, [&](auto& f) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(f)>, V>) (*f)[i] = v;
              });
            });
          }
        }
      } else if constexpr (requires { value->slots(); }) {
        for (std::size_t i = 0; i < value->slots().size(); ++i) {
          for (int32_t v : boundaries(value->slots()[i])) {
            add("[" + std::to_string(i) + "] = " + std::to_string(v), [=](World& x) {
              with_field<T>(x, id, name, [&](auto& f) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(f)>, V>) {
                  using Slot = std::remove_cvref_t<decltype(*f)>;
                  f->set(static_cast<typename Slot::slot_type>(i), v);
                }
              });
            });
          }
        }
      } else if constexpr (std::is_base_of_v<ECS::ItemCounts, C>) {
        // Every entry: its count, and its item replaced by an entity of another kind.
        std::vector<std::pair<int32_t, int32_t>> entries;
        for (const auto& [item, count] : *value) entries.emplace_back(item.id, count);
        const int32_t stranger = entity_without<LootItem>(w);
        for (const auto& entry : entries) {
          const int32_t item = entry.first;  // named, not bound: lambdas capture it
          const int32_t count = entry.second;
          for (int32_t v : boundaries(count)) {
            add("[" + std::to_string(item) + "] = " + std::to_string(v), [=](World& x) {
              with_field<T>(x, id, name, [&](auto& f) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(f)>, V>) {
                  f->set(ECS::Entity{item, &x}, v);
                }
              });
            });
          }
          if (stranger >= 0 && std::is_same_v<C, ECS::CountMap>) {
            add("[" + std::to_string(item) + "] -> " + std::to_string(stranger), [=](World& x) {
              with_field<T>(x, id, name, [&](auto& f) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(f)>,
                                             ECS::Shared<ECS::CountMap>>) {
                  const int32_t n = f->get(ECS::Entity{item, &x});
                  f->erase(ECS::Entity{item, &x});
                  f->set(ECS::Entity{stranger, &x}, n);
                }
              });
            });
          }
        }
      } else if constexpr (std::is_same_v<C, std::vector<ECS::ItemStack>>) {
        const int32_t stranger = entity_without<LootItem>(w);
        for (std::size_t i = 0; i < value->size(); ++i) {
          for (int32_t v : boundaries((*value)[i].count)) {
            add("[" + std::to_string(i) + "].count = " + std::to_string(v), [=](World& x) {
              with_field<T>(x, id, name, [&](auto& f) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(f)>, V>) {
                  (*f)[i].count = v;
                }
              });
            });
          }
          if (stranger >= 0) {
            add("[" + std::to_string(i) + "].item -> " + std::to_string(stranger), [=](World& x) {
              with_field<T>(x, id, name, [&](auto& f) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(f)>, V>) {
                  (*f)[i].item = ECS::Entity{stranger, &x};
                }
              });
            });
          }
        }
      }
    }
  });
}

// Every change of the sweep for the world of a save.
std::vector<Change> changes_of(World& w) {
  std::vector<Change> out;
  ECS::for_each_kind([&]<class T>() {
    const std::string kind(T::kKindName);
    if constexpr (T::kSingleton) {
      if (w.has<T>()) {
        field_changes<T>(w, -1, out);
        out.push_back({kind + " removed", [](World& x) { x.remove<T>(); }});
      } else if constexpr (std::is_default_constructible_v<T>) {
        out.push_back({kind + " added", [](World& x) { x.set(T{}); }});
      }
    } else {
      const auto ids = w.pool<T>().dense_entities();
      if (ids.empty()) return;
      // Every holder of a kind held a few times, the first, a middle and the last of one
      // held by the catalogue's many entries.
      std::vector<int32_t> holders(ids.begin(), ids.end());
      if (holders.size() > kEveryHolderUpTo) {
        holders = {ids.front(), ids[ids.size() / 2], ids.back()};
      }
      for (int32_t id : holders) field_changes<T>(w, id, out);
      const int32_t first = ids.front();
      out.push_back({kind + "@" + std::to_string(first) + " removed", [=](World& x) {
                       ECS::Entity{first, &x}.remove<T>();
                     }});
    }
  });
  return out;
}

// The play after a load: a few frames; a waiting party set off; a battle's end with its
// enemies gone; then in the camp each work window and a year.
void play(test::ScreenHarness& h) {
  World& w = h.world();
  Random::seed(27, 54);
  h.frames(3);
  if (!w.has<Combat::InCombat>() && w.has<Management::ShowInventory>()) {
    Management::set_off(w);
    h.frames(2);
  }
  if (w.has<Combat::InCombat>()) {
    w.new_entity().add(Combat::EndTurn{});
    h.frames(2);
    w.pool<Combat::Enemy>().each([](ECS::Entity e) { e.destroy(); });
    for (int i = 0; i < kBattleEndFrames && w.has<Combat::InCombat>(); ++i) h.frame();
  }
  if (!w.has<Combat::InCombat>() && !w.has<Management::ShowInventory>()) {
    // Each work window drawn, as the player opens it from the menu.
    for (int32_t window : {Management::kChildrenWindow, Management::kHuntersWindow,
                           Management::kEldersWindow, Management::kMenuWindow}) {
      w.set(Management::CurWindow{.window = window});
      h.frame();
    }
    w.new_entity().add(Management::NextMonth{});
    h.frames(2);
  }
}

// What loading `image` and playing it gives: refused, played, or the failure of the play.
struct Outcome {
  bool loaded = false;
  std::string failure;
};
Outcome failure_after_load(test::ScreenHarness& h, const Bytes& image) {
  try {
    Save::load(h.world(), image);
  } catch (const std::exception&) {
    return {};
  }
  try {
    play(h);
  } catch (const std::exception& e) {
    return {true, e.what()};
  }
  return {true, ""};
}

// The saves of the sweep, each made by playing the real tree.
struct Saves {
  std::map<std::string, Bytes> by_name;

  Saves() {
    test::ScreenHarness h;
    World& w = h.world();
    Random::seed(27, 54);
    h.new_game();
    h.frame();
    by_name["a new game"] = Save::save(w);
    // Some of every item a party may take along, so that the equipment screen has stacks.
    w.pool<Wearable>().each([&](ECS::Entity item) { w.get<LootStored>().stored->add(item, 3); });
    for (int year = 1; year < 6; ++year) {
      h.click_text("Следующий год");
      h.frame();
    }
    by_name["year 6"] = Save::save(w);

    std::string hunt;
    int32_t party = 0;
    w.pool<Combat::ScenarioRecord>().each([&](ECS::Entity e) {
      const auto& r = e.get<Combat::ScenarioRecord>();
      if (hunt.empty() && r.scenario == Combat::kHuntBattle && !r.required_research) {
        hunt = std::string(r.name);
        party = r.min_hunters;
      }
    });
    EXPECT_TRUE(test::send_hunters(h, hunt, party)) << hunt;
    h.frame();
    EXPECT_TRUE(w.has<Management::ShowInventory>());
    // Each fighter takes a unit of an item from the store, as a drag on the screen does.
    const ECS::Entity item = w.pool<Wearable>().entities().front();
    w.pool<Combat::Equip>().each([&](ECS::Entity fighter) {
      fighter.get_ptr<Combat::Equip>()->items->push_back({.item = item, .count = 1});
      w.get<LootStored>().stored->add(item, -1);
    });
    by_name["the equipment screen"] = Save::save(w);
    Management::set_off(w);
    h.frame();
    EXPECT_TRUE(w.has<Combat::InCombat>());
    by_name["a battle's first frame"] = Save::save(w);

    for (int turn = 0; turn < 2; ++turn) {
      w.new_entity().add(Combat::EndTurn{});
      h.frames(2);
    }
    EXPECT_TRUE(w.has<Combat::InCombat>());
    by_name["a battle under way"] = Save::save(w);
    // The hunt won: the camp keeps the last battle's map and tally.
    w.pool<Combat::Enemy>().each([](ECS::Entity e) { e.destroy(); });
    for (int i = 0; i < kBattleEndFrames && w.has<Combat::InCombat>(); ++i) h.frame();
    EXPECT_FALSE(w.has<Combat::InCombat>());
    EXPECT_TRUE(w.has<Combat::MapData>());
    by_name["after a hunt"] = Save::save(w);

    // Every research complete, as the debug mode leaves it, so that the year makes its
    // offerings and the store holds some of every item.
    test::ScreenHarness done;
    done.new_game();
    World& d = done.world();
    d.pool<ResearchArea>().each([](ECS::Entity r) { r.add(ResearchComplete{}); });
    d.pool<LootItem>().each([&](ECS::Entity item) { d.get<LootStored>().stored->add(item, 5); });
    done.frame();
    done.click_text("Следующий год");
    done.frame();
    by_name["all research complete"] = Save::save(d);

    test::ScreenHarness raid;
    Random::seed(28, 54);
    raid.new_game();
    raid.frame();
    for (int year = 1; year < 12; ++year) {
      raid.click_text("Следующий год");
      raid.frame();
    }
    EXPECT_FALSE(raid.world().has<Combat::InCombat>());
    by_name["year 12"] = Save::save(raid.world());
    raid.world().new_entity().add(
        Combat::InitiateScenario{.scenario = Combat::kRaidBattle, .hunters = 0, .level = 1});
    raid.frames(2);
    EXPECT_TRUE(raid.world().has<Combat::InCombat>());
    by_name["a raid"] = Save::save(raid.world());
  }
};

const Saves& saves() {
  static const Saves s;
  return s;
}

class LoadedWorldSweep : public ::testing::TestWithParam<const char*> {};

TEST_P(LoadedWorldSweep, NoChangedSaveLoadsAndThenFails) {
  const Bytes& base = saves().by_name.at(GetParam());
  World source;
  Save::load(source, base);
  std::vector<Change> changes = changes_of(source);

  test::ScreenHarness h;
  const Outcome unchanged = failure_after_load(h, base);
  ASSERT_TRUE(unchanged.loaded);
  ASSERT_EQ(unchanged.failure, "");
  std::vector<std::string> failures;
  int loaded = 0;
  for (const Change& change : changes) {
    World changed;
    Save::load(changed, base);
    change.apply(changed);
    const Bytes image = Save::save(changed);
    const Outcome outcome = failure_after_load(h, image);
    if (outcome.loaded) ++loaded;
    if (outcome.failure.empty()) continue;
    test::ScreenHarness fresh;
    const std::string failure = failure_after_load(fresh, image).failure;
    if (!failure.empty()) failures.push_back(change.what + ": " + failure);
  }
  std::ostringstream list;
  for (const std::string& f : failures) list << "\n  " << f;
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << changes.size()
                                << " changed saves load and then fail:" << list.str();
  RecordProperty("changes", static_cast<int>(changes.size()));
  RecordProperty("loaded", loaded);
}

INSTANTIATE_TEST_SUITE_P(Saves, LoadedWorldSweep,
                         ::testing::Values("a new game", "year 6", "year 12",
                                           "all research complete", "the equipment screen",
                                           "a battle's first frame", "a battle under way",
                                           "after a hunt", "a raid"),
                         [](const auto& info) {
                           std::string name;
                           for (char c : std::string(info.param)) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

// One save of each kind that the load refuses, made from a real save with one field
// changed, and the reason the player reads after "Сейв испорчен: ".
struct Damaged {
  const char* save;
  const char* what;
  std::function<void(World&)> change;
  std::string error;
};

// The first holder of kind T.
template <class T>
ECS::Entity first(World& w) {
  return ECS::Entity{w.pool<T>().dense_entities().front(), &w};
}
template <class T>
std::function<void(World&)> removed() {
  return [](World& w) { w.remove<T>(); };
}
std::function<void(World&)> reserve(Management::ReserveKind slot, int32_t v) {
  return [=](World& w) { w.get<Management::Reserves>().values->set(slot, v); };
}
std::function<void(World&)> statistic(Management::StatisticKind slot, int32_t v) {
  return [=](World& w) { w.get<Management::Statistics>().values->set(slot, v); };
}
std::function<void(World&)> tally(Combat::TallySlot slot, int32_t v) {
  return [=](World& w) { w.get<Combat::CombatResults>().tally->set(slot, v); };
}
template <class T, class F>
std::function<void(World&)> first_record(F&& change) {
  return [=](World& w) { change(*first<T>(w).template get_ptr<T>()); };
}
// An entity that is no item: the first research entry.
int32_t research_id(const World& w) { return w.pool<ResearchArea>().dense_entities().front(); }

TEST(DamagedSaves, EachKindIsRefusedWithItsReason) {
  using Combat::TallySlot;
  using Management::ReserveKind;
  using Management::StatisticKind;
  const Damaged cases[] = {
      // Records the trees need.
      {"a new game", "no population", removed<Management::Population>(),
       "Management::Population is missing"},
      {"a new game", "no reserves", removed<Management::Reserves>(),
       "Management::Reserves is missing"},
      {"a new game", "no log", removed<Log>(), "Log is missing"},
      {"a new game", "no store", removed<LootStored>(), "LootStored is missing"},
      {"a new game", "no camera", removed<CameraPosition>(), "CameraPosition is missing"},
      {"a new game", "no window", removed<Management::CurWindow>(),
       "Management::CurWindow is missing"},
      {"a battle's first frame", "no battle map", removed<Combat::MapData>(),
       "Combat::MapData is missing"},
      {"a battle's first frame", "no tally", removed<Combat::CombatResults>(),
       "Combat::CombatResults is missing"},
      {"a new game", "a battle flag in the camp", [](World& w) { w.set(Combat::InCombat{}); },
       "Combat::MapData is missing"},
      {"a battle under way", "the battle flag taken from a battle", removed<Combat::InCombat>(),
       "entity 231 holds Combat::Unit outside a battle"},
      {"a battle under way", "a fighter off the field",
       [](World& w) { first<Combat::Warrior>(w).remove<Combat::Unit>(); },
       "Combat::Warrior names entity 229, which holds no Combat::Unit"},
      {"year 6", "a research entry without its crew",
       [](World& w) { first<ResearchArea>(w).remove<ResearchWorkers>(); },
       "ResearchArea names entity 2, which holds no ResearchWorkers"},
      // References to the wrong kind.
      {"the equipment screen", "a fighter carries research",
       [](World& w) {
         first<Combat::Equip>(w).get_ptr<Combat::Equip>()->items->push_back(
             {.item = ECS::Entity{research_id(w), &w}, .count = 1});
       },
       "Combat::Equip items names entity 2, which holds no LootItem"},
      {"a raid", "the raid saves research",
       [](World& w) {
         w.get<Combat::RaidSavings>().items->set(ECS::Entity{research_id(w), &w}, 1);
       },
       "Combat::RaidSavings items names entity 2, which holds no LootItem"},
      {"a new game", "a recipe waits for an item",
       [](World& w) {
         first<Recipe>(w).get_ptr<Recipe>()->research->push_back(first<LootItem>(w));
       },
       "Recipe research names entity 51, which holds no ResearchArea"},
      // Battle records out of range.
      {"a battle's first frame", "a unit off the map",
       first_record<Combat::Unit>([](Combat::Unit& u) { u.x = 6; }),
       "Combat::Unit x 6 is out of range"},
      {"a battle's first frame", "a battle of a fourth kind",
       [](World& w) { w.get_ptr<Combat::CombatResults>()->scenario = 3; },
       "Combat::CombatResults scenario 3 is out of range"},
      {"the equipment screen", "a party for a fourth kind of battle",
       [](World& w) { w.get_ptr<Management::ShowInventory>()->scenario = -1; },
       "Management::ShowInventory scenario -1 is out of range"},
      {"a new game", "a battle on offer of a fourth kind",
       first_record<Combat::ScenarioRecord>([](Combat::ScenarioRecord& r) { r.scenario = 7; }),
       "Combat::ScenarioRecord scenario 7 is out of range"},
      {"a battle under way", "a tally below zero", tally(TallySlot::members_lost, -1),
       "Combat::CombatResults members_lost -1 is out of range"},
      {"a raid", "a raid's tally that rolls finds for ever", tally(TallySlot::loot_home, kInt32Max),
       "Combat::CombatResults loot_home 2147483647 is out of range"},
      {"a battle under way", "loot carried near 2^31",
       first_record<Combat::Warrior>([](Combat::Warrior& f) { f.loot_carried = kInt32Max; }),
       "Combat::Warrior loot_carried 2147483647 is out of range"},
      {"a battle under way", "actions near -2^31",
       first_record<Combat::Warrior>([](Combat::Warrior& f) { f.actions_left = kInt32Min; }),
       "Combat::Warrior actions_left -2147483648 is out of range"},
      // Numbers whose arithmetic the game cannot hold.
      {"a new game", "free food at -2^31", reserve(ReserveKind::free_food, kInt32Min),
       "Management::Reserves free_food -2147483648 is out of range"},
      {"a new game", "free food at 2^31-1", reserve(ReserveKind::free_food, kInt32Max),
       "Management::Reserves free_food 2147483647 is out of range"},
      {"year 6", "years near 2^31", statistic(StatisticKind::years, kInt32Max),
       "Management::Statistics years 2147483647 is out of range"},
      {"year 6", "deaths near 2^31", statistic(StatisticKind::died, kInt32Max - 5),
       "Management::Statistics died 2147483642 is out of range"},
      {"a new game", "536,857 free children",
       [](World& w) {
         const auto& p = w.get<Management::Population>();
         (*p.total)[Management::kChildren] = 536857;
         (*p.free)[Management::kChildren] = 536857;
       },
       "Management::Population total sum 536871 is out of range"},
      {"year 6", "research workers near 2^31",
       first_record<ResearchWorkers>([](ResearchWorkers& r) { r.workers = kInt32Max; }),
       "ResearchWorkers workers 2147483647 is out of range"},
      {"year 6", "research progress near 2^31",
       first_record<ResearchProgress>([](ResearchProgress& r) { r.progress = kInt32Max; }),
       "ResearchProgress progress 2147483647 is out of range"},
      {"year 6", "a research speed near 2^31",
       [](World& w) { w.get_ptr<GlobalResearchMultiplier>()->speed = kInt32Max; },
       "GlobalResearchMultiplier speed 2147483647 is out of range"},
      {"year 6", "a stored count near 2^31",
       [](World& w) { w.get<LootStored>().stored->set(first<Wearable>(w), kInt32Max); },
       "LootStored stored 2147483647 is out of range"},
      {"year 6", "a store worth more than the offerings count",
       [](World& w) {
         ECS::Entity item = first<LootItem>(w);
         w.pool<LootItem>().each([&](ECS::Entity e) {
           if (item.has<Unspiritual>()) item = e;
         });
         item.get_ptr<LootItem>()->rarity = 1;
         w.get<LootStored>().stored->clear();
         w.get<LootStored>().stored->set(item, 30000000);
       },
       "LootStored worth at the offerings' rate 3000000000 is out of range"},
      {"the equipment screen", "a drag of 2^31-1 units",
       [](World& w) { first<Wearable>(w).add(Management::DraggedItem{.amount = kInt32Max}); },
       "Management::DraggedItem amount 2147483647 is out of range"},
      {"a new game", "a rarity at 2^31-1",
       first_record<LootItem>([](LootItem& i) { i.rarity = kInt32Max; }),
       "LootItem rarity 2147483647 is out of range"},
      {"a new game", "an offering rate at -2^31",
       first_record<ResearchSacrificeItems>([](ResearchSacrificeItems& r) { r.rate = kInt32Min; }),
       "ResearchSacrificeItems rate -2147483648 is out of range"},
      {"a new game", "people offered at 2^31-1",
       first_record<ResearchSacrificePeople>(
           [](ResearchSacrificePeople& r) { r.rate = kInt32Max; }),
       "ResearchSacrificePeople rate 2147483647 is out of range"},
      {"a new game", "a food value at -2^31",
       first_record<FoodValue>([](FoodValue& f) { f.food = kInt32Min; }),
       "FoodValue food -2147483648 is out of range"},
  };
  for (const Damaged& c : cases) {
    World w;
    Save::load(w, saves().by_name.at(c.save));
    c.change(w);
    World target;
    EXPECT_EQ(test::error_of([&] { Save::load(target, Save::save(w)); }), c.error)
        << c.save << ": " << c.what;
  }
}

}  // namespace

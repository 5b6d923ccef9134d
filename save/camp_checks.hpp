#pragma once
// The checks of a whole save image that the camp screens and the yearly turn rely on. A save
// that would make a camp screen fail in every frame, or the year fail at every "Следующий
// год" (which saves first), would make the game fail on every start; such a file is refused
// at load like any damaged save, so the game starts anew and keeps it as the backup. A file
// the game writes always passes: every value checked here is one the game keeps in range
// itself.
//
// Run by the reader after every pool is read and before the world is touched, on the pool
// images of save/world_file.cpp: per normal kind its `ids()` and `values()` in dense order,
// per singleton its `value` if present.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "ecs/registry.hpp"
#include "save/errors.hpp"

namespace Save {

// The log strip shows six lines.
inline constexpr std::size_t kMostLogLines = 6;
// The population lists have an entry per group: children, hunters, elders.
inline constexpr std::size_t kPopulationGroups = 3;
// The most people a population list may count whatever the constants. Each rate the year
// applies to a head count (deaths, births, growing up and old) is per mille, at most 1000 as
// the constants reader keeps it: a bigger tribe could overflow those products in Int32 at
// the highest rates. The gathering's food per 1000 people may lower it (game_checks.cpp).
inline constexpr int64_t kMostPeople = std::numeric_limits<int32_t>::max() / 1000;

// Whether a sum or product the game works out in Int32 holds there.
inline bool fits_int32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// The entities that hold a kind, by id: a bit each, up to the highest.
class Holders {
 public:
  explicit Holders(std::span<const int32_t> ids) {
    if (ids.empty()) return;
    words_.resize(static_cast<std::size_t>(std::ranges::max(ids)) / 64 + 1);
    for (int32_t id : ids) {
      const auto at = static_cast<uint32_t>(id);
      words_[at / 64] |= uint64_t{1} << (at % 64);
    }
  }
  bool contains(int32_t id) const {
    const auto at = static_cast<uint32_t>(id);  // a negative id is past every word
    return at / 64 < words_.size() && (words_[at / 64] >> (at % 64) & 1) != 0;
  }

 private:
  std::vector<uint64_t> words_;
};

// The camp's records that the yearly turn and the camp screens count with, from the images.
// The population lists have their three groups.
struct CampRecords {
  const Management::Population* population = nullptr;
  const Management::Reserves* reserves = nullptr;
  const Management::ShowInventory* inventory = nullptr;
  const LootStored* store = nullptr;
  const Holders* items = nullptr;          // the holders of `LootItem`
  std::span<const int32_t> food_kinds;     // the holders of `FoodValue`, in order
  std::span<const FoodValue> food_values;  // and their values
  int64_t most_people = kMostPeople;       // with the constants in use
  int64_t gathering = 0;                   // the most food a year's gathering adds
};

// Refuses head counts, reserves and store counts that the game's rules never leave and that
// the year or a camp screen would fail on (save/camp_checks.cpp).
void check_camp_records(const CampRecords& camp);

namespace camp_detail {

template <class T, class Images>
const auto& image_of(const Images& images) {
  return std::get<T::kKindIndex>(images);
}

// The holders of each kind in the images, made the first time a check asks for them: the
// load's checks ask for the same few kinds again and again.
template <class Images>
class HolderCache {
 public:
  explicit HolderCache(const Images& images) : images_(images) {}
  template <class T>
  const Holders& of() {
    std::optional<Holders>& h = held_[T::kKindIndex];
    if (!h) h.emplace(image_of<T>(images_).ids());
    return *h;
  }

 private:
  const Images& images_;
  std::array<std::optional<Holders>, ECS::kKindCount> held_;
};

// The entity `id`, named by `holder`, must hold kind `Needed`.
template <class Needed>
void check_holds(const Holders& needed, std::string_view holder, int32_t id) {
  if (!needed.contains(id)) throw errors::missing_component(holder, id, Needed::kKindName);
}

}  // namespace camp_detail

template <class Images>
void check_camp_image(const Images& images, camp_detail::HolderCache<Images>& holders,
                      int64_t most_people = kMostPeople, int64_t gathering = 0) {
  using camp_detail::check_holds;
  using camp_detail::image_of;

  // Singletons the screens read in every frame.
  if (const auto& log = image_of<Log>(images).value; log && log->lines->size() > kMostLogLines) {
    throw errors::list_size_out_of_range(Log::kKindName, "lines", log->lines->size());
  }
  if (const auto& p = image_of<Management::Population>(images).value) {
    if (p->total->size() < kPopulationGroups) {
      throw errors::list_size_out_of_range(Management::Population::kKindName, "total",
                                           p->total->size());
    }
    if (p->free->size() < kPopulationGroups) {
      throw errors::list_size_out_of_range(Management::Population::kKindName, "free",
                                           p->free->size());
    }
  }
  if (const auto& c = image_of<Management::CurWindow>(images).value;
      c && (c->window < Management::kMenuWindow || c->window > Management::kEldersWindow)) {
    throw errors::field_out_of_range(Management::CurWindow::kKindName, "window", c->window);
  }
  // The elders' window divides by the research speed.
  if (const auto& m = image_of<GlobalResearchMultiplier>(images).value; m && m->speed < 1) {
    throw errors::field_out_of_range(GlobalResearchMultiplier::kKindName, "speed", m->speed);
  }
  const Holders& items = holders.template of<LootItem>();
  const auto& foods = image_of<FoodValue>(images);
  const auto as_pointer = [](const auto& value) { return value ? &*value : nullptr; };
  check_camp_records({.population = as_pointer(image_of<Management::Population>(images).value),
                      .reserves = as_pointer(image_of<Management::Reserves>(images).value),
                      .inventory = as_pointer(image_of<Management::ShowInventory>(images).value),
                      .store = as_pointer(image_of<LootStored>(images).value),
                      .items = &items,
                      .food_kinds = foods.ids(),
                      .food_values = foods.values(),
                      .most_people = most_people,
                      .gathering = gathering});

  // Entities the screens show the names or pictures of.
  const Holders& research = holders.template of<ResearchArea>();
  for (const Combat::ScenarioRecord& s : image_of<Combat::ScenarioRecord>(images).values()) {
    if (s.required_research) {
      check_holds<ResearchArea>(research, "Combat::ScenarioRecord required_research",
                                s.required_research->id);
    }
  }
  for (const RequireResearch& r : image_of<RequireResearch>(images).values()) {
    check_holds<ResearchArea>(research, "RequireResearch research", r.research.id);
  }
  // The victory text names the evil research that is complete; research without its entry
  // is never completed by the elders.
  const Holders& complete = holders.template of<ResearchComplete>();
  for (int32_t id : image_of<ResearchEvil>(images).ids()) {
    if (complete.contains(id)) check_holds<ResearchArea>(research, "ResearchEvil", id);
  }
  for (int32_t id : image_of<Management::DraggedItem>(images).ids()) {
    check_holds<LootItem>(items, Management::DraggedItem::kKindName, id);
  }
}

}  // namespace Save

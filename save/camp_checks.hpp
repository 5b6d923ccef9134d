#pragma once
// The checks of a whole save image that the camp screens rely on. A save that would make a
// camp screen fail in every frame would make the game fail on every start; such a file is
// refused at load like any damaged save, so the game starts anew and keeps it as the backup.
// A file the game writes always passes: every value checked here is one the game keeps in
// range itself.
//
// Run by the reader after every pool is read and before the world is touched, on the pool
// images of save/world_file.cpp: per normal kind its `ids` and `values` in dense order, per
// singleton its `value` if present.

#include <cstdint>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "ecs/registry.hpp"
#include "save/errors.hpp"

namespace Save {

// The log strip shows six lines.
inline constexpr std::size_t kMostLogLines = 6;
// The population lists have an entry per group: children, hunters, elders.
inline constexpr std::size_t kPopulationGroups = 3;

namespace camp_detail {

template <class T, class Images>
const auto& image_of(const Images& images) {
  return std::get<T::kKindIndex>(images);
}

// The ids of the entities that hold kind T.
template <class T, class Images>
std::unordered_set<int32_t> holders(const Images& images) {
  const std::vector<int32_t>& ids = image_of<T>(images).ids;
  return {ids.begin(), ids.end()};
}

// The entity `id`, named by `holder`, must hold kind `Needed`.
template <class Needed>
void check_holds(const std::unordered_set<int32_t>& needed, std::string_view holder, int32_t id) {
  if (!needed.contains(id)) throw errors::missing_component(holder, id, Needed::kKindName);
}

}  // namespace camp_detail

template <class Images>
void check_camp_image(const Images& images) {
  using camp_detail::check_holds;
  using camp_detail::holders;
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
      c && (c->window < 0 || c->window > 3)) {
    throw errors::field_out_of_range(Management::CurWindow::kKindName, "window", c->window);
  }
  // The elders' window divides by the research speed.
  if (const auto& m = image_of<GlobalResearchMultiplier>(images).value; m && m->speed < 1) {
    throw errors::field_out_of_range(GlobalResearchMultiplier::kKindName, "speed", m->speed);
  }

  // Entities the screens show the names or pictures of.
  const std::unordered_set<int32_t> research = holders<ResearchArea>(images);
  for (const Combat::ScenarioRecord& s : image_of<Combat::ScenarioRecord>(images).values) {
    if (s.required_research) {
      check_holds<ResearchArea>(research, "Combat::ScenarioRecord required_research",
                                s.required_research->id);
    }
  }
  for (const RequireResearch& r : image_of<RequireResearch>(images).values) {
    check_holds<ResearchArea>(research, "RequireResearch research", r.research.id);
  }
  // The victory text names the evil research that is complete; research without its entry
  // is never completed by the elders.
  const std::unordered_set<int32_t> complete = holders<ResearchComplete>(images);
  for (int32_t id : image_of<ResearchEvil>(images).ids) {
    if (complete.contains(id)) check_holds<ResearchArea>(research, "ResearchEvil", id);
  }
  const std::unordered_set<int32_t> items = holders<LootItem>(images);
  for (int32_t id : image_of<Management::DraggedItem>(images).ids) {
    check_holds<LootItem>(items, Management::DraggedItem::kKindName, id);
  }
}

}  // namespace Save

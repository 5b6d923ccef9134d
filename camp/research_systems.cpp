#include "camp/research_systems.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "camp/research_catalogue.hpp"
#include "ecs/checked.hpp"
#include "ecs/world.hpp"
#include "shell/event_log.hpp"

std::optional<ECS::Filter> InitResearch::filter(ECS::World& world) {
  return ECS::Filter::of<NewGame>(world);
}

// The world was emptied for the new game just before.
void InitResearch::process(ECS::Entity) { build_research_catalogue(world()); }

std::optional<ECS::Filter> CheckResearchPossible::filter(ECS::World& world) {
  return ECS::Filter::of<ResearchArea>(world).exclude<ResearchComplete>();
}

namespace {

bool all_complete(const ECS::EntityList& research) {
  return std::all_of(research.begin(), research.end(),
                     [](ECS::Entity r) { return r.has<ResearchComplete>(); });
}

// A research excluded by a partner that is done, or that the elders have touched: once one
// of the pair is started, the other can never be chosen.
bool barred_by_partner(ECS::Entity research) {
  const ResearchLocks* locks = research.try_get<ResearchLocks>();
  if (!locks) return false;
  const ECS::Entity other = locks->other;
  return other.has<ResearchComplete>() || other.get<ResearchProgress>().progress > 0 ||
         other.get<ResearchWorkers>().workers > 0;
}

void check_possible(ECS::Entity research, const ResearchArea& area) {
  if (!all_complete(*area.required)) return;
  if (barred_by_partner(research)) return;
  if (research.has<ResearchLocked>() || research.has<ResearchPossible>()) return;
  research.add(ResearchPossible{});
}

}  // namespace

void CheckResearchPossible::process(ECS::Entity research) {
  check_possible(research, research.get<ResearchArea>());
}

void CheckResearchPossible::process_matches(const ECS::Filter& filter) {
  filter.each<ResearchArea>(check_possible);
}

std::optional<ECS::Filter> UpdateResearch::filter(ECS::World& world) {
  return ECS::Filter::of<Management::NextMonth>(world);
}

namespace {

// "Старики открыли "Name". Description".
std::string discovery_text(const ResearchArea& area) {
  return "Старики открыли \"" + area.name + "\". " + area.description;
}

}  // namespace

// The speed is the one before this year's completions: their speed-ups come after, in
// `UpdateResearchMultiplier`. Work beyond the cost is lost, and every entry not yet done
// loses its elders, who must be set again every year.
void UpdateResearch::process(ECS::Entity) {
  ECS::World& w = world();
  const int32_t speed = w.get<GlobalResearchMultiplier>().speed;
  w.pool<ResearchArea>().each([&](ECS::Entity research) {
    if (research.has<ResearchComplete>()) return;
    const int32_t workers = research.get<ResearchWorkers>().workers;
    if (workers > 0) {
      const ResearchArea& area = research.get<ResearchArea>();
      int32_t progress =
          ECS::add32(research.get<ResearchProgress>().progress, ECS::mul32(workers, speed));
      if (progress >= area.cost) {
        const std::string text = discovery_text(area);
        progress = area.cost;
        research.add(ResearchComplete{}).add(ResearchJustComplete{});
        Log::add(w.get<Log>(), text);
      }
      research.get_ptr<ResearchProgress>()->progress = progress;
    }
    research.get_ptr<ResearchWorkers>()->workers = 0;
  });
}

std::optional<ECS::Filter> UpdateResearchMultiplier::filter(ECS::World& world) {
  return ECS::Filter::of<ResearchJustComplete>(world).of<ResearchMultiplier>();
}

namespace {

// The speeds are absolute: a slower research done later does not undo a faster one.
void raise(ECS::World& w, const ResearchMultiplier& raised) {
  if (raised.speed > w.get<GlobalResearchMultiplier>().speed) {
    w.set(GlobalResearchMultiplier{.speed = raised.speed, .max_team = raised.max_team});
  }
}

}  // namespace

void UpdateResearchMultiplier::process(ECS::Entity research) {
  raise(world(), research.get<ResearchMultiplier>());
}

void UpdateResearchMultiplier::process_matches(const ECS::Filter& filter) {
  ECS::World& w = world();
  filter.each<ResearchMultiplier>(
      [&w](ECS::Entity, const ResearchMultiplier& raised) { raise(w, raised); });
}

std::optional<ECS::Filter> UnlockResearchByResearch::filter(ECS::World& world) {
  return ECS::Filter::of<ResearchJustComplete>(world).of<ResearchUnlocks>();
}

void UnlockResearchByResearch::process(ECS::Entity research) {
  research.get<ResearchUnlocks>().target.remove_if_present<ResearchLocked>();
}

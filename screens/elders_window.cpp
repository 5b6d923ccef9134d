#include "screens/elders_window.hpp"

#include <algorithm>
#include <string>

#include "ecs/checked.hpp"
#include "ecs/world.hpp"
#include "shell/division.hpp"
#include "shell/event_log.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"

namespace Management {
namespace {

int32_t text_font() { return font(kDefaultFont).id; }

bool complete(ECS::Entity e) { return e.has<ResearchComplete>(); }

int32_t progress_of(ECS::Entity r) {
  const ResearchProgress* p = r.try_get<ResearchProgress>();
  return p ? p->progress : 0;
}

int32_t workers_of(ECS::Entity r) {
  const ResearchWorkers* w = r.try_get<ResearchWorkers>();
  return w ? w->workers : 0;
}

// Whether `list` holds `s` and everything else in it is complete: `s` is the last research
// that the owner of the list waits for.
bool waits_only_for(const ECS::EntityList& list, ECS::Entity s) {
  bool holds = false;
  for (ECS::Entity e : list) {
    if (e == s) {
      holds = true;
    } else if (!complete(e)) {
      return false;
    }
  }
  return holds;
}

// The elders' free count.
int32_t& free_elders(const ECS::World& w) {
  return ECS::checked_at(*w.get<Population>().free, kElders);
}

}  // namespace

void RenderShaman::execute() {
  framed(kEldersWindow, [&] {
    header();
    description();
    const std::vector<ECS::Entity> list = research_list();
    left_list(static_cast<int32_t>(list.size()),
              [&](int32_t p) { return row(list[static_cast<std::size_t>(p)], p); });
  });
}

void RenderShaman::header() {
  const ECS::World& w = world();
  const GlobalResearchMultiplier& m = w.get<GlobalResearchMultiplier>();
  const int32_t f = text_font();
  draw_label("Стариков: " + std::to_string(ECS::checked_at(*w.get<Population>().total, kElders)), f,
             480, 24);
  draw_label("Свободно: " + std::to_string(free_elders(w)), f, 480, 44);
  draw_label("Скорость исследований: x" + std::to_string(m.speed), f, 480, 64);
  draw_label("Максимальная команда: " + std::to_string(m.max_team), f, 480, 84);
}

// The selected research and, while it is not done, what it will open.
void RenderShaman::description() {
  ECS::World& w = world();
  const int32_t f = text_font();
  OpenPanel panel(484, 155, 360, 309, Anchor::Offset, Anchor::Offset);
  fill_panel(true, Colour::kBlack);
  // A research of a game that has since been replaced is no longer there to describe.
  if (!selected || !selected->has<ResearchArea>()) return;
  const ECS::Entity s = *selected;
  const ResearchArea& area = s.get<ResearchArea>();
  {
    OpenPanel name(0, 0, 360, 30, Anchor::Offset, Anchor::After);
    panel_text(f, area.name, Align::Centre, Align::Start);
  }
  for (const std::string& line : wrap_text(area.description, f, 280)) text_line(line, f, 0, 360);
  if (complete(s)) return;

  int32_t opened = 0;
  for (int32_t id : w.pool<ResearchArea>().dense_entities()) {
    const ECS::Entity e{id, &w};
    if (complete(e) || e.has<ResearchLocked>()) continue;
    if (waits_only_for(*e.get<ResearchArea>().required, s)) ++opened;
  }
  if (opened > 0) text_line("Откроет исследований: " + std::to_string(opened), f, 10, 360);

  std::vector<std::string> recipes;
  for (const FireRecipe& r : w.pool<FireRecipe>().dense_values()) {
    if (r.research == s) recipes.push_back(r.name);
  }
  for (const Recipe& r : w.pool<Recipe>().dense_values()) {
    if (waits_only_for(*r.research, s)) recipes.push_back(r.name);
  }
  if (recipes.empty()) return;
  text_line("Откроет рецепты: ", f, 10, 360);
  for (const std::string& name : recipes) text_line("  * " + name, f, 10, 360);
}

// What the elders may work on, the work under way first, then what is not started, then
// what is done; each group in the catalogue's order.
std::vector<ECS::Entity> RenderShaman::research_list() {
  ECS::World& w = world();
  std::vector<ECS::Entity> list;
  for (int32_t id : w.pool<ResearchArea>().dense_entities()) {
    const ECS::Entity e{id, &w};
    if (complete(e) || e.has<ResearchPossible>()) list.push_back(e);
  }
  const auto group = [](ECS::Entity e) { return complete(e) ? 2 : progress_of(e) > 0 ? 0 : 1; };
  std::stable_sort(list.begin(), list.end(),
                   [&](ECS::Entity a, ECS::Entity b) { return group(a) < group(b); });
  return list;
}

RowEnd RenderShaman::row(ECS::Entity r, int32_t position) {
  ECS::World& w = world();
  const int32_t f = text_font();
  if (selected == r) {
    fill_panel(true, Colour::kGreen);
    fill_panel(false, Colour::kWhite);
  }
  if (panel_clicked() && !just_shown(w)) selected = r;

  const ResearchArea& area = r.get<ResearchArea>();
  if (complete(r)) {
    draw_label(area.name + " (ЗАВЕРШЕНО)", f, 8, 16);
    return RowEnd::Next;
  }
  const int32_t workers = workers_of(r);
  const int32_t progress = progress_of(r);
  const GlobalResearchMultiplier m = w.get<GlobalResearchMultiplier>();
  // The elders still missing to finish the research within this year.
  // The speed is at least 1: a save with a slower one is refused at load.
  const int64_t need = ceil_div(int64_t{area.cost} - progress, m.speed) - workers;
  draw_label(area.name, f, 8, 4);
  draw_label("прогресс " + std::to_string(progress) + "/" + std::to_string(area.cost) + " " +
                 (workers > 0 ? ", исследует " + std::to_string(workers) : ""),
             f, 38, 24);

  const int32_t free = free_elders(w);
  int32_t* value = value_at(position);
  if (workers >= m.max_team || free <= 0 || value == nullptr) return RowEnd::Next;
  const int32_t bound =
      static_cast<int32_t>(std::min({int64_t{m.max_team} - workers, int64_t{free}, need}));
  if (bound <= 0) return RowEnd::Next;
  if (const auto v = window_spinner(w, *value, bound, f, 136, 53, 152, 38)) *value = *v;
  OpenPanel send(296, 53, 136, 38, Anchor::Offset, Anchor::Offset);
  fill_panel(true, Colour::kBlack);
  panel_text(f, "Отправить", Align::Centre, Align::Centre);
  if (!panel_clicked() || just_shown(w)) return RowEnd::Next;
  // The bound of this frame: a number set before the research came closer to its end
  // never sends more elders than it still needs.
  const int32_t n = std::min(*value, bound);
  clear_values();
  if (n <= 0) return RowEnd::EndFrame;
  free_elders(w) = free - n;
  r.set(ResearchWorkers{.workers = workers + n});
  return RowEnd::Next;
}

}  // namespace Management

/*
 * Draws a window with the hunter counts, the takeable stock and one row per scenario, and turns a
 * click on a row's button into a request for the equipment screen. The free count is read once per
 * frame and handed to the rows, which use it to limit the number chosen. A successful send leaves
 * ShowInventory on the world and a JustShown entity, and RenderInventory picks up from there.
 */
#include "screens/hunters_window.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "camp/wearable.hpp"
#include "ecs/checked.hpp"
#include "ecs/components/camp.hpp"
#include "ecs/components/research.hpp"
#include "ecs/components/scenarios.hpp"
#include "ecs/world.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"

namespace Management {

void RenderLeader::execute() {
  framed(kHuntersWindow, [&] {
    ECS::World& w = world();
    const Population& population = w.get<Population>();
    const int32_t hunters = ECS::checked_at(*population.total, kHunters);
    const int32_t free_hunters = ECS::checked_at(*population.free, kHunters);
    const int32_t font_id = font(kDefaultFont).id;
    draw_label("Охотников: " + std::to_string(hunters), font_id, 480, 24);
    draw_label("Свободно: " + std::to_string(free_hunters), font_id, 480, 64);
    draw_label("Вооружение:", font_id, 480, 112);
    // Under the equipment screen the descriptions would cover it.
    stock.draw(w, can_take_along, !w.has<ShowInventory>());
    // The index in this list also picks the row's number through value_at, so a number belongs to
    // a position, not to a scenario.
    const std::vector<ECS::Entity> scenarios = w.pool<Combat::ScenarioRecord>().entities();
    left_list(static_cast<int32_t>(scenarios.size()), [&](int32_t p) {
      return scenario_row(scenarios[static_cast<std::size_t>(p)], p, free_hunters);
    });
  });
}

RowEnd RenderLeader::scenario_row(ECS::Entity scenario, int32_t position, int32_t free_hunters) {
  ECS::World& w = world();
  const Combat::ScenarioRecord& r = scenario.get<Combat::ScenarioRecord>();
  if (r.required_research && !r.required_research->has<ResearchComplete>()) {
    fill_panel(true, Colour::kGrey);
    panel_text(font(kBlackFont).id,
               "Сначала исследуйте " + r.required_research->get<ResearchArea>().name, Align::Centre,
               Align::Centre);
    return RowEnd::Next;
  }
  const int32_t font_id = font(kDefaultFont).id;
  draw_label(r.name, font_id, 8, 16);
  // An exclusive limit of 10 allows 9 hunters, an inclusive one allows 10.
  const int32_t most = r.max_exclusive ? ECS::sub32(r.max_hunters, 1) : r.max_hunters;
  int32_t* value = value_at(position);
  if (!w.has<ShowInventory>()) {
    const std::optional<int32_t> changed = window_spinner(
        w, value ? *value : 0, std::min(most, free_hunters), font_id, 136, 53, 152, 38);
    if (changed && value) *value = *changed;
  }
  const int32_t chosen = value ? *value : 0;
  // Checked apart from the spinner's bound: with 5 chosen and only 3 free, the button is just an
  // outline and its click is ignored.
  const bool enabled = r.min_hunters <= chosen && chosen <= most && chosen <= free_hunters;
  OpenPanel send(296, 53, 136, 38, Anchor::Offset, Anchor::Offset);
  fill_panel(enabled, Colour::kBlack);
  panel_text(font_id, "Отправить", Align::Centre, Align::Centre);
  if (!panel_clicked() || !enabled || !window_buttons_live(w)) return RowEnd::Next;
  // Sending clears the numbers of every row; the equipment screen opens in this frame and
  // must not take the same click.
  const int32_t sent = std::min(chosen, free_hunters);
  clear_values();
  // A scenario whose minimum is 0 enables the button with nobody chosen; the click then clears the
  // numbers and opens nothing.
  if (sent < 1) return RowEnd::EndFrame;
  w.set(ShowInventory{.scenario = r.scenario, .hunters = sent, .level = r.level});
  // RenderInventory makes the fighters only in a frame that has a JustShown, so it must accompany
  // ShowInventory.
  w.new_entity().add(JustShown{});
  return RowEnd::Next;
}

}  // namespace Management

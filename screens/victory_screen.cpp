/*
 * Draws the victory text and the statistics into one panel, and does nothing until `GameWon` is in
 * the world. The names of the complete evil research are joined first, because they finish the
 * closing sentence and must be wrapped together with it. The statistics follow, one cell per row.
 */
#include "screens/victory_screen.hpp"

#include <string>

#include "camp/research_effects.hpp"
#include "ecs/world.hpp"
#include "shell/event_log.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"

namespace Management {
namespace {

// Ends inside an open bracket: `execute` appends the names and the closing bracket, so a change to
// the last words must keep the two in step.
constexpr std::string_view kClosingText =
    "Благодаря вашим невероятным усилиям и помощи духов, вы смогли победить пришельцев и "
    "захватить Юфу. Всё племя погрузилось туда и вы отправились в полёт. С этим невероятным "
    "устройством, вы без проблем захватите все остальные племена и принесете им свои ценности (";

// The names of the complete evil research, in the order of the evil marker's pool.
std::string evil_values(ECS::World& w) {
  std::string names;
  each_complete_research<ResearchEvil>(w, [&](ECS::Entity research) {
    // The separator goes in only once there is text before it: two names give "A, B", and no
    // complete research leaves the brackets empty.
    if (!names.empty()) names += ", ";
    names += research.get<ResearchArea>().name;
  });
  return names;
}

}  // namespace

void RenderWin::execute() {
  ECS::World& w = world();
  if (!w.has<GameWon>()) return;
  const int32_t text_font = font(kDefaultFont).id;
  OpenPanel frame(50, 50, 800, 500, Anchor::Centre, Anchor::Start);
  fill_panel(true, Colour::kBlack);
  fill_panel(false, Colour::kGreen);
  text_cell("ПОБЕДА!", font(kBigFont).id, 0, 800, 100, Align::Centre);
  const std::string closing = std::string(kClosingText) + evil_values(w) + ")";
  for (const std::string& line : wrap_text(closing, text_font, 800)) {
    text_line(line, text_font, 0, 800);
  }
  const StatisticTable& s = *w.get<Statistics>().values;
  const auto n = [&](StatisticKind k) { return std::to_string(s.get(k)); };
  const std::string rows[] = {
      "------------------------",
      "Статистика: ",
      "Лет прошло: " + n(StatisticKind::years),
      "Людей погибло: " + n(StatisticKind::died),
      "Людей забрано ландерами: " + n(StatisticKind::taken),
      "Пришельцы нападали на вас " + n(StatisticKind::attacks) + " раз",
      "Вы нападали на них " + n(StatisticKind::raids) + " раз (" + n(StatisticKind::raids_won) +
          " раз успешно)",
  };
  for (const std::string& row : rows) text_cell(row, text_font, 5, 800, 25, Align::Start);
}

}  // namespace Management

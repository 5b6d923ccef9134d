#include "camp/item_tooltip.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ecs/checked.hpp"
#include "ecs/runtime_kind.hpp"
#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "shell/event_log.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"

namespace {

constexpr int32_t kTooltipLayer = 102;  // above every screen
constexpr int32_t kScreenLayer = 1;     // where the screens draw
constexpr double kViewWidth = 1024;     // the logical width of the window
constexpr double kWidth = 400;
constexpr double kHeight = 200;  // whatever the number of rows
constexpr double kBelowMouse = 30;

// The groups of a medicine, numbered 1 children, 2 hunters, 3 elders, as the line names them.
constexpr std::array<std::string_view, 3> kRoleNames = {"ребенка", "охотника", "старика"};

// The text wrapped to the tooltip's width, one 400 x 24 row under the other.
void text_rows(std::string_view text) {
  const float width = static_cast<float>(kWidth);
  for (const std::string& row : wrap_text(text, font(kDefaultFont).id, width)) {
    label_row(row, font(kSmallFont).id);
  }
}

// A white line along the bottom of a one-pixel row under the description.
void separator() {
  OpenPanel row(0, 5, kWidth, 1, Anchor::Start, Anchor::After);
  const GuiRect& r = panel_rect();
  const auto f = [](double v) { return static_cast<float>(v); };
  Line(f(r.x), f(r.y + r.h), f(r.x + r.w), f(r.y + r.h), Colour::kWhite, Colour::kWhite);
}

// The effect lines; a line of nothing is left out.
using EffectLine = std::optional<std::string>;

EffectLine food_line(ECS::Entity kind) {
  return "Дает " + std::to_string(kind.get<FoodValue>().food) + " единиц еды";
}

EffectLine medicine_line(ECS::Entity kind) {
  const Medicine& m = kind.get<Medicine>();
  std::string roles;
  for (int32_t group : *m.groups) {
    if (!roles.empty()) roles += " или ";
    roles += ECS::checked_at(kRoleNames, int64_t{group} - 1);
  }
  return "С шансом " + fraction_text(m.chance * 100) + "% спасает от смерти " + roles;
}

// A research the kind needs is named while it is not complete.
EffectLine research_line(ECS::Entity kind) {
  const ECS::Entity research = kind.get<RequireResearch>().research;
  if (research.has<ResearchComplete>()) return std::nullopt;
  return "Исследуйте " + research.get<ResearchArea>().name + " для использования";
}

EffectLine speed_line(ECS::Entity kind) {
  return "Увеличивает скорость в бою до " + std::to_string(kind.get<AddSpeed>().speed);
}

EffectLine launcher_line(ECS::Entity kind) {
  const Launcher& l = kind.get<Launcher>();
  return "Радиус атаки " + std::to_string(l.range) + ", шанс попадания " +
         fraction_text(l.hit_chance * 100) + "%";
}

EffectLine damage_line(ECS::Entity kind) {
  return "Урон " + std::to_string(kind.get<Ammo>().damage);
}

EffectLine stun_line(ECS::Entity) { return "Останавливает врага при попадании"; }

EffectLine craft_line(ECS::Entity kind) {
  return "Увеличивает эффективность работы на " +
         fraction_text(kind.get<HelpCraft>().work_bonus / 10.0) + "%";
}

// The effects a tooltip names, in the order of its lines. A kind with any of these kinds gets
// the separator, even when its line says nothing.
struct Effect {
  int32_t kind;
  EffectLine (*line)(ECS::Entity);
};
constexpr Effect kEffects[] = {
    {FoodValue::kKindIndex, food_line},           {Medicine::kKindIndex, medicine_line},
    {RequireResearch::kKindIndex, research_line}, {AddSpeed::kKindIndex, speed_line},
    {Launcher::kKindIndex, launcher_line},        {Ammo::kKindIndex, damage_line},
    {AmmoStuns::kKindIndex, stun_line},           {HelpCraft::kKindIndex, craft_line},
};

}  // namespace

void item_tooltip(ECS::Entity kind) {
  const std::string& description = kind.get<LootItem>().description;
  SetLayer(kTooltipLayer);
  auto [x, y] = mouse_position();
  if (x + kWidth > kViewWidth) x -= kWidth;  // near the right edge it opens to the left
  y += kBelowMouse;

  // The tooltip stands over the whole window, whatever panel the caller is in; the caller's
  // parent comes back afterwards, its rectangle with the panel's closing.
  GuiState& state = gui_state();
  const int32_t parent = state.parent_panel_id;
  state.parent_panel_id = 0;
  {
    OpenPanel tooltip(x, y, kWidth, kHeight, Anchor::Offset, Anchor::Offset);
    fill_panel(true, Colour::kGrey);
    fill_panel(false, Colour::kWhite);
    text_rows(description);
    bool any = false;
    for (const Effect& effect : kEffects) any = any || ECS::has_kind(kind, effect.kind);
    if (any) separator();
    for (const Effect& effect : kEffects) {
      if (!ECS::has_kind(kind, effect.kind)) continue;
      if (const EffectLine line = effect.line(kind)) text_rows(*line);
    }
  }
  state.parent_panel_id = parent;
  SetLayer(kScreenLayer);
}

std::string fraction_text(double value) {
  std::array<char, 400> buffer{};  // the longest fixed double has 309 digits and a sign
  const auto [end, ec] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  std::string text(buffer.data(), ec == std::errc{} ? end : buffer.data());
  const bool digits_only = text.find('.') == std::string::npos && !text.empty() &&
                           text.back() >= '0' && text.back() <= '9';
  if (digits_only) text += ".0";
  return text;
}

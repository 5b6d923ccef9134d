#include "combat/battle_hud.hpp"

#include <optional>
#include <string_view>

#include "camp/item_tooltip.hpp"
#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "engine/keys.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"
#include "shell/pack.hpp"

namespace Combat {

namespace {

using Pack::kFigureSheet;
using Pack::kItemSheet;

using Colour::kGreen;
using Colour::kGrey;
using Colour::kLightBlue;
using Colour::kPaleGreen;

// One line of the key hints: rows stack downwards inside the help panel.
void hint_row(std::string_view text) {
  OpenPanel row(5, 5, 250, 24, Anchor::Start, Anchor::After);
  panel_text(font(kDefaultFont).id, text, Align::Start, Align::Start);
}

// "Пропуск хода": the player's side ends its turn. An end of turn already on its way (from
// this frame or put off from the last action) is not doubled, so the enemies act once.
void end_turn_button(ECS::World& world) {
  OpenPanel button(770, 550, 150, 50, Anchor::Offset, Anchor::Offset);
  fill_panel(true, kGrey);
  panel_text(font(kDefaultFont).id, "Пропуск хода", Align::Centre, Align::Centre);
  if (panel_clicked() && world.pool<EndTurn>().is_empty() &&
      world.pool<DeferredEndTurn>().is_empty()) {
    world.new_entity().add(EndTurn{});
  }
}

void key_hints(std::optional<ECS::Entity> selected) {
  OpenPanel help(770, 0, 250, 128, Anchor::Offset, Anchor::Offset);
  if (selected) {
    hint_row("Пробел - ждать");
    hint_row("F - ударить ближайшего");
    const MoveStats* move = selected->try_get<MoveStats>();
    if (move != nullptr && move->range <= 1) hint_row("стрелки - ходить");
  } else {
    hint_row("Пробел - следующий");
  }
  hint_row("F5 - отключить подсказки");
}

// The selected fighter's figure and, below it, its equipment one icon a stack, with the
// item's description under the mouse.
void fighter_panel(ECS::Entity fighter) {
  OpenPanel frame(770, 128, 100, 100, Anchor::Offset, Anchor::Offset);
  {
    OpenPanel figure(0, 0, 100, 100, Anchor::Offset, Anchor::After);
    fill_panel(true, kLightBlue);
    panel_tile(kFigureSheet, fighter.get<Unit>().picture);
  }
  { OpenPanel spacer(0, 0, 2, 2, Anchor::Offset, Anchor::After); }
  const Equip* equip = fighter.try_get<Equip>();
  if (equip == nullptr) return;
  for (const ECS::ItemStack& stack : *equip->items) {
    // Each item at its picture's own size.
    constexpr double kIcon = Pack::tile_size(kItemSheet);
    OpenPanel icon(0, 0, kIcon, kIcon, Anchor::Centre, Anchor::After);
    fill_panel(true, kPaleGreen);
    fill_panel(false, kGreen);
    stack_icon(stack.item, stack.count);
    // The description shows while the mouse rests on the icon, not while it presses.
    if (panel_mouse_state() == MouseOver::Hover) item_tooltip(stack.item);
  }
}

}  // namespace

void RenderHUD::execute() {
  const std::optional<ECS::Entity> selected = world().pool<SelectedWarrior>().first_entity();
  end_turn_button(world());
  if (!world().has<HideInfo>()) key_hints(selected);
  // This frame's hints were drawn by the state before the key.
  if (KeyState(Engine::kKeyF5) == Engine::kPressed) {
    if (world().has<HideInfo>()) {
      world().remove<HideInfo>();
    } else {
      world().set(HideInfo{});
    }
  }
  if (selected) fighter_panel(*selected);
}

}  // namespace Combat

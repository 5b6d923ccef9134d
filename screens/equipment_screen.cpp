#include "screens/equipment_screen.hpp"

#include <algorithm>
#include <string>

#include "camp/expedition.hpp"
#include "camp/item_tooltip.hpp"
#include "camp/wearable.hpp"
#include "ecs/checked.hpp"
#include "ecs/components/camp.hpp"
#include "ecs/components/items.hpp"
#include "ecs/components/rendering.hpp"
#include "ecs/components/scenarios.hpp"
#include "ecs/components/units.hpp"
#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "engine/float_cast.hpp"
#include "save/save_game.hpp"
#include "shell/constants.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"
#include "shell/pack.hpp"

namespace Management {

namespace {

// The fighters' list shows six rows; the stock list is 306 pixels high, with rows of 34.
constexpr int32_t kFighterRows = 6;
constexpr double kStockHeight = 306;
constexpr double kStockRow = 34;
constexpr int32_t kIconsPerRow = 7;  // 240 / 32
constexpr double kIcon = 32;

// The cursor is drawn above the screens, then drawing goes back to the screens' layer.
constexpr int32_t kDragLayer = 4;
constexpr int32_t kScreenLayer = 1;

using Engine::f;

int32_t font_id(int32_t key) { return font(key).id; }

// The stock list's scroll buttons: a caret and two blanks, eight times.
constexpr std::string_view kStockUp = "^  ^  ^  ^  ^  ^  ^  ^  ";
constexpr std::string_view kStockDown = "v  v  v  v  v  v  v  v  ";

// A white button of w x h at (x, y) with a black text; whether it was clicked.
bool white_button(double x, double y, double w, double h, std::string_view text) {
  OpenPanel button(x, y, w, h, Anchor::Offset, Anchor::Offset);
  fill_panel(true, Colour::kWhite);
  panel_text(font_id(kBlackFont), text, Align::Centre, Align::Centre);
  return panel_clicked();
}

// A black button of 136 x 38 at (x, y) with a white text; whether it was clicked.
bool black_button(double x, double y, std::string_view text) {
  OpenPanel button(x, y, 136, 38, Anchor::Offset, Anchor::Offset);
  fill_panel(true, Colour::kBlack);
  panel_text(font_id(kDefaultFont), text, Align::Centre, Align::Centre);
  return panel_clicked();
}

// A stack's icon, 32 x 32 and outlined green, after the panel before it. Returns the mouse on
// it.
MouseOver stack_panel(ECS::Entity kind, int32_t count, Anchor v_anchor) {
  OpenPanel icon(2, 0, kIcon, kIcon, Anchor::After, v_anchor);
  fill_panel(false, Colour::kGreen);
  stack_icon(kind, count);
  return panel_mouse_state();
}

// What the mouse over an icon does: a held button picks the stack up, unless something is
// being dragged already; a mouse at rest shows the item's description.
enum class IconAction { None, Take };
IconAction icon_action(ECS::World& world, ECS::Entity kind, MouseOver mouse) {
  const bool dragging = !world.pool<DraggedItem>().is_empty();
  if (mouse == MouseOver::Held && !dragging) return IconAction::Take;
  if (mouse == MouseOver::Hover && !dragging) item_tooltip(kind);
  return IconAction::None;
}

bool contains(const GuiRect& r, double x, double y) {
  return r.x <= x && x <= r.x + r.w && r.y <= y && y <= r.y + r.h;
}

}  // namespace

std::vector<RenderInventory::Listed> RenderInventory::listed_stock() {
  std::vector<Listed> listed;
  for (const auto& [kind, count] : *world().get<LootStored>().stored) {
    if (count >= 1 && can_take_along(kind)) listed.push_back({kind, count});
  }
  return listed;
}

// A scroll left from an earlier opening is brought back to the furthest its down button
// could now reach: a stock scroll must not hide every item (the battle would start without
// the screen), and a party smaller than the last must show its first rows.
void RenderInventory::clamp_scrolls(int32_t fighters, int32_t listed) {
  const auto rows_that_fit = static_cast<int32_t>(kStockHeight / kStockRow);
  fighter_scroll = std::clamp(fighter_scroll, 0, std::max(ECS::sub32(fighters, kFighterRows), 0));
  stock_scroll = std::clamp(stock_scroll, 0, std::max(listed - rows_that_fit, 0));
}

void RenderInventory::fighter_buttons(int32_t fighters, bool just_shown) {
  if (fighter_scroll >= 1 && white_button(15, 24, 48, 25, "^") && !just_shown) --fighter_scroll;
  if (fighter_scroll < ECS::sub32(fighters, kFighterRows) && white_button(15, 352, 48, 25, "v") &&
      !just_shown) {
    ++fighter_scroll;
  }
}

std::vector<RenderInventory::DropTarget> RenderInventory::fighter_rows() {
  std::vector<DropTarget> targets;
  OpenPanel list(8, 56, 200, 288, Anchor::Offset, Anchor::Offset);
  fill_panel(true, Colour::kLightBlue);
  int32_t i = 0;
  for (const ECS::Entity fighter : world().pool<Combat::Equip>().entities()) {
    if (i >= fighter_scroll + kFighterRows) break;
    if (i < fighter_scroll) {
      targets.push_back({fighter, GuiRect{}});  // scrolled out: only the point (0, 0) hits it
      ++i;
      continue;
    }
    std::vector<ECS::ItemStack>& stacks = *fighter.get<Combat::Equip>().items;
    std::optional<std::size_t> taken;
    {
      OpenPanel row(0, 0, 200, 48, Anchor::Offset, Anchor::After);
      fill_panel(false, Colour::kWhite);
      targets.push_back({fighter, panel_rect()});
      {
        OpenPanel figure(0, 0, 48, 48, Anchor::After, Anchor::Offset);
        panel_tile(Pack::kFigureSheet, i % 2 == 0 ? Pack::kHuntressTile : Pack::kHunterTile);
      }
      { OpenPanel spacer(0, 0, 10, 10, Anchor::After, Anchor::Offset); }
      for (std::size_t s = 0; s < stacks.size(); ++s) {
        const MouseOver mouse = stack_panel(stacks[s].item, stacks[s].count, Anchor::Centre);
        if (icon_action(world(), stacks[s].item, mouse) == IconAction::Take) taken = s;
      }
    }
    // Taken once the row is drawn, so that its loop never reads past a list shrunk under it.
    if (taken) {
      const ECS::ItemStack stack = stacks[*taken];
      stacks.erase(stacks.begin() + static_cast<std::ptrdiff_t>(*taken));
      stack.item.add(DraggedItem{.amount = stack.count});
    }
    ++i;
  }
  return targets;
}

void RenderInventory::stock_buttons(bool just_shown) {
  if (stock_scroll >= 1 && white_button(224, 16, 240, 25, kStockUp) && !just_shown) {
    --stock_scroll;
  }
  if (!stock_fits && white_button(224, 360, 240, 25, kStockDown) && !just_shown) {
    ++stock_scroll;
  }
  stock_fits = true;
}

bool RenderInventory::stock_rows(const std::vector<Listed>& listed) {
  OpenPanel list(224, 48, 240, kStockHeight, Anchor::Offset, Anchor::Offset);
  fill_panel(true, Colour::kPaleGreen);
  LootStored store = world().get<LootStored>();
  bool shown = false;
  double height = 0;
  for (std::size_t e = static_cast<std::size_t>(std::max(stock_scroll, 0)); e < listed.size();
       ++e) {
    shown = true;
    if (height + kStockRow > kStockHeight) {
      stock_fits = false;
      break;
    }
    height += kStockRow;
    const auto [kind, count] = listed[e];
    // Full stacks of the kind's stack size, then the rest; one unit a stack without one.
    const Stackable* stackable = kind.try_get<Stackable>();
    const int32_t size = stackable ? stackable->stack_size : 1;
    const int32_t full = ECS::div32(count, size);
    const int32_t rest = count - full * size;
    const int32_t stacks = rest >= 1 ? full + 1 : full;
    OpenPanel row(0, 2, 240, kIcon, Anchor::Offset, Anchor::After);
    bool take = false;
    for (int32_t s = 0; s < std::min(stacks, kIconsPerRow); ++s) {
      const MouseOver mouse = stack_panel(kind, s < full ? size : rest, Anchor::Offset);
      take = take || icon_action(world(), kind, mouse) == IconAction::Take;
    }
    if (stacks > kIconsPerRow) ellipsis_label(font_id(kBlackFont), kIcon);
    if (take) {
      const int32_t units = std::min(count, size);
      kind.add(DraggedItem{.amount = units});
      store.stored->add(kind, -units);
    }
  }
  return shown;
}

bool RenderInventory::start_button(bool just_shown, bool stock_shown) {
  if (!just_shown || stock_shown) {
    if (black_button(43, 408, "Начать бой") && !just_shown) {
      Save::save_game(world());
      set_off(world());
    }
    return true;
  }
  // Nothing to take along: the hunters set off at once, without a save.
  set_off(world());
  return false;
}

void RenderInventory::cancel_button(bool just_shown) {
  if (black_button(264, 408, "Отмена") && !just_shown) call_off(world());
}

void RenderInventory::drag(const std::vector<DropTarget>& targets) {
  const std::optional<ECS::Entity> kind = world().pool<DraggedItem>().first_entity();
  if (!kind) return;
  const int32_t amount = kind->get<DraggedItem>().amount;
  // Plain names, not a structured binding: the lambdas below capture them.
  const std::pair<double, double> mouse = mouse_position();
  const double mouse_x = mouse.first;
  const double mouse_y = mouse.second;
  if (MouseState(Engine::kMouseLeft) == Engine::kHeld) {
    SetLayer(kDragLayer);
    DrawTiled(Pack::kItemSheet, kind->get<LootItem>().icon, f(mouse_x), f(mouse_y), 1.0f, 1.0f,
              0.0f, Colour::kWhite);
    if (amount >= 2) {
      DrawText(font_id(kBlackFont), std::to_string(amount).c_str(), f(mouse_x - 24),
               f(mouse_y - 24));
    }
    SetLayer(kScreenLayer);
    return;
  }
  // Released: onto the first fighter whose row holds the mouse, if it has room, else back
  // to the store. A fighter dismissed in this same frame has no room either.
  const auto target = std::find_if(targets.begin(), targets.end(), [&](const DropTarget& t) {
    return contains(t.rect, mouse_x, mouse_y);
  });
  std::vector<ECS::ItemStack>* stacks = nullptr;
  if (target != targets.end() && target->fighter.has<Combat::Equip>()) {
    stacks = &*target->fighter.get<Combat::Equip>().items;
  }
  if (stacks && static_cast<int32_t>(stacks->size()) < constants().equip_size) {
    stacks->push_back({.item = *kind, .count = amount});
  } else {
    world().get<LootStored>().stored->add(*kind, amount);
  }
  kind->remove<DraggedItem>();
}

void RenderInventory::execute() {
  ECS::World& w = world();
  if (!w.has<ShowInventory>() || w.has<GameWon>()) return;
  const bool just_shown = !w.pool<JustShown>().is_empty();
  const int32_t fighters = w.get<ShowInventory>().hunters;
  std::vector<Listed> listed = listed_stock();
  if (just_shown) {
    if (fighters >= 1) make_fighters(w, fighters);
    clamp_scrolls(fighters, static_cast<int32_t>(listed.size()));
  }

  std::vector<DropTarget> targets;
  {
    OpenPanel screen(0, -50, 474, 456, Anchor::Centre, Anchor::Centre);
    fill_panel(true, Colour::kGreen);
    fighter_buttons(fighters, just_shown);
    targets = fighter_rows();
    stock_buttons(just_shown);
    const bool stock_shown = stock_rows(listed);
    if (!start_button(just_shown, stock_shown)) return;
    cancel_button(just_shown);
  }
  drag(targets);
}

}  // namespace Management

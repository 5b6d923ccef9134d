#include "combat/display_systems.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "camp/item_tooltip.hpp"
#include "combat/action_rules.hpp"
#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "engine/float_cast.hpp"
#include "engine/keys.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"

namespace Combat {

namespace {

// The pictures and tile sheets of the battle screen.
constexpr int32_t kFloorSheet = 0;
constexpr int32_t kItemSheet = 2;
constexpr int32_t kFigureSheet = 4;
constexpr int32_t kLootPicture = 2;
constexpr int32_t kExitPicture = 3;
constexpr int32_t kMarkerPicture = 4;
constexpr int32_t kObstaclePicture = 5;
// Their native sizes in pixels: a picture is scaled by the cell's size over these.
constexpr double kFigureSize = 100;
constexpr double kItemSize = 48;
constexpr double kFloorTileSize = 32;
constexpr double kPictureSize = 100;  // loot, exit and obstacle
constexpr double kMarkerSize = 400;

// What a floor cell shows: 0 nothing, 1 the obstacle, from 2 on tile (value - 2).
constexpr int32_t kObstacle = 1;
constexpr int32_t kFirstFloorTile = 2;

// The square the map fits into, and its centre.
constexpr double kMapWidth = 850;
constexpr double kMapHeight = 600;
constexpr double kMapCentreX = 450;
constexpr double kMapCentreY = 310;

// The exit markers are shown for a quarter second and hidden for the next.
constexpr double kBlinkMs = 250;

using Colour::kGreen;
using Colour::kGrey;
using Colour::kRed;
constexpr uint32_t kLightGreen = 0x64FF64FF;
constexpr uint32_t kYellow = 0xFFFF00FF;
constexpr uint32_t kBrightGreen = 0x00FF00FF;
constexpr uint32_t kBlue = 0x0000FFFF;
constexpr uint32_t kLightBlue = 0xA6CAF0FF;
constexpr uint32_t kPaleGreen = 0xC0DCC0FF;
using Colour::kWhite;

float f(double v) { return Engine::to_float(v); }

// The screen square of a cell, from this frame's placement of the map.
struct CellBox {
  double left, top, size;
  double centre_x() const { return left + 0.5 * size; }
  double centre_y() const { return top + 0.5 * size; }
};

CellBox cell_box(const MapCoords& coords, int32_t x, int32_t y) {
  const double s = coords.cell_size;
  return {coords.left + x * s, coords.top + y * s, s};
}

// A picture of native size `native` centred on the cell, scaled to the cell.
void cell_sprite(int32_t picture, const CellBox& box, double native, uint32_t colour) {
  const float scale = f(box.size / native);
  Sprite(picture, f(box.centre_x()), f(box.centre_y()), scale, scale, 0.0f, colour);
}

void cell_tile(int32_t sheet, int32_t tile, const CellBox& box, double scale, uint32_t colour) {
  DrawTiled(sheet, tile, f(box.centre_x()), f(box.centre_y()), f(scale), f(scale), 0.0f, colour);
}

std::optional<ECS::Entity> selected_warrior(ECS::World& world) {
  return world.pool<SelectedWarrior>().first_entity();
}

bool exit_marker_shown(double ms) { return std::fmod(std::floor(ms / kBlinkMs), 2.0) == 0.0; }

}  // namespace

std::optional<ECS::Filter> CacheUnits::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Unit>(world);
}

// The grids are emptied in place each frame; without a map there is nothing to empty.
void CacheUnits::preprocess() {
  if (const MapData* map = world().try_get<MapData>()) map->units->fill(std::nullopt);
}

// A later unit on the same cell replaces an earlier one.
void CacheUnits::process(ECS::Entity e) {
  const MapData* map = world().try_get<MapData>();
  if (map == nullptr) return;
  const Unit& unit = e.get<Unit>();
  map->units->at(unit.x, unit.y) = e;
}

std::optional<ECS::Filter> CacheLoot::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Loot>(world);
}

void CacheLoot::preprocess() {
  if (const MapData* map = world().try_get<MapData>()) map->loot->fill(std::nullopt);
}

void CacheLoot::process(ECS::Entity e) {
  const MapData* map = world().try_get<MapData>();
  if (map == nullptr) return;
  const Loot& loot = e.get<Loot>();
  map->loot->at(loot.x, loot.y) = e;
}

std::optional<ECS::Filter> CacheAttacks::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Attacker>(world).exclude<Combat::Stunned>();
}

void CacheAttacks::preprocess() {
  if (const MapData* map = world().try_get<MapData>()) map->attacked->fill(false);
}

// An attacker threatens its whole row and its whole column.
void CacheAttacks::process(ECS::Entity e) {
  const MapData* map = world().try_get<MapData>();
  if (map == nullptr) return;
  const Unit& unit = e.get<Unit>();
  ECS::BoolGrid& attacked = *map->attacked;
  for (int32_t x = 0; x < attacked.width(); ++x) attacked.at(x, unit.y) = true;
  for (int32_t y = 0; y < attacked.height(); ++y) attacked.at(unit.x, y) = true;
}

void RenderMap::execute() {
  const MapData* map = world().try_get<MapData>();
  if (map == nullptr) return;
  const double cell = std::min(kMapHeight / map->height, kMapWidth / map->width);
  const double w = map->width * cell;
  const double h = map->height * cell;
  world().set(MapCoords{.left = kMapCentreX - w / 2,
                        .top = kMapCentreY - h / 2,
                        .width_px = w,
                        .height_px = h,
                        .cell_size = cell});
  const MapCoords& coords = world().get<MapCoords>();
  fill_rect(coords.left, coords.top, w, h, true, kGreen);

  const std::optional<ECS::Entity> selected = selected_warrior(world());
  const bool pressed = MouseState(Engine::kMouseLeft) == Engine::kPressed;
  const auto [mouse_x, mouse_y] = mouse_position();
  // One press acts on one cell: a press on the border between cells (their squares share
  // their edges) goes to the first of them in this loop's order, since two actions from one
  // press could move a fighter twice or spend an action it no longer has.
  bool press_taken = false;
  const double blink_ms = clock_();
  for (int32_t x = 0; x < map->width; ++x) {
    for (int32_t y = 0; y < map->height; ++y) {
      const CellBox box = cell_box(coords, x, y);
      if (pressed && !press_taken && mouse_x >= box.left && mouse_x <= box.left + box.size &&
          mouse_y >= box.top && mouse_y <= box.top + box.size) {
        press_taken = true;
        world().new_entity().add(CellClick{.x = x, .y = y, .selected = selected});
      }
      const bool reachable = selected && can_move_to(*map, *selected, x, y, true);
      if (reachable) fill_rect(box.left, box.top, box.size, box.size, true, kLightGreen);
      const int32_t picture = map->terrain->at(x, y);
      if (picture == kObstacle) {
        cell_sprite(kObstaclePicture, box, kPictureSize, kWhite);
      } else if (picture >= kFirstFloorTile) {
        cell_tile(kFloorSheet, picture - kFirstFloorTile, box, box.size / kFloorTileSize, kWhite);
      }
      if (reachable && map->exits->at(x, y) && exit_marker_shown(blink_ms)) {
        cell_sprite(kExitPicture, box, kPictureSize, kWhite);
      }
    }
  }

  world().pool<SelectedWarrior>().each([&](ECS::Entity e) {
    if (const Unit* unit = e.try_get<Unit>()) {
      const CellBox box = cell_box(coords, unit->x, unit->y);
      fill_rect(box.left, box.top, box.size, box.size, false, kYellow);
    }
  });
}

std::optional<ECS::Filter> RenderLoot::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Loot>(world);
}

namespace {

// The loot picture, centred on its cell and scaled to the cell.
void draw_loot(const ECS::World& world, const Loot& loot) {
  cell_sprite(kLootPicture, cell_box(world.get<MapCoords>(), loot.x, loot.y), kPictureSize, kWhite);
}

}  // namespace

void RenderLoot::process(ECS::Entity e) { draw_loot(world(), e.get<Loot>()); }

void RenderLoot::process_matches(const ECS::Filter& filter) {
  filter.each<Loot>([&](ECS::Entity, const Loot& loot) { draw_loot(world(), loot); });
}

std::optional<ECS::Filter> RenderUnits::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Unit>(world);
}

// A fighter with no action left and a stunned enemy are drawn grey; a wounded enemy gets a
// bar along the bottom of its cell, green for the health left and red for the rest.
void RenderUnits::process(ECS::Entity e) {
  const Unit& unit = e.get<Unit>();
  const CellBox box = cell_box(world().get<MapCoords>(), unit.x, unit.y);
  const Warrior* warrior = e.try_get<Warrior>();
  const Enemy* enemy = e.try_get<Enemy>();
  const bool grey =
      (warrior != nullptr && warrior->actions_left <= 0) || (enemy != nullptr && e.has<Stunned>());
  const uint32_t colour = grey ? kGrey : kWhite;
  cell_tile(kFigureSheet, unit.picture, box, box.size / kFigureSize, colour);
  if (const AttackStats* attack = e.try_get<AttackStats>(); attack && attack->weapon_icon >= 0) {
    // The weapon takes half the cell.
    cell_tile(kItemSheet, attack->weapon_icon, box, box.size / kItemSize * 0.5, colour);
  }
  if (enemy != nullptr && enemy->health < enemy->max_health) {
    const double bottom = box.top + box.size;
    const double split =
        box.left + box.size * static_cast<double>(enemy->health) / enemy->max_health;
    Line(f(box.left), f(bottom), f(split), f(bottom), kBrightGreen, kBrightGreen);
    Line(f(box.left + box.size), f(bottom), f(split), f(bottom), kRed, kRed);
  }
}

std::optional<ECS::Filter> RenderCanAttack::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Enemy>(world);
}

void RenderCanAttack::process(ECS::Entity e) {
  const std::optional<ECS::Entity> selected = selected_warrior(world());
  if (!selected || !can_attack(*selected, e)) return;
  const Unit& unit = e.get<Unit>();
  cell_sprite(kMarkerPicture, cell_box(world().get<MapCoords>(), unit.x, unit.y), kMarkerSize,
              kBlue);
}

// Threatened cells are marked where they are empty or hold one of the tribe, not under the
// enemies; a shielded selected fighter need not care, so then nothing is marked.
void RenderAttacks::execute() {
  const MapData* map = world().try_get<MapData>();
  if (map == nullptr) return;
  bool shielded = false;
  world().pool<SelectedWarrior>().each(
      [&](ECS::Entity e) { shielded = shielded || e.has<Shielded>(); });
  if (shielded) return;
  const MapCoords& coords = world().get<MapCoords>();
  for (int32_t x = 0; x < map->width; ++x) {
    for (int32_t y = 0; y < map->height; ++y) {
      if (!map->attacked->at(x, y)) continue;
      const ECS::MaybeEntity& there = map->units->at(x, y);
      if (there && !there->has<Warrior>()) continue;
      cell_sprite(kMarkerPicture, cell_box(coords, x, y), kMarkerSize, kRed);
    }
  }
}

namespace {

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
    const GuiRect& r = panel_rect();
    DrawTiled(kFigureSheet, fighter.get<Unit>().picture, f(r.x + r.w / 2), f(r.y + r.h / 2),
              f(r.w / kFigureSize), f(r.h / kFigureSize), 0.0f, kWhite);
  }
  { OpenPanel spacer(0, 0, 2, 2, Anchor::Offset, Anchor::After); }
  const Equip* equip = fighter.try_get<Equip>();
  if (equip == nullptr) return;
  for (const ECS::ItemStack& stack : *equip->items) {
    OpenPanel icon(0, 0, kItemSize, kItemSize, Anchor::Centre, Anchor::After);
    fill_panel(true, kPaleGreen);
    fill_panel(false, kGreen);
    const GuiRect& r = panel_rect();
    DrawTiled(kItemSheet, stack.item.get<LootItem>().icon, f(r.x + r.w / 2), f(r.y + r.h / 2),
              f(r.w / kItemSize), f(r.h / kItemSize), 0.0f, kWhite);
    if (stack.count >= 2) {
      DrawText(font(kBlackFont).id, std::to_string(stack.count).c_str(), f(r.x), f(r.y - 6));
    }
    // The description shows while the mouse rests on the icon, not while it presses.
    if (panel_mouse_state() == MouseOver::Hover) item_tooltip(stack.item);
  }
}

}  // namespace

void RenderHUD::execute() {
  const std::optional<ECS::Entity> selected = selected_warrior(world());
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

#include "combat/map_view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "combat/action_rules.hpp"
#include "combat/battle_map.hpp"
#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "engine/float_cast.hpp"
#include "engine/keys.hpp"
#include "shell/gui_panels.hpp"
#include "shell/pack.hpp"

namespace Combat {

namespace {

using Pack::kExitPicture;
using Pack::kFigureSheet;
using Pack::kFloorSheet;
using Pack::kItemSheet;
using Pack::kLootPicture;
using Pack::kMarkerPicture;
using Pack::kObstaclePicture;

// The square the map fits into, and its centre.
constexpr double kMapWidth = 850;
constexpr double kMapHeight = 600;
constexpr double kMapCentreX = 450;
constexpr double kMapCentreY = 310;

// The exit markers are shown for a quarter second and hidden for the next.
constexpr double kBlinkMs = 250;

using Colour::kBlue;
using Colour::kBrightGreen;
using Colour::kGreen;
using Colour::kGrey;
using Colour::kLightGreen;
using Colour::kRed;
using Colour::kWhite;
using Colour::kYellow;

using Engine::f;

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

// A picture centred on the cell, scaled to the cell.
void cell_sprite(int32_t picture, const CellBox& box, uint32_t colour) {
  const float scale = f(box.size / Pack::picture_width(picture));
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
      if (picture == kObstacleTerrain) {
        cell_sprite(kObstaclePicture, box, kWhite);
      } else if (picture >= kFirstFloorTerrain) {
        cell_tile(kFloorSheet, picture - kFirstFloorTerrain, box,
                  box.size / Pack::tile_size(kFloorSheet), kWhite);
      }
      if (reachable && map->exits->at(x, y) && exit_marker_shown(blink_ms)) {
        cell_sprite(kExitPicture, box, kWhite);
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
  cell_sprite(kLootPicture, cell_box(world.get<MapCoords>(), loot.x, loot.y), kWhite);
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
  cell_tile(kFigureSheet, unit.picture, box, box.size / Pack::tile_size(kFigureSheet), colour);
  if (const AttackStats* attack = e.try_get<AttackStats>(); attack && attack->weapon_icon >= 0) {
    // The weapon takes half the cell.
    cell_tile(kItemSheet, attack->weapon_icon, box, box.size / Pack::tile_size(kItemSheet) * 0.5,
              colour);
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
  cell_sprite(kMarkerPicture, cell_box(world().get<MapCoords>(), unit.x, unit.y), kBlue);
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
      cell_sprite(kMarkerPicture, cell_box(coords, x, y), kRed);
    }
  }
}

}  // namespace Combat

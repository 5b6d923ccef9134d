#include "combat/display_systems.hpp"

#include "ecs/world.hpp"
#include "engine/engine.hpp"

// A step whose body is empty here is not built yet.

namespace Combat {

std::optional<ECS::Filter> CacheUnits::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Unit>(world);
}

// The grids are emptied in place each frame; without a map there is nothing to empty.
void CacheUnits::preprocess() {
  if (const MapData* map = world().try_get<MapData>()) map->units->fill(std::nullopt);
}

void CacheUnits::process(ECS::Entity) {}

std::optional<ECS::Filter> CacheLoot::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Loot>(world);
}

void CacheLoot::preprocess() {
  if (const MapData* map = world().try_get<MapData>()) map->loot->fill(std::nullopt);
}

void CacheLoot::process(ECS::Entity) {}

std::optional<ECS::Filter> CacheAttacks::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Attacker>(world).exclude<Combat::Stunned>();
}

void CacheAttacks::preprocess() {
  if (const MapData* map = world().try_get<MapData>()) map->attacked->fill(false);
}

void CacheAttacks::process(ECS::Entity) {}

void RenderMap::execute() {}

std::optional<ECS::Filter> RenderLoot::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Loot>(world);
}

namespace {

// The loot picture, centred on its cell and scaled to the cell.
void draw_loot(const ECS::World& world, const Loot& loot) {
  constexpr int32_t kLootPicture = 2;
  const MapCoords& coords = world.get<MapCoords>();
  const double s = coords.cell_size;
  const double x = coords.left + loot.x * s + 0.5 * s;
  const double y = coords.top + loot.y * s + 0.5 * s;
  const auto scale = static_cast<float>(s / 100.0);
  Sprite(kLootPicture, static_cast<float>(x), static_cast<float>(y), scale, scale, 0.0f,
         0xFFFFFFFF);
}

}  // namespace

void RenderLoot::process(ECS::Entity e) { draw_loot(world(), e.get<Loot>()); }

void RenderLoot::process_matches(const ECS::Filter& filter) {
  filter.each<Loot>([&](ECS::Entity, const Loot& loot) { draw_loot(world(), loot); });
}

std::optional<ECS::Filter> RenderUnits::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Unit>(world);
}

void RenderUnits::process(ECS::Entity) {}

std::optional<ECS::Filter> RenderCanAttack::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::Enemy>(world);
}

void RenderCanAttack::process(ECS::Entity) {}

void RenderAttacks::execute() {}

void RenderHUD::execute() {}

}  // namespace Combat

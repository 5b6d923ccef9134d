#pragma once
// Putting the units of a battle on the map at its set-up: the zones the groups are drawn in,
// the free-cell search, and the figures the units are drawn with.

#include <cstdint>
#include <functional>
#include <string_view>

#include "ecs/components/battle.hpp"
#include "ecs/components/units.hpp"
#include "ecs/entity.hpp"
#include "ecs/values.hpp"
#include "shell/pack.hpp"

namespace ECS {
class World;
}

namespace Combat {

// The cells a group may stand on: columns x_low..x_high and rows y_low..y_high, both ends
// included.
struct Zone {
  int32_t x_low = 0;
  int32_t x_high = 0;
  int32_t y_low = 0;
  int32_t y_high = 0;

  // One cell of the zone: the column is drawn first, then the row, one rand_int each.
  ECS::v2i draw() const;
};

// low + rand_int(high - low + 1): both ends included, one draw.
int32_t rand_between(int32_t low, int32_t high);

// The free-cell search. The units of a group of `count` are placed one after the other on
// cells of `zone` that `occupancy` shows empty; `place(i, cell)` puts unit i there and enters
// it in `occupancy`, so that the next units see the cell taken. Each unit has T = 100 x count
// looks (at least 1): a cell is drawn, and while a look finds it taken another is drawn, so a
// unit that never finds room costs T + 1 cells. That unit and the rest of the group then stay
// off the map. Returns the number placed.
int32_t place_group(const ECS::EntityGrid& occupancy, int32_t count, const Zone& zone,
                    const std::function<void(int32_t, ECS::v2i)>& place);

// What a unit is drawn with (a tile of the figures' tile sheet) and its names for the battle
// log, as subject and as object.
struct Figure {
  int32_t picture = 0;
  std::string_view name;
  std::string_view name_accusative;
};

inline constexpr Figure kHunterFigure{Pack::kHunterTile, "Охотник", "охотника"};
inline constexpr Figure kFlyerFigure{Pack::kFlyerTile, "Юфа", "Юфу"};
inline constexpr Figure kAlienFigure{Pack::kAlienTile, "Пришелец", "пришельца"};
inline constexpr Figure kRhinocerosFigure{Pack::kRhinocerosTile, "Носорог", "носорога"};
inline constexpr Figure kMammothFigure{Pack::kMammothTile, "Мамонт", "мамонта"};
inline constexpr Figure kBoyFigure{Pack::kBoyTile, "Ребенок", "ребенка"};
inline constexpr Figure kOldManFigure{Pack::kOldManTile, "Старик", "старика"};
inline constexpr Figure kGirlFigure{Pack::kGirlTile, "Ребенок", "ребенка"};
inline constexpr Figure kHuntressFigure{Pack::kHuntressTile, "Охотница", "охотницу"};
inline constexpr Figure kOldWomanFigure{Pack::kOldWomanTile, "Старуха", "старуху"};
inline constexpr Figure kDinosaurFigure{Pack::kDinosaurTile, "Динозавр", "динозавра"};
inline constexpr Figure kWolfFigure{Pack::kWolfTile, "Волк", "волка"};

// The unit record of a figure standing on `cell`.
Unit unit_at(const Figure& figure, ECS::v2i cell);

// A unit that walks takes its cell as it is: the obstacle goes, nothing is drawn on the floor
// under it, and the map's unit grid names it.
void put_walker(const MapData& map, ECS::Entity unit, ECS::v2i cell);

// A new enemy on foot: its unit on `cell`, which it takes as a walker does. The caller adds
// what else it is.
ECS::Entity new_walking_enemy(ECS::World& world, const MapData& map, const Figure& figure,
                              ECS::v2i cell);

// A new flyer (Юфа) over `cell`. It hovers: the obstacle and the floor under it stay, only the
// unit grid names it.
ECS::Entity new_flyer(ECS::World& world, const MapData& map, ECS::v2i cell);

}  // namespace Combat

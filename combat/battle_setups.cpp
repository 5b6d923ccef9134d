/*
 * Builds the battles the hunters go out to and writes the map and its units into the world. Both
 * set-ups draw the enemy numbers, prepare the party, work out the side n, store a new map, then
 * place the party on the left and the enemies towards the right. The party is prepared before the
 * map because n depends on its size. Wolves left without a cell are dealt with last, once placing
 * is over.
 */
#include "combat/battle_setups.hpp"

#include <algorithm>
#include <string>

#include "combat/battle_map.hpp"
#include "combat/party.hpp"
#include "combat/placement.hpp"
#include "ecs/checked.hpp"
#include "ecs/components/camp.hpp"
#include "ecs/components/units.hpp"
#include "ecs/world.hpp"
#include "shell/event_log.hpp"
#include "shell/random.hpp"

namespace Combat {

namespace {

// The size of a pack by the hunt's level; an unknown level meets a single animal.
int32_t pack_size(int32_t level) {
  switch (level) {
    case 3:
      return rand_between(7, 12);
    case 2:
      return rand_between(3, 6);
    case 1:
      return rand_between(1, 2);
    default:
      return 1;
  }
}

// A new map of n x n, stored as the battle's map; the copy shares its grids.
MapData new_map(ECS::World& world, int32_t n) {
  MapData map = generate_map(n);
  world.set(map);
  return map;
}

}  // namespace

void set_up_hunt(ECS::World& world, int32_t level) {
  const Log& log = world.get<Log>();
  ECS::CountMap& store = *world.get<LootStored>().stored;

  const int32_t animals = pack_size(level);
  const Figure& species = rand_int(2) == 0 ? kRhinocerosFigure : kMammothFigure;
  Log::add(log,
           "Вы встретили добычу: " + std::to_string(animals) + " " + std::string(species.name));

  Party party = prepare_fighters(world);
  const int32_t two_f = ECS::mul32(2, party.size());
  // The side is twice the party's size but at least 4: a party of 1 gives 4, one of 5 gives 10.
  const int32_t n = two_f < 5 ? 4 : two_f;
  const MapData map = new_map(world, n);
  // The party's zone begins at column 1, so it does not start on an exit.
  mark_exit_column(map, 0);

  party.place(map, Zone{.x_low = 1, .x_high = 2, .y_low = 0, .y_high = n - 1});
  // The pack waits in the right half of the field.
  place_group(*map.units, animals,
              Zone{.x_low = n / 2, .x_high = n - 1, .y_low = 0, .y_high = n - 1},
              [&](int32_t, ECS::v2i cell) {
                const ECS::Entity animal = new_walking_enemy(world, map, species, cell);
                // Health equal to max_health means unhurt, so RenderUnits draws no bar yet.
                const int32_t hp = rand_between(3, 5);
                animal.add(Enemy{.health = hp, .max_health = hp});
                animal.add(Attacker{});
              });
  party.send_unplaced_wolves_home(store);
}

void set_up_alien_battle(ECS::World& world, int32_t level) {
  const Log& log = world.get<Log>();
  ECS::CountMap& store = *world.get<LootStored>().stored;
  const Management::Statistics& statistics = world.get<Management::Statistics>();

  Log::add(log, "Нападение на пришельцев началось");
  // The raid is counted as it starts, whatever its level or outcome.
  statistics.values->add(Management::StatisticKind::raids, 1);

  int32_t flyers = 0;
  int32_t aliens = 0;
  int32_t dinosaurs = 0;
  if (level == kExpeditionLevel) {
    dinosaurs = rand_float() < 0.2 ? 1 : 0;
    // Flyers and dinosaurs together are two: either one of each, or two flyers.
    flyers = 2 - dinosaurs;
    aliens = rand_between(1, 5);
  } else {
    // StartMap keeps this flag for the same levels and removes it after any other set-up.
    world.set(FinalBattle{});
    flyers = rand_between(3, 5);
    aliens = rand_between(5, 10);
    dinosaurs = rand_between(3, 5);
  }

  Party party = prepare_fighters(world);
  // The field grows until the party's columns take at most half of its width.
  const int32_t two_f = ECS::mul32(2, party.size());
  // Starting at twice the aliens leaves room at the back: 10 aliens give n = 20, so the two back
  // columns hold 40 cells.
  int32_t n = std::max(ECS::mul32(2, aliens), 5);
  while (two_f / n > n * 0.5) n = ECS::add32(n, 1);
  // The division rounds down, so a small party still needs the minimum of 1. A party of 20 against
  // one alien grows n from 5 to 9, where 40 / 9 gives 4 columns.
  const int32_t party_columns = std::max(two_f / n, 1);
  // The cap is a quarter of the 3 * n cells in the flyers' zone, rounded down: 3 when n is 5.
  flyers = std::min(flyers, ECS::mul32(3, n) / 4);

  const MapData map = new_map(world, n);
  mark_exit_column(map, 0);
  const int32_t last = n - 1;
  party.place(map, Zone{.x_low = 1, .x_high = party_columns, .y_low = 0, .y_high = last});

  // Both branches above draw at least one alien, so the range is never empty.
  const int32_t loot = rand_between(1, aliens);
  place_group(*map.loot, loot, Zone{.x_low = n - 3, .x_high = last, .y_low = 0, .y_high = last},
              [&](int32_t, ECS::v2i cell) {
                const ECS::Entity piece = world.new_entity();
                piece.add(Loot{.x = cell.x, .y = cell.y});
                clear_cell(map, cell);
                map.loot->at(cell) = piece;
              });
  // The aliens themselves do not fight; their dinosaurs and flyers do.
  const Zone back{.x_low = n - 2, .x_high = last, .y_low = 0, .y_high = last};
  place_group(*map.units, aliens, back, [&](int32_t, ECS::v2i cell) {
    new_walking_enemy(world, map, kAlienFigure, cell).add(Enemy{.health = 1, .max_health = 1});
  });
  place_group(*map.units, dinosaurs, back, [&](int32_t, ECS::v2i cell) {
    const ECS::Entity dinosaur = new_walking_enemy(world, map, kDinosaurFigure, cell);
    dinosaur.add(Attacker{});
    const int32_t hp = rand_between(10, 15);
    dinosaur.add(Enemy{.health = hp, .max_health = hp});
  });
  place_group(*map.units, flyers, Zone{.x_low = n - 3, .x_high = last, .y_low = 0, .y_high = last},
              [&](int32_t, ECS::v2i cell) { new_flyer(world, map, cell); });
  party.send_unplaced_wolves_home(store);
}

}  // namespace Combat

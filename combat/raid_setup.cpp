#include "combat/raid_setup.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "camp/research_effects.hpp"
#include "combat/battle_map.hpp"
#include "combat/party.hpp"
#include "combat/placement.hpp"
#include "ecs/checked.hpp"
#include "ecs/components/camp.hpp"
#include "ecs/components/equipment.hpp"
#include "ecs/components/items.hpp"
#include "ecs/components/research.hpp"
#include "ecs/components/units.hpp"
#include "ecs/world.hpp"
#include "shell/constants.hpp"
#include "shell/event_log.hpp"
#include "shell/pack.hpp"
#include "shell/random.hpp"

namespace Combat {

namespace {

// The cave above the camp, drawn with tiles of the floor sheet.
constexpr int32_t kCaveRock = floor_terrain(Pack::kCaveRockTile);
constexpr int32_t kCaveMouth = floor_terrain(Pack::kCaveMouthTile);
constexpr int32_t kCaveMouthLeft = floor_terrain(Pack::kCaveMouthLeftTile);
constexpr int32_t kCaveMouthRight = floor_terrain(Pack::kCaveMouthRightTile);
constexpr int32_t kCaveRows = 4;
// The camp square starts this many cells in from the map's left and top edges.
constexpr int32_t kCampInset = 4;

// The side of the camp square: room for about two cells a head, at least 5.
int32_t camp_width(int32_t people) {
  const int32_t twice = ECS::mul32(2, people);
  const auto root = static_cast<int32_t>(std::sqrt(static_cast<double>(std::max(twice, 0))));
  return std::max(5, ECS::add32(root, 1));
}

// The rock of the cave fills the top rows; its mouth opens above the camp's columns, and
// whoever reaches it has fled.
void dig_cave(const MapData& map, int32_t camp) {
  for (int32_t y = 0; y < kCaveRows; ++y) {
    for (int32_t x = 0; x < map.width; ++x) {
      map.blocked->at(x, y) = true;
      map.terrain->at(x, y) = kCaveRock;
    }
  }
  const int32_t mouth_row = kCaveRows - 1;
  const int32_t last = camp + kCampInset - 1;
  for (int32_t x = kCampInset; x <= last; ++x) {
    map.blocked->at(x, mouth_row) = false;
    map.exits->at(x, mouth_row) = true;
    map.terrain->at(x, mouth_row) = kCaveMouth;
  }
  map.terrain->at(kCampInset, mouth_row) = kCaveMouthLeft;
  map.terrain->at(last, mouth_row) = kCaveMouthRight;
}

// Everyone of the camp, hunters first, then the children, then the elders; every second one
// from the first is a woman.
std::vector<ECS::Entity> gather_people(ECS::World& world, const std::vector<int32_t>& total) {
  const int32_t equip_size = std::max(constants().equip_size, 0);
  std::vector<ECS::Entity> people;
  const auto add_group = [&](int32_t group, bool civilian) {
    const int32_t count = ECS::checked_at(total, group);
    for (int32_t i = 0; i < count; ++i) {
      const ECS::Entity person = world.new_entity();
      Equip equip;
      equip.items->reserve(static_cast<std::size_t>(equip_size));
      person.add(equip);
      if (people.size() % 2 == 0) person.add(IsWoman{});
      if (civilian) person.add(Civilian{.group = group});
      people.push_back(person);
    }
  };
  add_group(Management::kHunters, false);
  add_group(Management::kChildren, true);
  add_group(Management::kElders, true);
  return people;
}

bool is_child(ECS::Entity person) {
  const Civilian* civilian = person.try_get<Civilian>();
  return civilian != nullptr && civilian->group == Management::kChildren;
}

// One unit of each kind in turn to the next hunter or elder, the children passed over, until
// the kind runs out or nobody is left; the next kind goes on from there.
void hand_out(const std::vector<ECS::Entity>& kinds, const std::vector<ECS::Entity>& people,
              ECS::CountMap& store) {
  std::size_t next = 0;
  for (const ECS::Entity kind : kinds) {
    const int32_t units = store.get(kind);
    for (int32_t u = 0; u < units; ++u) {
      while (next < people.size() && is_child(people[next])) ++next;
      if (next >= people.size()) break;
      people[next].get<Equip>().items->push_back({.item = kind, .count = 1});
      store.add(kind, -1);
      ++next;
    }
  }
}

// The fastest mounts and boots first; kinds of equal speed in the order of their pool.
std::vector<ECS::Entity> speed_kinds(ECS::World& world) {
  std::vector<ECS::Entity> kinds = world.pool<AddSpeed>().entities();
  std::stable_sort(kinds.begin(), kinds.end(), [](ECS::Entity a, ECS::Entity b) {
    return a.get<AddSpeed>().speed > b.get<AddSpeed>().speed;
  });
  return kinds;
}

// One cell of the border: a side, then a place along it.
ECS::v2i border_cell(int32_t n) {
  const int32_t last = n - 1;
  switch (rand_int(4)) {
    case 0:
      return {0, rand_between(0, last)};
    case 1:
      return {last, rand_between(0, last)};
    case 2:
      return {rand_between(0, last), 0};
    default:
      return {rand_between(0, last), last};
  }
}

// The flyers come in over the border, each on a cell no unit holds. A flyer may redraw its
// cell 100 x count times; when even that finds no room, it and the rest stay away.
void send_flyers(ECS::World& world, const MapData& map, int32_t count) {
  const int32_t redraws = ECS::mul32(100, count);
  for (int32_t i = 0; i < count; ++i) {
    ECS::v2i cell = border_cell(map.width);
    int32_t drawn = 0;
    while (map.units->at(cell).has_value()) {
      if (drawn == redraws) return;
      cell = border_cell(map.width);
      ++drawn;
    }
    new_flyer(world, map, cell);
  }
}

}  // namespace

void set_up_raid(ECS::World& world) {
  const Log& log = world.get<Log>();
  ECS::CountMap& store = *world.get<LootStored>().stored;
  const std::vector<int32_t>& total = *world.get<Management::Population>().total;

  Log::add(log, "Юфы напали на ваше становище! Убегайте кто может");
  const bool cave = research_in_force<ResearchCave>(world);
  int32_t people_count = 0;
  for (const int32_t group : total) people_count = ECS::add32(people_count, group);
  const int32_t camp = camp_width(people_count);
  const int32_t n = ECS::add32(camp, 2 * kCampInset);
  MapData map = generate_map(n);
  world.set(map);
  world.set(RaidSavings{});
  mark_exit_border(map);
  if (cave) {
    Log::add(log, "Прячьтесь в пещеру!");
    dig_cave(map, camp);
  }

  const std::vector<ECS::Entity> people = gather_people(world, total);
  hand_out(speed_kinds(world), people, store);
  hand_out(world.pool<AmmoHitsUFO>().entities(), people, store);
  Party party;
  for (const ECS::Entity person : people) party.add(person);
  // Every wolf of the store comes out to defend the camp.
  const std::vector<ECS::Entity> wolf_kinds = world.pool<CreateWolf>().entities();
  for (const ECS::Entity kind : wolf_kinds) {
    const int32_t units = store.get(kind);
    for (int32_t u = 0; u < units; ++u) party.add(make_wolf(world, kind));
  }
  for (const ECS::Entity kind : wolf_kinds) store.erase(kind);

  const int32_t last = camp + kCampInset - 1;
  party.place(map, Zone{.x_low = kCampInset, .x_high = last, .y_low = kCampInset, .y_high = last});
  send_flyers(world, map, camp);
  party.send_unplaced_wolves_home(store);
}

}  // namespace Combat

#pragma once
// The working values of one yearly turn, shared by its steps (year_systems.cpp) and by the
// offerings and closing events that it calls at fixed points (year_events.cpp).

#include <array>
#include <cstdint>
#include <string_view>

#include "ecs/world.hpp"

namespace Management {

// One value per population group: children, hunters, elders.
using GroupCounts = std::array<int32_t, 3>;

struct YearTurn {
  ECS::World& world;
  ECS::Entity event;  // the `NextMonth` being processed

  int32_t gathered = 0;   // food the free members found this year; it is eaten at once
  int32_t demand = 0;     // food the tribe eats
  int32_t available = 0;  // all food there is
  int32_t safe = 0;       // the part of it that keeps
  int32_t keep = 0;       // the surplus carried into next year
  bool starved = false;   // there was not enough food

  GroupCounts total{};   // the head counts as the year changes them
  GroupCounts fed{};     // of those, the ones who got food
  GroupCounts hungry{};  // the ones who died of hunger
  GroupCounts deaths{};  // deaths of age and illness, after medicine
  int32_t disease_deaths = 0;
  int32_t born = 0;
  int32_t grown = 0;   // children who became hunters
  int32_t aged = 0;    // hunters who became elders
  GroupCounts next{};  // the tribe at the end of the year

  // Tells the player.
  void say(std::string_view text) const;
};

// `count` x `rate` per mille, rounded at random (one `rand_float`, always drawn). The product
// is checked.
int32_t per_mille_of(int32_t count, int32_t rate);

// The hooks of the year, in the order the turn calls them.
// What the dead leave to a tribe that eats them.
void take_loot_from_the_dead(YearTurn& turn);
// The spirits' share of the people, then of the store.
void make_offerings(YearTurn& turn);
// After the new tribe is stored: the storm, the end of the tribe, the aliens' patience, the
// year's work.
void close_the_year(YearTurn& turn);

}  // namespace Management

/*
 * Turns free people into loose food. `gather` takes the people out of the free count even when
 * they find nothing, and uses `room` as given, without comparing it with the limit.
 */
#include "camp/gathering.hpp"

#include <algorithm>
#include <string>

#include "ecs/checked.hpp"
#include "shell/constants.hpp"
#include "shell/event_log.hpp"
#include "shell/random.hpp"

namespace Management {

int32_t gathering_room(const ECS::World& w) {
  return ECS::sub32(constants().free_food_limit,
                    w.get<Reserves>().values->get(ReserveKind::free_food));
}

void gather(ECS::World& w, int32_t group, int32_t chosen, int32_t room) {
  const GameConstants& c = constants();
  int32_t& free = ECS::checked_at(*w.get<Population>().free, group);
  // With 30 chosen and 20 free, 20 go; a constant of 500 then gives about 10 food, and a room of 4
  // cuts that to 4.
  const int32_t n = std::min(chosen, free);
  free = ECS::sub32(free, n);
  // One draw whatever n is: the order of draws is part of the game.
  const int32_t found = std::min(round_random(c.free_food * static_cast<double>(n) / 1000.0), room);
  ReserveTable& table = *w.get<Reserves>().values;
  table.add(ReserveKind::free_food, found);
  if (found > 0) {
    Log::add(w.get<Log>(),
             std::to_string(n) + " человек собрали " + std::to_string(found) + " еды");
  }
  // Tested on the total after the addition, so land that was already at its limit logs this too.
  if (table.get(ReserveKind::free_food) >= c.free_food_limit) {
    Log::add(w.get<Log>(), "Больше съедобных кореньев в окрестностях нет");
  }
}

}  // namespace Management

#pragma once
// Shaping the camp of a screen test by hand between frames.

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "engine/draw_list.hpp"

namespace test::camp {

inline void set_population(ECS::World& w, std::vector<int32_t> total, std::vector<int32_t> free) {
  w.set(Management::Population{.total = ECS::Shared(std::move(total)),
                               .free = ECS::Shared(std::move(free))});
}

// The loose food; the menu's total follows it in the next frame.
inline void set_free_food(ECS::World& w, int32_t food) {
  w.get<Management::Reserves>().values->set(Management::ReserveKind::free_food, food);
}

// A research entity of the test's own: its name, cost and prerequisites.
inline ECS::Entity add_research(ECS::World& w, std::string name, int32_t cost = 10,
                                ECS::EntityList required = {}, std::string description = "") {
  return w.new_entity()
      .add(ResearchArea{.name = std::move(name),
                        .description = std::move(description),
                        .cost = cost,
                        .required = ECS::Shared(std::move(required))})
      .add(ResearchProgress{})
      .add(ResearchWorkers{});
}

// Completes the research that carries `Marker`, or a new one made for it.
template <class Marker>
ECS::Entity complete_research(ECS::World& w) {
  ECS::NormalPool<Marker>& pool = w.pool<Marker>();
  ECS::Entity r = pool.is_empty() ? add_research(w, std::string(Marker::kKindName)).add(Marker{})
                                  : ECS::Entity{pool.dense_entities()[0], &w};
  if (!r.has<ResearchComplete>()) r.add(ResearchComplete{});
  return r;
}

// Draw calls compared without their layer, which the screens leave to the engine.
template <class Call>
std::vector<Call> unlayered(std::vector<Call> calls) {
  for (Call& c : calls) c.layer = 0;
  return calls;
}

}  // namespace test::camp

namespace test::camp {

// Destroys every entity that holds `T`.
template <class T>
void destroy_all(ECS::World& w) {
  const auto ids = w.pool<T>().dense_entities();
  for (int32_t id : std::vector<int32_t>(ids.begin(), ids.end())) ECS::Entity{id, &w}.destroy();
}

// An item kind of the test's own, with its picture tile and, above 0, its stack size.
inline ECS::Entity add_item(ECS::World& w, std::string name, int32_t tile, int32_t stack = 0) {
  ECS::Entity e = w.new_entity().add(LootItem{.name = std::move(name), .rarity = 1, .icon = tile});
  if (stack > 0) e.add(Stackable{.stack_size = stack});
  return e;
}

inline void store(ECS::World& w, ECS::Entity item, int32_t count) {
  w.get<LootStored>().stored->set(item, count);
}
inline int32_t stored(ECS::World& w, ECS::Entity item) {
  return w.get<LootStored>().stored->get(item);
}

}  // namespace test::camp

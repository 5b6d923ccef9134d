#pragma once
// `ECS::Entity`: the value handle {id, world} through which the game reaches components.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ECS {

class World;

struct Entity {
  int32_t id = -1;
  World* world = nullptr;

  // Per-kind operations (defined in world.hpp). For a singleton kind the entity plays no
  // part: the world's one value is read or written.
  template <class T>
  Entity add(T value) const;  // returns the entity, so adds chain
  template <class T>
  Entity set(T value) const;
  template <class T>
  const T& get() const;
  template <class T>
  const T* try_get() const;  // nothing when absent (`get_or_nil`)
  template <class T>
  T* get_ptr() const;  // for change in place; fails like `get` when absent
  template <class T>
  bool has() const;
  template <class T>
  void remove() const;
  template <class T>
  void remove_if_present() const;

  // Removes every component of the entity and frees its id.
  void destroy() const;

  // "Entity{3}[RenderSprite,RenderPosition,]": the normal kinds held, in index order.
  std::string to_string() const;

  friend bool operator==(const Entity& a, const Entity& b) {
    return a.id == b.id && a.world == b.world;
  }
};

// The entity text of `id` in `world`.
std::string entity_text(const World& world, int32_t id);

}  // namespace ECS

template <>
struct std::hash<ECS::Entity> {
  std::size_t operator()(const ECS::Entity& e) const noexcept {
    std::size_t h = std::hash<const void*>{}(e.world);
    return h ^ (static_cast<std::size_t>(static_cast<uint32_t>(e.id)) * 0x9E3779B97F4A7C15ull);
  }
};

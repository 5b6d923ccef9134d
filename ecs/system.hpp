#pragma once
// Systems and system trees.
//
// A system has five steps, each doing nothing unless overridden: `init` once when its tree
// starts, then per frame `preprocess`, `process` for every entity of its filter, and
// `execute`; `teardown` when the tree stops. A tree (`ECS::Systems`) is a system that owns
// an ordered list of children and one filter (or none) per child.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ecs/entity.hpp"
#include "ecs/filter.hpp"

namespace ECS {

class World;

class System {
 public:
  explicit System(World& world) : world_(&world) {}
  System(const System&) = delete;
  System& operator=(const System&) = delete;
  virtual ~System() = default;

  // The name the tree's messages show; classes outside the game's own show "ECS::System".
  virtual std::string_view class_name() const { return "ECS::System"; }

  virtual void init() {}
  // The entities of `process`, built on `world` by the holding tree; nothing when the
  // system has no per-entity step.
  virtual std::optional<Filter> filter(World& world) {
    (void)world;
    return std::nullopt;
  }
  virtual void preprocess() {}
  virtual void process(Entity e) { (void)e; }
  // The frame's per-entity step: `process` for each entity of `filter`'s `each_match`. A
  // system whose `process` reads its filter's kinds may walk them with the filter's typed
  // walk instead, which visits the same entities in the same order.
  virtual void process_matches(const Filter& filter) {
    filter.each_match([this](Entity e) { process(e); });
  }
  virtual void execute() {}
  virtual void teardown() {}

  World& world() const { return *world_; }

  // A tree skips an inactive child; nothing in the game clears it.
  bool active = true;

 private:
  World* world_;
};

class Systems : public System {
 public:
  explicit Systems(World& world) : System(world) {}

  std::string_view class_name() const override { return "ECS::Systems"; }

  // Appends a child. On a started tree the child is set up at once (its `init`, then its
  // filter); when that fails the tree stays as it was.
  Systems& add(std::unique_ptr<System> child);
  template <class T, class... Args>
  Systems& add(Args&&... args) {
    return add(std::make_unique<T>(world(), std::forward<Args>(args)...));
  }

  // Starts the tree: the children's `init` depth first, then one filter per child.
  void init() override;
  // One frame: per active child, `preprocess`, `process` for each match, `execute`.
  void execute() override;
  // Stops the tree and its child trees.
  void teardown() override;

  bool started() const { return started_; }
  const std::vector<std::unique_ptr<System>>& children() const { return children_; }
  // The filter of child i, or nullptr.
  const Filter* filter_of(std::size_t i) const { return filters_[i].get(); }
  std::size_t filter_count() const { return filters_.size(); }

  // "[A, B]": the class names of the children.
  std::string children_text() const;

 private:
  std::unique_ptr<Filter> build_filter(System& child);

  std::vector<std::unique_ptr<System>> children_;
  std::vector<std::unique_ptr<Filter>> filters_;
  bool started_ = false;
};

// Removes every component of one kind at its place in the tree. Creating one lets event
// components of that kind be added in its world.
class RemoveAllOf : public System {
 public:
  RemoveAllOf(World& world, int32_t kind);
  template <class T>
  static std::unique_ptr<RemoveAllOf> of(World& world) {
    return std::make_unique<RemoveAllOf>(world, T::kKindIndex);
  }

  std::string_view class_name() const override { return "ECS::RemoveAllOf"; }
  // Of the kind, on the remover's own world. A singleton kind has none: a remover never
  // clears a singleton.
  std::optional<Filter> filter(World& world) override;
  void process(Entity e) override;

  int32_t kind() const { return kind_; }

 private:
  int32_t kind_;
};

}  // namespace ECS

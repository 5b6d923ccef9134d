/*
 * Runs trees of systems frame by frame. `children_` and `filters_` are parallel once a tree has
 * started: `init` builds the filters, `add` then extends both lists, and `execute` reads them by
 * the same index. Before the start, `add` just stores the child and leaves its setup to `init`.
 */
#include "ecs/system.hpp"

#include "ecs/registry.hpp"
#include "ecs/runtime_kind.hpp"
#include "ecs/system_errors.hpp"
#include "ecs/world.hpp"

namespace ECS {

std::string Systems::children_text() const {
  std::string text = "[";
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (i > 0) text += ", ";
    text += children_[i]->class_name();
  }
  text += "]";
  return text;
}

// Null stands for a child without a per-entity step, which `execute` then skips.
std::unique_ptr<Filter> Systems::build_filter(System& child) {
  std::optional<Filter> filter = child.filter(world());
  return filter ? std::make_unique<Filter>(std::move(*filter)) : nullptr;
}

Systems& Systems::add(std::unique_ptr<System> child) {
  if (!started_) {
    children_.push_back(std::move(child));
    return *this;
  }
  if (auto* tree = dynamic_cast<Systems*>(child.get()); tree && tree->started()) {
    throw errors::already_initialized(tree->class_name());
  }
  // Room in both lists is made first, so the two `push_back` calls after setup need no allocation
  // and cannot leave one list longer than the other.
  children_.reserve(children_.size() + 1);
  filters_.reserve(filters_.size() + 1);
  child->init();
  std::unique_ptr<Filter> filter = build_filter(*child);
  children_.push_back(std::move(child));
  filters_.push_back(std::move(filter));
  return *this;
}

void Systems::init() {
  if (started_) throw errors::already_initialized(class_name());
  for (auto& child : children_) child->init();
  // Built aside and moved in at the end, so a throw while building leaves `filters_` as it was.
  std::vector<std::unique_ptr<Filter>> filters;
  filters.reserve(children_.size());
  for (auto& child : children_) filters.push_back(build_filter(*child));
  filters_ = std::move(filters);
  started_ = true;
}

void Systems::execute() {
  if (!started_) throw errors::wasnt_initialized(children_text());
  // The length is read again after every child.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    // Refers to the system itself, not to its slot in the vector, so it stays valid if a child
    // appended during this call makes `children_` reallocate.
    System& child = *children_[i];
    if (!child.active) continue;
    child.preprocess();
    if (const Filter* filter = filters_[i].get()) child.process_matches(*filter);
    child.execute();
  }
}

void Systems::teardown() {
  if (!started_) throw errors::not_initialized(class_name());
  for (auto& child : children_) {
    if (auto* tree = dynamic_cast<Systems*>(child.get())) tree->teardown();
  }
  started_ = false;
}

RemoveAllOf::RemoveAllOf(World& world, int32_t kind) : System(world), kind_(kind) {
  world.pool_for(kind).mark_remover();
}

std::optional<Filter> RemoveAllOf::filter(World&) {
  if (kind_info(kind_).singleton) return std::nullopt;
  return Filter::of(System::world(), kind_);
}

void RemoveAllOf::process(Entity e) { remove_kind(e, kind_); }

}  // namespace ECS

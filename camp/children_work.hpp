#pragma once
// The children's work: searching the forest and the mountains, lighting the camp fire and
// crafting, with the accidents of the crafts. A work is done at once and spends the year's
// free children and the extra work of their tools, which the yearly turn renews.

#include <cstdint>
#include <string_view>
#include <vector>

#include "ecs/entity.hpp"
#include "ecs/values.hpp"
#include "ecs/world.hpp"

namespace Management {

// A work the children can do now: a search, lighting the fire or a craft, by its recipe.
struct ChildrenWork {
  enum Kind { Seek, Fire, Craft } kind;
  ECS::Entity recipe;
};

// The children's counts and what their tools give, as they stand.
struct Children {
  ECS::World& w;

  int32_t& total() const;
  int32_t& free() const;
  ReserveTable& reserves() const;
  // The tools' extra work not yet spent this year, in child-years.
  int32_t tools_left() const;
  // The child-years the children can still give this year, tools included.
  int32_t work_power() const;
  ECS::CountMap& store() const;

  // One child dies at work, told in the log by `message`.
  void lose_one(std::string_view message) const;
};

// The works on offer, in the order they are listed: the searches that can find something,
// then the crafts once the fire burns, or the ways to light it while it is out.
std::vector<ChildrenWork> children_works(ECS::World& w);

// The most times `work` can be done now.
int32_t work_bound(const Children& c, const ChildrenWork& work);

// Does `work` `n` times (n >= 1, at most its bound), with the draws of its chances.
void do_work(const Children& c, const ChildrenWork& work, int32_t n);

}  // namespace Management

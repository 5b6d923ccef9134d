#pragma once
// The children's work window.

#include <cstdint>
#include <string_view>

#include "ecs/entity.hpp"
#include "ecs/system.hpp"
#include "screens/window_with_scroll.hpp"

namespace Management {

// A work the children can do now: a search, lighting the fire or a craft, by its recipe.
struct ChildrenWork {
  enum Kind { Seek, Fire, Craft } kind;
  ECS::Entity recipe;
};

// The children's work window. Until the tribe knows fire the children only play; then they
// search the forest and the mountains, light the camp fire while it is out, and craft once it
// burns. A work is done at once, in the frame of the click; it spends the year's free children
// and the extra work of their tools, which the yearly turn renews.
class RenderFire : public Management::WindowWithScroll {
 public:
  using WindowWithScroll::WindowWithScroll;
  std::string_view class_name() const override { return "Management::RenderFire"; }
  void execute() override;

 private:
  void header();
  RowEnd row(const ChildrenWork& work, int32_t position);

  StockList stock;
};

}  // namespace Management

#pragma once
// The children's work window.

#include <string_view>

#include "ecs/system.hpp"
#include "screens/window_with_scroll.hpp"

namespace Management {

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

  StockList stock;
};

}  // namespace Management

#pragma once
// The children's work window.

#include <cstdint>
#include <string_view>

#include "camp/children_work.hpp"
#include "ecs/system.hpp"
#include "screens/window_with_scroll.hpp"

namespace Management {

// The children's work window. Until the tribe knows fire the children only play; then it lists
// the works on offer with what each takes and makes, and sends the children to the one
// clicked, at once, in the frame of the click.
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

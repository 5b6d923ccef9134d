#pragma once
// The hunters' window.

#include <optional>
#include <string_view>

#include "ecs/entity.hpp"
#include "ecs/system.hpp"
#include "screens/window_with_scroll.hpp"

namespace Management {

// The hunters' window: the battles on offer, a number of hunters for each, and the items the
// hunters can take along. Sending hunters opens the equipment screen over it.
class RenderLeader : public Management::WindowWithScroll {
 public:
  using WindowWithScroll::WindowWithScroll;
  std::string_view class_name() const override { return "Management::RenderLeader"; }
  void execute() override;

 private:
  RowEnd scenario_row(ECS::Entity scenario, int32_t position, int32_t free_hunters);

  StockList stock;
};

}  // namespace Management

#pragma once
// The elders' research window.

#include <string_view>
#include <vector>

#include "ecs/system.hpp"
#include "ecs/values.hpp"
#include "screens/window_with_scroll.hpp"

namespace Management {

// The elders' research window: the research the tribe may take up, the research under way
// and the research done, with the description of the one selected on the right; elders are
// added to the crew of an unfinished research, which works at the end of the year.
class RenderShaman : public Management::WindowWithScroll {
 public:
  using WindowWithScroll::WindowWithScroll;
  std::string_view class_name() const override { return "Management::RenderShaman"; }
  void execute() override;

 private:
  void header();
  void description();
  std::vector<ECS::Entity> research_list();
  RowEnd row(ECS::Entity research, int32_t position);

  // The research described on the right, for the whole run; not saved.
  ECS::MaybeEntity selected;
};

}  // namespace Management

#pragma once
// The camp menu: the game's main screen between battles.

#include <array>
#include <cstdint>
#include <string_view>

#include "ecs/system.hpp"

namespace Management {

// The promotional line of the menu's top row, shown until the first year ends.
inline constexpr std::string_view kPromoLine = "Племя ждёт своего вождя: начните первый год!";

// The camp menu: the food indicator, the three group cards that open the work windows, the
// row that sends free people to gather food, the years until the aliens attack, the button
// that ends the year, and the top line.
class RenderMenu : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Management::RenderMenu"; }
  void execute() override;

 private:
  void food_indicator();
  void cards();
  void gathering_row();
  void countdown();
  void end_of_year();
  void top_line();

  // The people chosen on the gathering row, per group; they live only in the menu.
  std::array<int32_t, 3> seek_counts{};
};

}  // namespace Management

#pragma once
// The equipment screen before a battle.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ecs/entity.hpp"
#include "ecs/system.hpp"
#include "shell/gui_state.hpp"

namespace Management {

// The equipment screen and the start of a battle. It makes one fighter per hunter sent,
// shows the fighters on the left and the store's wearable items on the right, lets the player
// drag items between them, and starts the battle or gives up.
class RenderInventory : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "Management::RenderInventory"; }
  void execute() override;

  // The screen's state, kept from frame to frame and from one opening to the next.
  int32_t fighter_scroll = 0;  // fighters skipped at the top of their list
  int32_t stock_scroll = 0;    // listed store entries skipped at the top of the stock list
  bool stock_fits = true;      // the stock list of the last frame fitted its panel

 private:
  // A store entry the stock list shows.
  struct Listed {
    ECS::Entity kind;
    int32_t count;
  };
  std::vector<Listed> listed_stock();
  // Where an item dropped lands on a fighter: its row on the screen.
  struct DropTarget {
    ECS::Entity fighter;
    GuiRect rect;
  };

  void clamp_scrolls(int32_t fighters, int32_t listed);
  void fighter_buttons(int32_t fighters, bool just_shown);
  // The fighters' rows; returns the drop target of every fighter up to the last shown.
  std::vector<DropTarget> fighter_rows();
  void stock_buttons(bool just_shown);
  // The stock list; whether it drew a row or ran out of room.
  bool stock_rows(const std::vector<Listed>& listed);
  // The start; false when the battle started at once and the frame ends.
  bool start_button(bool just_shown, bool stock_shown);
  void cancel_button(bool just_shown);
  void drag(const std::vector<DropTarget>& targets);
};

}  // namespace Management

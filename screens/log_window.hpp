#pragma once
// The event log window: the strip of the newest messages at the bottom of the screen.

#include <array>
#include <string_view>

#include "ecs/system.hpp"
#include "shell/fonts.hpp"

// The log window, drawn in every frame, in the camp and in battle.
class ShowLog : public ECS::System {
 public:
  using System::System;
  std::string_view class_name() const override { return "ShowLog"; }
  // Makes the strip's fonts and an empty log.
  void init() override;
  // Draws the lines of the log, oldest first, the newest in the brightest grey.
  void execute() override;

 private:
  // Entry k is the font of the k-th newest line; entry 0 is never drawn.
  std::array<FontRecord, 7> fonts_{};
};

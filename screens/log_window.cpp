#include "screens/log_window.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ecs/world.hpp"
#include "shell/gui_panels.hpp"

void ShowLog::init() {
  // White, then each of red, green and blue 25 darker per entry.
  for (std::size_t k = 0; k < fonts_.size(); ++k) {
    const auto grey = static_cast<uint32_t>(255 - 25 * k);
    fonts_[k] = create_font(16, (grey << 24) | (grey << 16) | (grey << 8) | 0xFFu);
  }
  world().set(Log{});
}

void ShowLog::execute() {
  const std::vector<std::string>& lines = *world().get<Log>().lines;
  // Centred, its bottom edge 5 pixels above the bottom of the screen.
  OpenPanel strip(0, 5, 800, 144, Anchor::Centre, Anchor::End);
  fill_panel(true, Colour::kBlack);
  // A log never holds more than six lines; one read from a file is shown by its newest six.
  const std::size_t n = std::min(lines.size(), fonts_.size() - 1);
  for (std::size_t i = lines.size() - n; i < lines.size(); ++i) {
    OpenPanel row(0, 0, 800, 24, Anchor::Offset, Anchor::After);  // stacking down from the top
    panel_text(fonts_[lines.size() - i].id, lines[i], Align::Start, Align::Start);
  }
}

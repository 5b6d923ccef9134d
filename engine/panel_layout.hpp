#pragma once
// Placing GUI panels by their anchors, and the mouse position relative to a panel.

#include <cstdint>

namespace Engine {

struct PanelRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PanelRect&) const = default;
};

// Places a w x h panel with offset (x, y) in `parent`. Per axis, anchor 0 or 1 puts it at the
// parent's start plus the offset; 2 centres it and adds the offset; 3 puts it against the
// parent's end edge, the offset moving it inwards; 4 puts it right after (horizontal) or below
// (vertical) `previous`, the panel opened last in the same parent, plus the offset, or at the
// parent's start plus the offset when there is none (`previous` null). Unknown anchors count
// as 0. Non-finite values count as 0 and negative sizes as 0, so the result is always finite.
PanelRect place_panel(const PanelRect& parent, const PanelRect* previous, float x, float y, float w,
                      float h, int32_t h_anchor, int32_t v_anchor);

// The mouse coordinate `mouse` relative to [start, start + size]: 0 on the start edge, 1 on
// the end edge. An empty extent gives 0 exactly on its edge and -1 elsewhere.
float relative_position(float mouse, float start, float size);

// GetGUICoord for `rect`: 0 to 3 its x, y, w, h; 4 and 5 the mouse relative to it; else 0.
float gui_coord(const PanelRect& rect, float mouse_x, float mouse_y, int32_t k);

}  // namespace Engine

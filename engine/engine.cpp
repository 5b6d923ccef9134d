// The engine functions. Every value may come from a save file, so each call checks its
// arguments first: an unknown resource or font, a non-finite number or a null text makes
// the call do nothing.

#include "engine/engine.hpp"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core.hpp"
#include "engine/errors.hpp"
#include "engine/float_cast.hpp"
#include "engine/text.hpp"

namespace {

using Engine::Core;
using Engine::core;

// The largest width or height EngineSet accepts, itself included.
constexpr int32_t kMaxWindowSide = 16384;
constexpr int32_t kMaxFontSize = 1000;
constexpr float kMaxFontScale = 100;

// False as soon as one value is infinite or NaN.
bool finite(std::initializer_list<float> values) {
  for (const float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Sprites and tiles are seen through the camera: moved by -position, scaled, then turned.
struct Placed {
  float x, y, scale_x, scale_y, angle;
};

// Fills `out` with the window position, scale and angle. With the camera at (100, 0), scale 2 and
// angle 90, the point (110, 0) becomes (20, 0) after scaling and about (0, 20) after the turn:
// clockwise, as y grows downwards.
bool through_camera(float x, float y, float scale_x, float scale_y, float angle, Placed* out) {
  const Engine::CameraView& cam = core().camera;
  // In double, the difference of two finite floats cannot overflow; to_float later turns a result
  // too large for a float into infinity.
  const double dx = (double{x} - cam.x) * cam.scale_x;
  const double dy = (double{y} - cam.y) * cam.scale_y;
  double sx = dx, sy = dy;
  if (cam.angle != 0) {
    const double a = cam.angle * std::numbers::pi / 180.0;
    sx = dx * std::cos(a) - dy * std::sin(a);
    sy = dx * std::sin(a) + dy * std::cos(a);
  }
  *out = {Engine::to_float(sx), Engine::to_float(sy), scale_x * cam.scale_x, scale_y * cam.scale_y,
          Engine::to_float(double{angle} + cam.angle)};
  // The camera's own values are finite, but the products and sums may not be. False here makes
  // Sprite and DrawTiled drop the call.
  return finite({out->x, out->y, out->scale_x, out->scale_y, out->angle});
}

// The repaired text and its size in `font`, or false when nothing can be drawn.
bool measured(int32_t font, const char* text, std::string* repaired, float* w, float* h) {
  Core& c = core();
  const Engine::FontSpec* face = c.font(font);
  // These failures leave the outputs untouched. The backend is null until something has set one,
  // so text cannot be measured before that.
  if (face == nullptr || text == nullptr || c.backend == nullptr) return false;
  *repaired = Engine::repair_utf8(text);
  c.backend->measure(font, *face, *repaired, w, h);
  return finite({*w, *h});
}

}  // namespace

// Settings are fixed once EngineInit has succeeded; later calls are logged and change nothing.
void EngineSet(int32_t key, int32_t value) {
  Core& c = core();
  if (c.started) return c.write_log(Engine::log_text::setting_after_start(key));
  // Both ranges are worked out first and the key picks the one that counts. A width of 0 matches
  // no branch, so it reaches the last one and is logged as ignored.
  const bool side = value >= 1 && value <= kMaxWindowSide;
  const bool flag = value == 0 || value == 1;
  if (key == Engine::kSetWidth && side) {
    c.width = value;
  } else if (key == Engine::kSetHeight && side) {
    c.height = value;
  } else if (key == Engine::kSetVsync && flag) {
    c.vsync = value;
  } else if (key == Engine::kSetFullscreen && flag) {
    c.fullscreen = value;
  } else {
    c.write_log(Engine::log_text::setting_ignored(key, value));
  }
}

// Loads the pack, then starts the window, and marks the engine started last. A failure on the way
// leaves `started` false, so settings can still change and the call can be repeated.
bool EngineInit(const char* folder) {
  Core& c = core();
  if (c.started) {
    c.write_log(Engine::log_text::already_started());
    return true;
  }
  // Drops the reason of an earlier failed attempt.
  c.start_failure.clear();
  const bool headless = c.choice == Engine::Backend::Headless;
  const bool given = folder != nullptr || !c.resource_folder.empty();
  const auto path = Engine::resolve_pack_folder(folder ? folder : "", c.resource_folder);
  // With an error code, exists() reports a file system error as false instead of throwing. A
  // headless run then goes on with the pack entries it already has.
  std::error_code ec;
  // The headless backend runs without a pack; the window needs one.
  if (given && (!headless || std::filesystem::exists(path / "manifest", ec))) {
    // The pack is assigned after load_pack returns, so a throw leaves the former one in place.
    try {
      c.pack = Engine::load_pack(
          path, [&c](const std::string& line) { c.write_log(line); }, c.needs);
    } catch (const Engine::Error& e) {
      c.start_failure = e.what();
      return false;
    }
  } else if (!headless) {
    c.start_failure = Engine::errors::no_pack_folder();
    return false;
  }
  if (!headless) {
    // Core takes the window backend over once it has started; if start() fails, it is destroyed
    // here.
    auto window = Engine::make_window_backend();
    if (!window->start()) return false;  // it says why
    c.backend = std::move(window);
  }
  c.started = true;
  return true;
}

// Setting keys and their read-only twins give the same stored value; an unknown key gives 0.
int32_t EngineGet(int32_t key) {
  const Core& c = core();
  switch (key) {
    case Engine::kSetWidth:
    case Engine::kGetWidth:
      return c.width;
    case Engine::kSetHeight:
    case Engine::kGetHeight:
      return c.height;
    case Engine::kSetVsync:
      return c.vsync;
    case Engine::kSetFullscreen:
      return c.fullscreen;
    default:
      return 0;
  }
}

// The order matters: the finished frame is presented before the records swap, and the input of the
// new frame is read after its number is set.
bool EngineProcess() {
  Core& c = core();
  if (c.backend != nullptr) c.backend->present(c.current);
  // The last frame's record is kept and the one before it emptied for this frame: a frame
  // draws about as much as the last, so its record grows without moving its calls.
  std::swap(c.previous, c.current);
  c.current.calls.clear();
  c.current.panels.clear();
  // Counted up first, so the new record, the script and the close frame below all go by the same
  // number.
  c.current.number = ++c.processed;
  // Panels last one frame. Until Panel is called again, GetGUICoord works on an all-zero
  // rectangle.
  c.panels.clear();
  c.last_child.clear();
  c.last_panel = {};

  c.input.begin_frame();
  std::vector<Engine::InputEvent> events;
  if (c.backend != nullptr) c.backend->poll(&events);
  for (const auto& e : events) c.input.apply(e);
  // Takes the events due by now and stops at the first later one, so the script must be sorted by
  // frame. With events at frames 1, 1 and 3, the first call applies two, the second none and the
  // third the last.
  while (c.script_next < c.script.size() && c.script[c.script_next].frame <= c.processed) {
    c.input.apply(c.script[c.script_next++].event);
  }
  // Goes through the same input path as other events, so the return value below already sees it.
  if (c.processed == c.close_frame) c.input.apply({Engine::InputType::Close});
  return !c.input.close_requested();
}

void EngineLog(const char* text) {
  if (text != nullptr) core().write_log(Engine::repair_utf8(text));
}

// The pointer leads into the pack's own storage, so it must not be used after that entry or the
// pack is replaced.
const uint8_t* RawResource(int32_t number, int32_t* size) {
  static constexpr uint8_t kEmpty = 0;
  const Core& c = core();
  const auto it = c.pack.raws.find(number);
  if (size != nullptr)
    *size = it == c.pack.raws.end() ? 0 : static_cast<int32_t>(it->second.size());
  if (it == c.pack.raws.end()) return nullptr;
  // An empty resource gives a non-null pointer with size 0, which tells it apart from an unknown
  // number.
  return it->second.empty() ? &kEmpty : it->second.data();
}

int32_t FontCreate(int32_t resource, int32_t size, uint32_t colour, int32_t flags, float scale_x,
                   float scale_y) {
  Core& c = core();
  // Zero, negative and non-finite scales fail, as does anything above kMaxFontScale.
  const auto scale_ok = [](float s) { return std::isfinite(s) && s > 0 && s <= kMaxFontScale; };
  if (size < 1 || size > kMaxFontSize || !scale_ok(scale_x) || !scale_ok(scale_y)) {
    c.write_log(Engine::log_text::font_bad_arguments(resource, size));
    return 0;
  }
  if (c.pack.fonts.count(resource) == 0) {
    c.write_log(Engine::log_text::font_unknown_resource(resource));
    return 0;
  }
  if (c.backend == nullptr) {
    c.write_log(Engine::log_text::font_before_start());
    return 0;
  }
  const Engine::FontSpec face{resource, size, colour, flags, scale_x, scale_y};
  // Ids are the position in `fonts` plus one, which keeps 0 free for failure. The font is stored
  // after the backend has opened it, so a refused one uses up no id: with two fonts made, a failed
  // third returns 0 and the next attempt gets 3 again.
  const auto id = static_cast<int32_t>(c.fonts.size() + 1);
  if (!c.backend->open_font(id, face)) return 0;
  c.fonts.push_back(face);
  return id;
}

int32_t KeyState(int32_t key) { return core().input.key(key); }

int32_t MouseState(int32_t button) { return core().input.button(button); }

float MouseGet(int32_t axis) { return core().input.mouse(axis); }

// One non-finite value rejects the whole view and the former one stays. Calls already recorded
// keep their positions, as the camera is applied when they are made.
void Camera(float x, float y, float scale_x, float scale_y, float angle) {
  if (finite({x, y, scale_x, scale_y, angle})) core().camera = {x, y, scale_x, scale_y, angle};
}

// Stays in force across frames: EngineProcess resets neither the layer nor the camera.
void SetLayer(int32_t layer) { core().layer = layer; }

void Sprite(int32_t picture, float x, float y, float scale_x, float scale_y, float angle,
            uint32_t colour) {
  Core& c = core();
  Placed p;
  if (!finite({x, y, scale_x, scale_y, angle}) || c.pack.pictures.count(picture) == 0 ||
      !through_camera(x, y, scale_x, scale_y, angle, &p)) {
    return;
  }
  c.current.calls.push_back(
      Engine::SpriteCall{c.layer, picture, p.x, p.y, p.scale_x, p.scale_y, p.angle, colour});
}

void DrawTiled(int32_t sheet, int32_t tile, float x, float y, float scale_x, float scale_y,
               float angle, uint32_t colour) {
  Core& c = core();
  const auto it = c.pack.sheets.find(sheet);
  Placed p;
  // The sheet is checked before `it` is read; valid tiles run from 0 to tile_count() - 1.
  if (!finite({x, y, scale_x, scale_y, angle}) || it == c.pack.sheets.end() || tile < 0 ||
      tile >= it->second.tile_count() || !through_camera(x, y, scale_x, scale_y, angle, &p)) {
    return;
  }
  c.current.calls.push_back(
      Engine::TileCall{c.layer, sheet, tile, p.x, p.y, p.scale_x, p.scale_y, p.angle, colour});
}

void Line(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2) {
  if (!finite({x1, y1, x2, y2})) return;
  Core& c = core();
  c.current.calls.push_back(Engine::LineCall{c.layer, x1, y1, x2, y2, colour1, colour2});
}

void Rect(float x, float y, float w, float h, bool filled, uint32_t colour1, uint32_t colour2,
          uint32_t colour3, uint32_t colour4, int32_t) {
  // Finite values can still have an infinite sum, so the far edges are checked too, before the
  // flips below use them.
  if (!finite({x, y, w, h, x + w, y + h})) return;
  // A negative size spans the other way.
  if (w < 0) {
    // x = 10 with w = -4 becomes x = 6 with w = 4. The colours are not swapped: colour1 stays at
    // the top left of the resulting rectangle.
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  Core& c = core();
  c.current.calls.push_back(
      Engine::RectCall{c.layer, x, y, w, h, filled, {colour1, colour2, colour3, colour4}});
}

// The measured size is stored with the text, so whoever reads the record need not measure again.
void DrawText(int32_t font, const char* text, float x, float y) {
  std::string repaired;
  float w = 0, h = 0;
  if (!finite({x, y}) || !measured(font, text, &repaired, &w, &h)) return;
  Core& c = core();
  c.current.calls.push_back(Engine::TextCall{c.layer, font, std::move(repaired), x, y, w, h});
}

void DrawTextBoxed(int32_t font, const char* text, float x, float y, float w, float h,
                   int32_t h_align, int32_t v_align) {
  std::string repaired;
  float tw = 0, th = 0;
  if (!finite({x, y, w, h}) || !measured(font, text, &repaired, &tw, &th)) return;
  const float tx = Engine::align_in_box(x, w, tw, h_align);
  const float ty = Engine::align_in_box(y, h, th, v_align);
  // Aligning adds up finite numbers, which can still overflow, so the result is checked again.
  if (!finite({tx, ty})) return;
  Core& c = core();
  c.current.calls.push_back(Engine::TextCall{c.layer, font, std::move(repaired), tx, ty, tw, th});
}

void MeasureText(int32_t font, const char* text, float* width, float* height) {
  std::string repaired;
  float w = 0, h = 0;
  // measured() may have written a non-finite size before failing; the caller gets zeros instead.
  if (!measured(font, text, &repaired, &w, &h)) w = h = 0;
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
}

// Opening an id twice in a frame makes the later rectangle the parent for what follows, while the
// frame's record keeps both.
void Panel(int32_t id, int32_t parent, float x, float y, float w, float h, int32_t h_anchor,
           int32_t v_anchor) {
  Core& c = core();
  Engine::PanelRect area{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
  if (parent != 0) {
    // A parent not opened in this frame counts as the window.
    if (const auto it = c.panels.find(parent); it != c.panels.end()) area = it->second;
  }
  // Looked up by the parent number as given, so the children of an unopened parent follow each
  // other and not those of the window.
  const auto prev = c.last_child.find(parent);
  const Engine::PanelRect rect = Engine::place_panel(
      area, prev == c.last_child.end() ? nullptr : &prev->second, x, y, w, h, h_anchor, v_anchor);
  // Stored after placing, because `prev` points into last_child, whose entry is overwritten here.
  c.panels[id] = rect;
  c.last_child[parent] = rect;
  c.last_panel = rect;
  c.current.panels.push_back({id, parent, rect});
}

// Uses the mouse as of the last EngineProcess and the panel opened most recently, whatever its
// parent.
float GetGUICoord(int32_t k) {
  const Core& c = core();
  return Engine::gui_coord(c.last_panel, c.input.mouse(0), c.input.mouse(1), k);
}

// The game has no physics bodies beyond the two built-in classes; nothing to set up.
void Material(int32_t, float, float, float, int32_t, float) {}
void MaterialCollisions(int32_t, int32_t, int32_t) {}

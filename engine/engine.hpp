#pragma once
// The engine functions the game calls: window, frame, input, pictures, text, fonts,
// packed resources and the log. Coordinates are window pixels; colours are 32-bit RGBA
// with red in the top byte (0xFFFFFFFF white, 0x000000FF black).

#include <cstdint>

#include "engine/codes.hpp"  // the names of the numbers below

// Settings before the start: 1 width, 2 height, 3 vsync, 4 fullscreen.
void EngineSet(int32_t key, int32_t value);
// Opens the resource pack in `folder` and starts the chosen backend; false on failure, with
// the reason in Engine::start_failure (engine/backend.hpp).
bool EngineInit(const char* folder);
// 100 window width, 101 window height (logical).
int32_t EngineGet(int32_t key);
// Once per frame: shows the frame drawn so far and reads the input of the next. False once the
// window has been asked to close.
bool EngineProcess();
// Writes one line to the engine log.
void EngineLog(const char* text);
// The bytes of raw resource `number` (nullptr when it does not exist); `size` gets their count.
const uint8_t* RawResource(int32_t number, int32_t* size);
// A font from font resource `resource` at `size` pixels in `colour`; returns its id (from 1),
// 0 when it cannot be made. Flags bit 0: smooth edges. The scales stretch the glyphs.
int32_t FontCreate(int32_t resource, int32_t size, uint32_t colour, int32_t flags, float scale_x,
                   float scale_y);

// 0 up, 2 pressed in this frame, 1 held; key -1 is the window's close request, -2 any key.
// The key codes are in engine/keys.hpp.
int32_t KeyState(int32_t key);
// The same for mouse button `button`.
int32_t MouseState(int32_t button);
// 0 the mouse's x, 1 its y, in logical window pixels.
float MouseGet(int32_t axis);

// The view of what Sprite and DrawTiled draw: moved by -(x, y), scaled, turned by `angle`.
// Rects, lines, texts and panels stay in window pixels.
void Camera(float x, float y, float scale_x, float scale_y, float angle);
// The drawing layer of what follows; higher layers are drawn above lower ones.
void SetLayer(int32_t layer);
// Picture or tile centred on (x, y), `angle` degrees clockwise, a negative scale flipping it,
// its colours multiplied by `colour`. An unknown picture, sheet or tile draws nothing.
void Sprite(int32_t picture, float x, float y, float scale_x, float scale_y, float angle,
            uint32_t colour);
void DrawTiled(int32_t sheet, int32_t tile, float x, float y, float scale_x, float scale_y,
               float angle, uint32_t colour);
void Line(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2);
// The corner colours run top left, top right, bottom right, bottom left.
void Rect(float x, float y, float w, float h, bool filled, uint32_t colour1, uint32_t colour2,
          uint32_t colour3, uint32_t colour4, int32_t reserved);
// Texts are UTF-8 (ill-formed bytes are shown as U+FFFD); (x, y) is the top-left corner.
void DrawText(int32_t font, const char* text, float x, float y);
// Aligns the text in the box (0 and 1 start, 2 centre, 3 end); never clips or wraps.
void DrawTextBoxed(int32_t font, const char* text, float x, float y, float w, float h,
                   int32_t h_align, int32_t v_align);
void MeasureText(int32_t font, const char* text, float* width, float* height);

// A GUI panel `id` inside panel `parent` (0: the window), placed by its anchors, per axis:
// 0 and 1 at the parent's start plus the offset, 2 centred plus the offset, 3 against the end
// edge with the offset inwards, 4 after the panel opened last in the same parent this frame
// (right of it, or below) plus the offset. Panels are forgotten at each EngineProcess.
void Panel(int32_t id, int32_t parent, float x, float y, float w, float h, int32_t h_anchor,
           int32_t v_anchor);
// The last panel: 0 to 3 its x, y, w, h; 4 and 5 the mouse position in it, 0 to 1 inside.
float GetGUICoord(int32_t k);

void Material(int32_t material, float a, float b, float c, int32_t body_kind, float d);
void MaterialCollisions(int32_t material_a, int32_t material_b, int32_t value);

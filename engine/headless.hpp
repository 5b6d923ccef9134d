#pragma once
// The headless backend's record, for tests. It needs no files: without a pack it offers
// the resources of `builtin_pack`, and its text metric is fixed: a text is half the font's
// size wide per code point (times the font's x scale) and the font's size high (times the
// y scale). The record is kept by the core, so it also holds what the window drew.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.hpp"

namespace Engine::Headless {

// reset(), then the headless backend.
void start_fresh();

// What was drawn since the last EngineProcess call (frame number: the calls so far).
const FrameRecord& current();
// The frame the last EngineProcess call showed.
const FrameRecord& previous();
// Every log line so far, oldest first.
const std::vector<std::string>& log();
// The number of EngineProcess calls so far.
int64_t frames();

// Resources without a pack on disk; they add to or replace what the pack offers.
void set_raw_resource(int32_t number, std::string_view bytes);
void set_picture(int32_t number, int32_t w, int32_t h);
void set_sheet(int32_t number, int32_t w, int32_t h, int32_t tile_w, int32_t tile_h);
void set_font_resource(int32_t number);
// Forgets every resource, the built-in ones too.
void clear_resources();
// The logical window size that EngineGet(100) and EngineGet(101) report.
void set_logical_size(int32_t w, int32_t h);

}  // namespace Engine::Headless

/*
 * Provides a backend that draws nothing and reads no input, plus helpers that fill the pack and
 * read the records in core() directly. Tests of drawing can thus call the engine functions and
 * look at the calls they left.
 */
#include "engine/headless.hpp"

#include "engine/core.hpp"
#include "engine/text.hpp"

namespace Engine {
namespace {

class HeadlessBackend : public BackendImpl {
 public:
  bool start() override { return true; }
  // Needs no font file, so the empty path from set_font_resource is enough for FontCreate.
  bool open_font(int32_t, const FontSpec&) override { return true; }
  // Each code point is half the size wide: 5 at size 20 and scale 1 measure 50 x 20. The height
  // does not depend on the text.
  void measure(int32_t, const FontSpec& face, std::string_view text, float* w, float* h) override {
    const double points = static_cast<double>(code_point_count(text));
    *w = static_cast<float>(points * face.size * 0.5 * face.scale_x);
    *h = static_cast<float>(double{face.scale_y} * face.size);
  }
  void present(const FrameRecord&) override {}
  void poll(std::vector<InputEvent>*) override {}
};

}  // namespace

std::unique_ptr<BackendImpl> make_headless_backend() { return std::make_unique<HeadlessBackend>(); }

namespace Headless {

// Resets first, as the backend cannot change after the start.
void start_fresh() {
  reset();
  use_backend(Backend::Headless);
}

const FrameRecord& current() { return core().current; }
const FrameRecord& previous() { return core().previous; }
const std::vector<std::string>& log() { return core().log; }
int64_t frames() { return core().processed; }

void set_raw_resource(int32_t number, std::string_view bytes) {
  core().pack.raws[number] = std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void set_picture(int32_t number, int32_t w, int32_t h) {
  core().pack.pictures[number] = PictureEntry{{}, w, h};
}

// A tile side below 1 is ignored and leaves any former entry.
void set_sheet(int32_t number, int32_t w, int32_t h, int32_t tile_w, int32_t tile_h) {
  if (tile_w < 1 || tile_h < 1) return;
  core().pack.sheets[number] = SheetEntry{{}, w, h, tile_w, tile_h};
}

void set_font_resource(int32_t number) { core().pack.fonts[number] = std::filesystem::path(); }

void clear_resources() { core().pack = {}; }

// Skips EngineSet's checks, so it also works after the start.
void set_logical_size(int32_t w, int32_t h) {
  core().width = w;
  core().height = h;
}

}  // namespace Headless
}  // namespace Engine

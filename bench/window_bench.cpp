// The window backend's cost per frame, under SDL_VIDEODRIVER=dummy with the software
// renderer: the promo screen and a screen full of text, each drawn anew in every frame
// ("rendered": the draw list differs from the last frame's) and repeated unchanged.
// CPU time per frame is the figure; the dummy driver has no pacing.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "shell/colour.hpp"
#include "shell/pack.hpp"

namespace {

using Colour::kWhite;
using Pack::kPromoPicture;
constexpr uint32_t kBackdrop = 0x202020FF;
constexpr uint32_t kHighlight = 0x404080FF;
const char* const kPressAnyKey = "Нажмите любую клавишу для продолжения";

int32_t black_font = 0;
int32_t small_font = 0;

bool start_window() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Engine::use_backend(Engine::Backend::Window);
  EngineSet(4, 0);
  EngineSet(3, 1);
  EngineSet(1, 1024);
  EngineSet(2, 768);
  if (!EngineInit(TRIBE_PACK_FOLDER)) return false;
  black_font = FontCreate(0, 16, Colour::kBlack, 1, 1.0f, 1.0f);
  small_font = FontCreate(0, 14, kWhite, 1, 1.0f, 1.0f);
  return black_font != 0 && small_font != 0;
}

// The promo picture in the middle and its line; `shift` moves the picture by a pixel.
void promo_frame(int shift) {
  Sprite(kPromoPicture, 512.0f + static_cast<float>(shift), 384.0f, 1.0f, 1.0f, 0.0f, kWhite);
  DrawTextBoxed(black_font, kPressAnyKey, 0, 0, 1024, 768, 2, 3);
}

// Forty lines of a hundred characters in the small font over a dark panel; `shift` moves a
// highlight bar by one line.
void text_frame(int shift) {
  Rect(0, 0, 1024, 768, true, kBackdrop, kBackdrop, kBackdrop, kBackdrop, 0);
  Rect(0, static_cast<float>(18 * (1 + shift)), 1024, 18, true, kHighlight, kHighlight, kHighlight,
       kHighlight, 0);
  SetLayer(1);
  for (int line = 0; line < 40; ++line) {
    std::string text = "Строка " + std::to_string(line) + ": ";
    while (text.size() < 100) text += "охотники ушли за мамонтом, ";
    DrawText(small_font, text.c_str(), 8, static_cast<float>(18 * line + 4));
  }
  SetLayer(0);
}

template <void (*Frame)(int)>
void run_frames(benchmark::State& state, bool changing) {
  if (!start_window()) {
    state.SkipWithError("the window backend did not start");
    return;
  }
  int frame = 0;
  for (int warm = 0; warm < 3; ++warm) {
    Frame(warm % 2);
    EngineProcess();
  }
  for (auto _ : state) {
    Frame(changing ? ++frame % 2 : 0);
    EngineProcess();
  }
  Engine::reset();
}

void BM_PromoRendered(benchmark::State& state) { run_frames<promo_frame>(state, true); }
void BM_PromoUnchanged(benchmark::State& state) { run_frames<promo_frame>(state, false); }
void BM_TextScreenRendered(benchmark::State& state) { run_frames<text_frame>(state, true); }
void BM_TextScreenUnchanged(benchmark::State& state) { run_frames<text_frame>(state, false); }

}  // namespace

BENCHMARK(BM_PromoRendered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PromoUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextScreenRendered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextScreenUnchanged)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

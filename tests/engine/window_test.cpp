// The SDL2 window backend, run under SDL_VIDEODRIVER=dummy (software renderer, no screen).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/keys.hpp"
#include "engine/resource_pack.hpp"
#include "engine/sdl_keys.hpp"
#include "tests/engine/pack_folder.hpp"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
const char* const kPromo = "Нажмите любую клавишу для продолжения";

struct Rgb {
  int r, g, b;
};

// The pixels of a PNG file, kept as RGBA.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded != nullptr) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return surface_ != nullptr; }
  Rgb at(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint32_t v;
    std::memcpy(&v, row + x * 4, 4);
    return {static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF),
            static_cast<int>((v >> 8) & 0xFF)};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

::testing::AssertionResult near(Rgb got, Rgb want) {
  if (std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 &&
      std::abs(got.b - want.b) <= 2) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Engine::reset();
    Engine::use_backend(Engine::Backend::Window);
    // A red picture with a green top-left pixel; a sheet of two 16 x 16 tiles, the first
    // blue with a yellow top-left pixel, the second all blue.
    folder_.write_png("picture.png", 64, 32, 0xFF0000FF, 0x00FF00FF);
    folder_.write_png("sheet.png", 32, 16, 0x0000FFFF, 0xFFFF00FF);
    folder_.copy_font("font.ttf");
    folder_.write("manifest",
                  "picture 0 picture.png\n"
                  "sheet 0 sheet.png 16 16\n"
                  "font 0 font.ttf\n");
  }
  void TearDown() override { Engine::Headless::start_fresh(); }

  bool start() {
    EngineSet(4, 0);
    EngineSet(3, 1);
    EngineSet(1, 1024);
    EngineSet(2, 768);
    return EngineInit(folder_.path().c_str());
  }

  engine_test::PackFolder folder_{"window"};
};

TEST_F(WindowTest, DrawsPicturesTilesAndRussianTextIntoAScreenshot) {
  const std::string shot = (folder_.path() / "frame1.png").string();
  Engine::screenshot_frame(1, shot);
  ASSERT_TRUE(start());
  const int32_t font = FontCreate(0, 32, kWhite, 1, 1.0f, 1.0f);
  ASSERT_EQ(font, 1);
  float w = 0, h = 0;
  MeasureText(font, kPromo, &w, &h);
  EXPECT_GT(w, 300);
  EXPECT_GE(h, 32);

  EXPECT_TRUE(EngineProcess());                // frame 1 starts
  Sprite(0, 512, 384, 2, 2, 0, kWhite);        // 128 x 64 around the centre
  Sprite(0, 200, 600, -1, 1, 0, 0x808080FF);   // mirrored, darkened: (168, 584) to (232, 616)
  DrawTiled(0, 1, 800, 600, 1, 1, 0, kWhite);  // (792, 592) to (808, 608)
  Rect(900, 700, 50, 50, true, 0x00FF0080, 0x00FF0080, 0x00FF0080, 0x00FF0080, 0);
  SetLayer(1);
  DrawTextBoxed(font, kPromo, 0, 100, 1024, 60, 2, 2);
  SetLayer(0);  // drawn later, but below the text
  Rect(0, 90, 1024, 80, true, 0x404040FF, 0x404040FF, 0x404040FF, 0x404040FF, 0);
  Sprite(0, 5000, 5000, 1, 1, 0, kWhite);  // far outside: nothing to see
  // Absurd sizes, as a bad save could bring, are skipped rather than handed to SDL.
  Sprite(0, 512, 384, 1e30f, 1e30f, 0, kWhite);
  Line(-3e38f, 700, 3e38f, 700, kWhite, kWhite);
  const auto text = Engine::Headless::current().texts().at(0);
  EXPECT_TRUE(EngineProcess());  // shows frame 1 and writes it

  EXPECT_EQ(Engine::Headless::log().back(), "engine: screenshot written to " + shot);
  int32_t pw = 0, ph = 0;
  ASSERT_TRUE(Engine::png_size(shot, &pw, &ph));
  EXPECT_EQ(pw, 1024);
  EXPECT_EQ(ph, 768);
  const Picture p(shot);
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(near(p.at(10, 10), {0, 0, 0}));
  EXPECT_TRUE(near(p.at(512, 384), {255, 0, 0}));
  EXPECT_TRUE(near(p.at(231, 584), {0, 128, 0}));  // the green corner went right
  EXPECT_TRUE(near(p.at(168, 584), {128, 0, 0}));
  EXPECT_TRUE(near(p.at(800, 600), {0, 0, 255}));
  EXPECT_TRUE(near(p.at(792, 592), {0, 0, 255}));  // the second tile: no yellow corner
  EXPECT_TRUE(near(p.at(925, 725), {0, 128, 0}));  // half-transparent green on black
  EXPECT_TRUE(near(p.at(2, 92), {64, 64, 64}));
  int bright = 0;
  for (int y = static_cast<int>(text.y); y < static_cast<int>(text.y + text.h); ++y) {
    for (int x = static_cast<int>(text.x); x < static_cast<int>(text.x + text.w); ++x) {
      const Rgb c = p.at(x, y);
      bright += c.r > 200 && c.g > 200 && c.b > 200;
    }
  }
  EXPECT_GT(bright, 200);  // the glyphs are drawn above the grey band
}

TEST_F(WindowTest, ReadsPhysicalKeysTheMouseAndTheCloseRequest) {
  ASSERT_TRUE(start());
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_F;
  e.key.keysym.sym = 0x430;  // the letter a Russian layout puts on that key
  SDL_PushEvent(&e);
  EngineProcess();
  EXPECT_EQ(KeyState(Engine::kKeyF), 2);
  EXPECT_EQ(KeyState(-2), 2);
  e.key.repeat = 1;  // the operating system's auto-repeat
  SDL_PushEvent(&e);
  EngineProcess();
  EXPECT_EQ(KeyState(Engine::kKeyF), 1);
  e.type = SDL_KEYUP;
  e.key.repeat = 0;
  SDL_PushEvent(&e);
  EngineProcess();
  EXPECT_EQ(KeyState(Engine::kKeyF), 0);

  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.x = 300;
  b.button.y = 200;
  SDL_PushEvent(&b);
  EngineProcess();
  EXPECT_EQ(MouseState(0), 2);
  EXPECT_EQ(MouseGet(0), 300);
  EXPECT_EQ(MouseGet(1), 200);

  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  EXPECT_FALSE(EngineProcess());
  EXPECT_EQ(KeyState(-1), 2);
  EXPECT_FALSE(EngineProcess());
  EXPECT_EQ(KeyState(-1), 1);
}

TEST_F(WindowTest, PlaysScriptsAndClosesInTheGivenFrame) {
  Engine::set_input_script(Engine::parse_input_script("2 key 89\n"));
  Engine::close_in_frame(3);
  ASSERT_TRUE(start());
  EXPECT_TRUE(EngineProcess());
  EXPECT_TRUE(EngineProcess());
  EXPECT_EQ(KeyState(Engine::kKeyF5), 2);
  EXPECT_FALSE(EngineProcess());
  EXPECT_EQ(KeyState(-1), 2);
}

TEST_F(WindowTest, BadPicturesAndFontsAreSkipped) {
  // A PNG header on a cut file passes the manifest but not the loader.
  folder_.write("cut.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x10\0\0\0\x10", 24));
  folder_.write("bad.ttf", "not a font");
  folder_.write("manifest",
                "picture 0 picture.png\n"
                "picture 1 cut.png\n"
                "font 0 bad.ttf\n");
  ASSERT_TRUE(start());
  const std::string dir = folder_.path().string() + "/";
  ASSERT_EQ(Engine::Headless::log().size(), 1u);
  EXPECT_EQ(
      Engine::Headless::log()[0].rfind("engine: cannot load the picture " + dir + "cut.png: ", 0),
      0u)
      << Engine::Headless::log()[0];
  EXPECT_EQ(FontCreate(0, 16, kWhite, 1, 1, 1), 0);
  EXPECT_EQ(
      Engine::Headless::log()[1].rfind("engine: cannot open the font " + dir + "bad.ttf: ", 0), 0u)
      << Engine::Headless::log()[1];
  Sprite(0, 1, 1, 1, 1, 0, kWhite);
  Sprite(1, 1, 1, 1, 1, 0, kWhite);
  DrawText(1, "x", 0, 0);
  EXPECT_EQ(Engine::Headless::current().calls.size(), 1u);
  EXPECT_TRUE(EngineProcess());
}

struct KeyCase {
  SDL_Scancode scancode;
  int32_t code;
};

TEST(WindowKeys, PhysicalKeysMapToTheGamesCodes) {
  const KeyCase cases[] = {
      {SDL_SCANCODE_A, 0},       {SDL_SCANCODE_F, 5},         {SDL_SCANCODE_Z, 25},
      {SDL_SCANCODE_0, 26},      {SDL_SCANCODE_1, 27},        {SDL_SCANCODE_9, 35},
      {SDL_SCANCODE_ESCAPE, 36}, {SDL_SCANCODE_RALT, 43},     {SDL_SCANCODE_SPACE, 57},
      {SDL_SCANCODE_RETURN, 58}, {SDL_SCANCODE_KP_ENTER, 58}, {SDL_SCANCODE_LEFT, 71},
      {SDL_SCANCODE_RIGHT, 72},  {SDL_SCANCODE_UP, 73},       {SDL_SCANCODE_DOWN, 74},
      {SDL_SCANCODE_KP_0, 75},   {SDL_SCANCODE_KP_9, 84},     {SDL_SCANCODE_F1, 85},
      {SDL_SCANCODE_F5, 89},     {SDL_SCANCODE_F10, 94},      {SDL_SCANCODE_F12, 96},
      {SDL_SCANCODE_F15, 99},    {SDL_SCANCODE_PAUSE, 100},   {SDL_SCANCODE_VOLUMEUP, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Engine::key_code_of(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
  }
}

// The window's own pixels, as the software renderer of the dummy driver leaves them.
SDL_Surface* window_surface() {
  for (Uint32 id = 1; id < 1000; ++id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return SDL_GetWindowSurface(w);
  }
  return nullptr;
}

Rgb window_pixel(int x, int y) {
  SDL_Surface* s = window_surface();
  if (s == nullptr) return {-1, -1, -1};
  uint32_t v = 0;
  std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

// A frame with the calls the window shows is not drawn again; the window keeps showing the
// right frame through changes back and forth, and an expose has it drawn anew.
TEST_F(WindowTest, UnchangedFramesKeepTheWindowRightUntilExposed) {
  ASSERT_TRUE(start());
  const auto frame = [](bool red) {
    Rect(100, 100, 50, 50, true, red ? 0xFF0000FFu : 0x0000FFFFu, red ? 0xFF0000FFu : 0x0000FFFFu,
         red ? 0xFF0000FFu : 0x0000FFFFu, red ? 0xFF0000FFu : 0x0000FFFFu, 0);
    EngineProcess();
  };
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
  frame(true);
  frame(true);
  EXPECT_TRUE(near(window_pixel(120, 120), red));
  frame(false);
  EXPECT_TRUE(near(window_pixel(120, 120), blue));
  frame(true);
  frame(true);
  EXPECT_TRUE(near(window_pixel(120, 120), red));

  // The window loses its contents, as a covered window may; the expose brings them back.
  SDL_Surface* s = window_surface();
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  frame(true);
  EXPECT_TRUE(near(window_pixel(120, 120), black));  // unchanged: not drawn
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&e);
  frame(true);  // its EngineProcess reads the expose after showing the frame
  frame(true);
  EXPECT_TRUE(near(window_pixel(120, 120), red));
}

// The frame asked for as a screenshot is written even when it repeats the one shown.
TEST_F(WindowTest, ScreenshotOfAnUnchangedFrameIsWritten) {
  const std::string shot = (folder_.path() / "frame3.png").string();
  Engine::screenshot_frame(3, shot);
  ASSERT_TRUE(start());
  for (int i = 0; i < 4; ++i) {
    Sprite(0, 512, 384, 1, 1, 0, kWhite);
    EngineProcess();
  }
  const Picture p(shot);
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(near(p.at(512, 384), {255, 0, 0}));
  EXPECT_TRUE(near(p.at(10, 10), {0, 0, 0}));
}

// Text in a coloured font shows in its colour, whether its glyphs are tinted as drawn or
// made in the colour, and a white font of the same face keeps its own: every lit pixel,
// edges included, has its font's hue.
TEST_F(WindowTest, TextShowsInItsFontsColour) {
  const std::string shot = (folder_.path() / "text.png").string();
  Engine::screenshot_frame(1, shot);
  ASSERT_TRUE(start());
  const int32_t orange = FontCreate(0, 32, 0xFF8000FF, 1, 1.0f, 1.0f);
  const int32_t white = FontCreate(0, 32, kWhite, 1, 1.0f, 1.0f);
  EngineProcess();
  DrawTextBoxed(orange, kPromo, 0, 100, 1024, 60, 2, 2);
  DrawTextBoxed(white, kPromo, 0, 300, 1024, 60, 2, 2);
  const auto texts = Engine::Headless::current().texts();
  EngineProcess();
  const Picture p(shot);
  ASSERT_TRUE(p.ok());
  const struct {
    double g, b;  // green and blue as parts of red
  } hues[2] = {{0.5, 0.0}, {1.0, 1.0}};
  for (int k = 0; k < 2; ++k) {
    const Engine::TextCall& t = texts[static_cast<std::size_t>(k)];
    int lit = 0, off = 0;
    for (int y = static_cast<int>(t.y); y < static_cast<int>(t.y + t.h); ++y) {
      for (int x = static_cast<int>(t.x); x < static_cast<int>(t.x + t.w); ++x) {
        const Rgb c = p.at(x, y);
        if (c.r < 64) continue;
        ++lit;
        off += std::abs(c.g - hues[k].g * c.r) > 12 || std::abs(c.b - hues[k].b * c.r) > 12;
      }
    }
    EXPECT_GT(lit, 200) << k;
    EXPECT_EQ(off, 0) << k;
  }
}

}  // namespace

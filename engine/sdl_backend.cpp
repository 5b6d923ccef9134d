// The window backend: SDL2 for the window, input and drawing, SDL2_image for pictures,
// SDL2_ttf for text. Each frame is drawn into a texture of the logical size, which is then
// scaled into the (resizable) window with borders kept; screenshots come from that texture.
// A frame that would draw exactly what the window already shows is not drawn again.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core.hpp"
#include "engine/errors.hpp"
#include "engine/keys.hpp"
#include "engine/sdl_keys.hpp"

namespace Engine {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Cached text textures not drawn for this many frames are dropped.
constexpr uint64_t kTextKeepFrames = 600;
constexpr std::size_t kTextCacheLimit = 20000;
// Pictures drawn larger than this on a side are scaled by the renderer as they are drawn.
constexpr int kMaxScaledSide = 2048;
// Drawings reaching further than this from the window are skipped; it keeps every coordinate
// handed to SDL a sane float.
constexpr double kMaxReach = 1 << 24;

SDL_Color colour_of(uint32_t rgba) {
  return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
          static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)};
}

std::string sdl_error() { return SDL_GetError(); }

// The SDL objects the backend makes, each freed by its own call when its handle goes.
struct SdlFree {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
template <class T>
using Sdl = std::unique_ptr<T, SdlFree>;
using Texture = Sdl<SDL_Texture>;

// The libraries started, shut down in the reverse order once everything made with them
// is gone.
struct Libraries {
  bool video = false, ttf = false, img = false;
  Libraries() = default;
  Libraries(const Libraries&) = delete;
  Libraries& operator=(const Libraries&) = delete;
  ~Libraries() {
    if (ttf) TTF_Quit();
    if (img) IMG_Quit();
    if (video) SDL_Quit();
  }
};

class WindowBackend : public BackendImpl {
 public:
  bool start() override;
  bool open_font(int32_t id, const FontSpec& face) override;
  void measure(int32_t id, const FontSpec& face, std::string_view text, float* w,
               float* h) override;
  void present(const FrameRecord& frame) override;
  void poll(std::vector<InputEvent>* events) override;

 private:
  struct CachedText {
    int w = 0, h = 0;
    uint32_t ink = 0xFFFFFFFF;  // the glyphs' colour
    Texture texture;            // made on first draw
    uint64_t used = 0;
  };
  // Font, blended, text, and the colour the glyphs are made in: white where the renderer
  // tints them when drawing, the font's own where the software renderer would have to.
  using TextKey = std::tuple<TTF_Font*, bool, std::string, uint32_t>;
  struct Picture {
    Texture texture;
    bool opaque = false;  // every pixel's alpha is full
  };
  // A picture or a part of it made in the size and flip it is drawn with: the software
  // renderer would scale it anew in every frame. Texture, source x, y, w, h, drawn w, h, flip.
  using ScaledKey = std::tuple<SDL_Texture*, int, int, int, int, int, int, int>;
  struct CachedScaled {
    Texture texture;
    uint64_t used = 0;
  };

  using Surface = Sdl<SDL_Surface>;
  bool fail(std::string reason);
  bool fail(std::string_view step, const std::string& reason);
  bool make_renderer();
  bool decode_pack();
  bool open_needed_fonts();
  void make_textures();
  Picture texture_of(const std::filesystem::path& path, SDL_Surface& surface);
  CachedText* text_entry(int32_t font_id, std::string_view text);
  SDL_Texture* scaled(const Picture& picture, const SDL_Rect& source, int w, int h, int flip);
  void trim_caches();

  bool visible(double x0, double y0, double x1, double y1) const;
  void draw(const DrawCall& call);
  void draw_picture(const Picture& picture, const SDL_Rect* source, float x, float y, float scale_x,
                    float scale_y, float angle, uint32_t colour);
  void draw_rect(const RectCall& r);
  void draw_line(const LineCall& l);
  void draw_text(const TextCall& t);
  void render(const FrameRecord& frame, bool screenshot);
  void write_screenshot(const std::string& path);
  void pace();

  // Declared in the order of making: members go in reverse, so every texture and font goes
  // before the renderer, the renderer before the window, and all before the libraries.
  Libraries libraries_;
  Sdl<SDL_Window> window_;
  Sdl<SDL_Renderer> renderer_;
  Texture target_;  // null: drawing goes straight to the window
  std::map<int32_t, Surface> decoded_pictures_, decoded_sheets_;  // until the window exists
  std::map<int32_t, Picture> pictures_, sheets_;
  std::map<std::pair<int32_t, int32_t>, Sdl<TTF_Font>> ttf_fonts_;  // by resource and size
  std::map<int32_t, TTF_Font*> fonts_;  // by font id, each one of `ttf_fonts_`
  std::map<TextKey, CachedText> texts_;
  std::map<ScaledKey, CachedScaled> scaled_;

  bool offscreen_ = false;  // a video driver without a screen: no pacing
  bool software_ = false;   // the renderer draws with the processor
  int width_ = 0, height_ = 0;
  uint64_t frame_ = 0;
  uint64_t frame_due_ = 0;  // performance counter: when the next frame may be shown
  // What the window shows: the draw calls of the last frame drawn. Until the next expose,
  // resize or lost target, a frame with the same calls would draw the same pixels.
  std::vector<DrawCall> shown_;
  bool must_draw_ = true;
};

bool WindowBackend::fail(std::string reason) {
  core().start_failure = std::move(reason);
  return false;
}

bool WindowBackend::fail(std::string_view step, const std::string& reason) {
  return fail(errors::window_failed(step, reason));
}

bool WindowBackend::start() {
  const Core& c = core();
  width_ = c.width;
  height_ = c.height;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL_Init", sdl_error());
  libraries_.video = true;
  if (TTF_Init() != 0) return fail("TTF_Init", sdl_error());
  libraries_.ttf = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return fail("IMG_Init", sdl_error());
  libraries_.img = true;
  // The pack is decoded before the window opens, so that a pack the game cannot draw with ends
  // the start with its reason rather than a window without text or figures.
  if (!decode_pack() || !open_needed_fonts()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  offscreen_ = driver != nullptr &&
               (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (c.fullscreen != 0) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow("Tribe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                                 height_, flags));
  if (window_ == nullptr) return fail("SDL_CreateWindow", sdl_error());
  if (!make_renderer()) return false;
  SDL_RenderSetLogicalSize(renderer_.get(), width_, height_);
  target_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_TARGET, width_, height_));
  make_textures();
  frame_due_ = SDL_GetPerformanceCounter();
  return true;
}

bool WindowBackend::make_renderer() {
  const Uint32 vsync = core().vsync != 0 ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!offscreen_) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    if (renderer_ == nullptr) core().write_log(log_text::software_renderer(sdl_error()));
  }
  if (renderer_ == nullptr) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (renderer_ == nullptr) return fail("SDL_CreateRenderer", sdl_error());
  SDL_RendererInfo info;
  const bool known = SDL_GetRendererInfo(renderer_.get(), &info) == 0;
  software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return true;
}

// Every picture and sheet of the pack, as ARGB pixels. One the game needs that does not decode
// fails the start; any other leaves the pack, so drawing it draws nothing, as for any unknown
// picture.
bool WindowBackend::decode_pack() {
  Core& c = core();
  const auto decode_all = [&](auto& entries, std::string_view kind,
                              std::map<int32_t, Surface>& decoded) {
    for (auto it = entries.begin(); it != entries.end();) {
      const std::string path = it->second.path.string();
      const Surface loaded(IMG_Load(path.c_str()));
      Surface surface(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                             : nullptr);
      if (surface != nullptr) {
        decoded[it->first] = std::move(surface);
        ++it;
        continue;
      }
      if (c.needs.names(kind, it->first)) {
        return fail(errors::picture_undecodable(path, IMG_GetError()));
      }
      c.write_log(log_text::picture_unusable(path, IMG_GetError()));
      it = entries.erase(it);
    }
    return true;
  };
  return decode_all(c.pack.pictures, "picture", decoded_pictures_) &&
         decode_all(c.pack.sheets, "sheet", decoded_sheets_);
}

// The fonts the game needs, in every size it needs; FontCreate takes them from here.
bool WindowBackend::open_needed_fonts() {
  const Core& c = core();
  for (const PackNeeds::Font& need : c.needs.fonts) {
    const auto it = c.pack.fonts.find(need.resource);
    if (it == c.pack.fonts.end()) continue;  // the pack was refused for that already
    Sdl<TTF_Font> font(TTF_OpenFont(it->second.c_str(), need.size));
    if (font == nullptr) {
      return fail(errors::font_unopenable(it->second.string(), need.size, TTF_GetError()));
    }
    ttf_fonts_[{need.resource, need.size}] = std::move(font);
  }
  return true;
}

WindowBackend::Picture WindowBackend::texture_of(const std::filesystem::path& path,
                                                 SDL_Surface& surface) {
  Picture picture{Texture(SDL_CreateTextureFromSurface(renderer_.get(), &surface)), true};
  if (picture.texture == nullptr) {
    core().write_log(log_text::picture_unusable(path.string(), sdl_error()));
    return {};
  }
  SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
  for (int y = 0; y < surface.h && picture.opaque; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
    for (int x = 0; x < surface.w; ++x) {
      uint32_t pixel = 0;
      std::memcpy(&pixel, row + 4 * x, 4);
      if ((pixel >> 24) != 0xFF) {
        picture.opaque = false;
        break;
      }
    }
  }
  return picture;
}

// The decoded pictures become textures of the renderer; one that cannot leaves the pack.
void WindowBackend::make_textures() {
  ResourcePack& pack = core().pack;
  const auto make_all = [&](auto& entries, std::map<int32_t, Surface>& decoded,
                            std::map<int32_t, Picture>& textures) {
    for (auto it = entries.begin(); it != entries.end();) {
      const auto surface = decoded.find(it->first);
      Picture p;
      if (surface != decoded.end()) p = texture_of(it->second.path, *surface->second);
      if (p.texture != nullptr) {
        textures[it->first] = std::move(p);
        ++it;
      } else {
        it = entries.erase(it);
      }
    }
    decoded.clear();
  };
  make_all(pack.pictures, decoded_pictures_, pictures_);
  make_all(pack.sheets, decoded_sheets_, sheets_);
}

bool WindowBackend::open_font(int32_t id, const FontSpec& face) {
  const auto key = std::make_pair(face.resource, face.size);
  auto it = ttf_fonts_.find(key);
  if (it == ttf_fonts_.end()) {
    const std::filesystem::path& path = core().pack.fonts.at(face.resource);
    Sdl<TTF_Font> font(TTF_OpenFont(path.c_str(), face.size));
    if (font == nullptr) {
      core().write_log(log_text::font_unusable(path.string(), TTF_GetError()));
      return false;
    }
    it = ttf_fonts_.emplace(key, std::move(font)).first;
  }
  fonts_[id] = it->second.get();
  return true;
}

WindowBackend::CachedText* WindowBackend::text_entry(int32_t font_id, std::string_view text) {
  const Core& c = core();
  const FontSpec* face = c.font(font_id);
  const auto font = fonts_.find(font_id);
  if (face == nullptr || font == fonts_.end()) return nullptr;
  TextKey key{font->second, (face->flags & 1) != 0, std::string(text),
              software_ ? face->colour | 0xFF : 0xFFFFFFFF};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    CachedText entry;
    entry.ink = std::get<3>(key);
    if (TTF_SizeUTF8(font->second, std::get<2>(key).c_str(), &entry.w, &entry.h) != 0) {
      return nullptr;
    }
    it = texts_.emplace(std::move(key), std::move(entry)).first;
  }
  it->second.used = frame_;
  return &it->second;
}

void WindowBackend::measure(int32_t id, const FontSpec& face, std::string_view text, float* w,
                            float* h) {
  const CachedText* t = text_entry(id, text);
  *w = t == nullptr ? 0.0f : static_cast<float>(t->w * double{face.scale_x});
  *h = t == nullptr ? 0.0f : static_cast<float>(t->h * double{face.scale_y});
}

// Cached texts and pictures not drawn for a while are dropped, and the oldest first when
// there are too many.
void WindowBackend::trim_caches() {
  const auto trim = [&](auto& cache) {
    if (frame_ % kTextKeepFrames != 0 && cache.size() <= kTextCacheLimit) return;
    for (auto it = cache.begin(); it != cache.end();) {
      if (frame_ - it->second.used >= kTextKeepFrames || cache.size() > kTextCacheLimit) {
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  trim(texts_);
  trim(scaled_);
}

SDL_Texture* WindowBackend::scaled(const Picture& picture, const SDL_Rect& source, int w, int h,
                                   int flip) {
  const ScaledKey key{picture.texture.get(), source.x, source.y, source.w, source.h, w, h, flip};
  auto it = scaled_.find(key);
  if (it == scaled_.end()) {
    SDL_Renderer* r = renderer_.get();
    Texture made(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (made == nullptr) return nullptr;
    SDL_Texture* drawing_into = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, made.get());
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_Texture* from = picture.texture.get();
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    const SDL_Rect all{0, 0, w, h};
    SDL_RenderCopyEx(r, from, &source, &all, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(r, drawing_into);
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    it = scaled_.emplace(key, CachedScaled{std::move(made), 0}).first;
  }
  it->second.used = frame_;
  return it->second.texture.get();
}

bool WindowBackend::visible(double x0, double y0, double x1, double y1) const {
  const auto sane = [](double v) { return std::fabs(v) <= kMaxReach; };
  return sane(x0) && sane(y0) && sane(x1) && sane(y1) && x1 >= 0 && y1 >= 0 && x0 <= width_ &&
         y0 <= height_;
}

void WindowBackend::draw(const DrawCall& call) {
  const ResourcePack& pack = core().pack;
  if (const auto* s = std::get_if<SpriteCall>(&call)) {
    const auto it = pictures_.find(s->picture);
    if (it != pictures_.end()) {
      draw_picture(it->second, nullptr, s->x, s->y, s->scale_x, s->scale_y, s->angle, s->colour);
    }
  } else if (const auto* t = std::get_if<TileCall>(&call)) {
    const auto it = sheets_.find(t->sheet);
    const auto sheet = pack.sheets.find(t->sheet);
    if (it == sheets_.end() || sheet == pack.sheets.end()) return;
    const SheetEntry& e = sheet->second;
    const SDL_Rect source{(t->tile % e.columns()) * e.tile_w, (t->tile / e.columns()) * e.tile_h,
                          e.tile_w, e.tile_h};
    draw_picture(it->second, &source, t->x, t->y, t->scale_x, t->scale_y, t->angle, t->colour);
  } else if (const auto* r = std::get_if<RectCall>(&call)) {
    draw_rect(*r);
  } else if (const auto* l = std::get_if<LineCall>(&call)) {
    draw_line(*l);
  } else if (const auto* x = std::get_if<TextCall>(&call)) {
    draw_text(*x);
  }
}

void WindowBackend::draw_picture(const Picture& picture, const SDL_Rect* source, float x, float y,
                                 float scale_x, float scale_y, float angle, uint32_t colour) {
  SDL_Rect part{0, 0, 0, 0};
  if (source != nullptr) {
    part = *source;
  } else {
    SDL_QueryTexture(picture.texture.get(), nullptr, nullptr, &part.w, &part.h);
  }
  const double w = part.w * std::fabs(double{scale_x}), h = part.h * std::fabs(double{scale_y});
  const double reach = std::hypot(w, h) / 2;  // covers any rotation
  if (w == 0 || h == 0 || !visible(x - reach, y - reach, x + reach, y + reach)) return;
  SDL_FRect dest{static_cast<float>(x - w / 2), static_cast<float>(y - h / 2),
                 static_cast<float>(w), static_cast<float>(h)};
  int flip = SDL_FLIP_NONE;
  if (scale_x < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (scale_y < 0) flip |= SDL_FLIP_VERTICAL;
  const SDL_Color c = colour_of(colour);
  SDL_Texture* texture = picture.texture.get();
  const SDL_Rect* from = source;
  // The software renderer copies a picture of the drawn size and flip pixel for pixel, and
  // an opaque one without blending: both give the pixels it would compute every frame.
  if (software_ && angle == 0) {
    // Its whole pixels, as the renderer rounds them.
    const int iw = static_cast<int>(dest.w), ih = static_cast<int>(dest.h);
    if ((iw != part.w || ih != part.h || flip != SDL_FLIP_NONE) && iw > 0 && ih > 0 &&
        iw <= kMaxScaledSide && ih <= kMaxScaledSide) {
      if (SDL_Texture* made = scaled(picture, part, iw, ih, flip)) {
        texture = made;
        from = nullptr;
        flip = SDL_FLIP_NONE;
      }
    }
    const bool blend = !picture.opaque || c.a != 255;
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_RenderCopyExF(renderer_.get(), texture, from, &dest, angle, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void WindowBackend::draw_rect(const RectCall& r) {
  if (!visible(r.x, r.y, double{r.x} + r.w, double{r.y} + r.h)) return;
  const auto& k = r.colours;
  const bool one_colour = k[0] == k[1] && k[1] == k[2] && k[2] == k[3];
  if (r.filled && !one_colour) {
    const float x1 = r.x + r.w, y1 = r.y + r.h;
    const SDL_Vertex v[4] = {{{r.x, r.y}, colour_of(k[0]), {0, 0}},
                             {{x1, r.y}, colour_of(k[1]), {0, 0}},
                             {{x1, y1}, colour_of(k[2]), {0, 0}},
                             {{r.x, y1}, colour_of(k[3]), {0, 0}}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_.get(), nullptr, v, 4, order, 6);
    return;
  }
  if (r.filled || one_colour) {
    const SDL_Color c = colour_of(k[0]);
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    const SDL_FRect rect{r.x, r.y, r.w, r.h};
    // An opaque colour covers what is below: the software renderer need not blend it.
    const bool cover = software_ && c.a == 255;
    if (cover) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    if (r.filled) {
      SDL_RenderFillRectF(renderer_.get(), &rect);
    } else {
      SDL_RenderDrawRectF(renderer_.get(), &rect);
    }
    if (cover) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    return;
  }
  // An outline in several colours: each edge from its corner's colour to the next one's.
  const float x1 = r.x + r.w - 1, y1 = r.y + r.h - 1;
  const float xs[4] = {r.x, x1, x1, r.x}, ys[4] = {r.y, r.y, y1, y1};
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    draw_line({r.layer, xs[i], ys[i], xs[j], ys[j], k[i], k[j]});
  }
}

void WindowBackend::draw_line(const LineCall& l) {
  if (!visible(std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2),
               std::max(l.y1, l.y2))) {
    return;
  }
  if (l.colour1 == l.colour2) {
    const SDL_Color c = colour_of(l.colour1);
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(renderer_.get(), l.x1, l.y1, l.x2, l.y2);
    return;
  }
  // A one pixel wide band whose colour runs from one end to the other.
  const double dx = double{l.x2} - l.x1, dy = double{l.y2} - l.y1;
  const double length = std::hypot(dx, dy);
  if (length == 0) return;
  const auto nx = static_cast<float>(-dy / length / 2), ny = static_cast<float>(dx / length / 2);
  const SDL_Color a = colour_of(l.colour1), b = colour_of(l.colour2);
  const SDL_Vertex v[4] = {{{l.x1 + nx, l.y1 + ny}, a, {0, 0}},
                           {{l.x2 + nx, l.y2 + ny}, b, {0, 0}},
                           {{l.x2 - nx, l.y2 - ny}, b, {0, 0}},
                           {{l.x1 - nx, l.y1 - ny}, a, {0, 0}}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_.get(), nullptr, v, 4, order, 6);
}

void WindowBackend::draw_text(const TextCall& t) {
  if (t.text.empty() || !visible(t.x, t.y, double{t.x} + t.w, double{t.y} + t.h)) return;
  CachedText* entry = text_entry(t.font, t.text);
  const FontSpec* face = core().font(t.font);
  if (entry == nullptr || face == nullptr) return;
  if (entry->texture == nullptr) {
    TTF_Font* font = fonts_.at(t.font);
    // White glyphs, tinted by the font's colour when drawn, so that fonts that differ only in
    // colour share the texture; the software renderer gets them in the colour itself.
    const SDL_Color ink = colour_of(entry->ink);
    const Sdl<SDL_Surface> s((face->flags & 1) != 0
                                 ? TTF_RenderUTF8_Blended(font, t.text.c_str(), ink)
                                 : TTF_RenderUTF8_Solid(font, t.text.c_str(), ink));
    if (s == nullptr) return;
    entry->texture.reset(SDL_CreateTextureFromSurface(renderer_.get(), s.get()));
    if (entry->texture == nullptr) return;
    SDL_SetTextureBlendMode(entry->texture.get(), SDL_BLENDMODE_BLEND);
  }
  const SDL_Color c = colour_of(face->colour);
  const SDL_Color tint = entry->ink == 0xFFFFFFFF ? c : SDL_Color{255, 255, 255, c.a};
  SDL_SetTextureColorMod(entry->texture.get(), tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(entry->texture.get(), c.a);
  // Whole pixels keep the glyphs sharp.
  const SDL_FRect dest{std::round(t.x), std::round(t.y), t.w, t.h};
  SDL_RenderCopyF(renderer_.get(), entry->texture.get(), nullptr, &dest);
}

void WindowBackend::write_screenshot(const std::string& path) {
  int w = width_, h = height_;
  if (target_ == nullptr) SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  const Sdl<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (s == nullptr ||
      SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                           s->pitch) != 0 ||
      IMG_SavePNG(s.get(), path.c_str()) != 0) {
    core().screenshot_failure = errors::screenshot_failed(path, sdl_error());
  } else {
    core().write_log(log_text::screenshot_written(path));
  }
}

// A frame whose calls are those the window shows is left as it is, unless the window was
// exposed, resized or lost its target since, or the frame is to be written as a
// screenshot; the pacing is the same either way.
void WindowBackend::present(const FrameRecord& frame) {
  ++frame_;
  const Core& c = core();
  const bool screenshot = frame.number == c.screenshot_frame && !c.screenshot_path.empty();
  if (must_draw_ || screenshot || frame.calls != shown_) {
    render(frame, screenshot);
    shown_ = frame.calls;
    must_draw_ = false;
  }
  trim_caches();
  pace();
}

void WindowBackend::render(const FrameRecord& frame, bool screenshot) {
  SDL_Renderer* r = renderer_.get();
  if (target_ != nullptr) SDL_SetRenderTarget(r, target_.get());
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const DrawCall* call : frame.layered()) draw(*call);
  if (screenshot) write_screenshot(core().screenshot_path);
  if (target_ != nullptr) {
    SDL_SetRenderTarget(r, nullptr);
    // Only a window of another size shows borders beside the frame to clear.
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w != width_ || h != height_) {
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
    }
    SDL_RenderCopy(r, target_.get(), nullptr, nullptr);
  }
  SDL_RenderPresent(r);
}

// About 60 frames a second: a frame ready before its share of a second is up waits out the
// rest. The renderer's vsync flag does not excuse it: virtual displays, remote desktops and
// some drivers report vsync without waiting for the screen, and the game would then draw as
// fast as the processor allows. The shares are counted from the first frame, so the whole
// milliseconds of the sleep and a frame a little late even out over the next frames; one late
// by a whole share starts the count again rather than having the next ones hurry. A driver
// without a screen (scripted runs) is not paced.
void WindowBackend::pace() {
  if (offscreen_) return;
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const auto share = static_cast<uint64_t>(static_cast<double>(frequency) * kFrameSeconds);
  uint64_t now = SDL_GetPerformanceCounter();
  if (now < frame_due_) {
    SDL_Delay(static_cast<Uint32>((frame_due_ - now) * 1000 / frequency));
    now = SDL_GetPerformanceCounter();
  }
  frame_due_ = now > frame_due_ + share ? now + share : frame_due_ + share;
}

void WindowBackend::poll(std::vector<InputEvent>* events) {
  SDL_Event e;
  auto move = [&](int x, int y) {
    InputEvent m{InputType::Move};
    m.x = static_cast<float>(x);
    m.y = static_cast<float>(y);
    events->push_back(m);
  };
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        events->push_back({InputType::Close});
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            events->push_back({InputType::Close});
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
            must_draw_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        must_draw_ = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const int32_t code = key_code_of(e.key.keysym.scancode);
        if (code < 0) break;
        InputEvent k{e.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp, code};
        k.repeat = e.key.repeat != 0;
        events->push_back(k);
        break;
      }
      case SDL_MOUSEMOTION:
        move(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        move(e.button.x, e.button.y);
        const int32_t button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
        if (button < 0) break;
        events->push_back(
            {e.type == SDL_MOUSEBUTTONDOWN ? InputType::ButtonDown : InputType::ButtonUp, button});
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

std::unique_ptr<BackendImpl> make_window_backend() { return std::make_unique<WindowBackend>(); }

}  // namespace Engine

/*
 * Turns emoji and text into `Image`s through SDL_ttf. The constructor starts the library and opens
 * the fonts, and `font` keeps one handle per size and weight. Both kinds of rendering pass through
 * `from_surface`; emoji are then trimmed and cached by their text, while `text` renders anew on
 * each call.
 */
#include "tools/glyphs.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>

namespace art {
namespace {

// The size at which the emoji font holds its bitmaps.
constexpr int kEmojiSize = 109;

// Takes ownership of `surface` and frees it even when the conversion fails. RGBA32 fixes the byte
// order as R, G, B, A on any machine.
Image from_surface(SDL_Surface* surface) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!s) throw std::runtime_error(SDL_GetError());
  Image out(s->w, s->h);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      const uint8_t* p = row + 4 * x;
      out.at(x, y) = premultiplied({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
    }
  }
  SDL_FreeSurface(s);
  return out;
}

}  // namespace

Glyphs::Glyphs(const std::string& emoji_font, const std::string& text_font,
               const std::string& bold_font)
    : text_font_(text_font), bold_font_(bold_font) {
  if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
  emoji_ = TTF_OpenFont(emoji_font.c_str(), kEmojiSize);
  if (!emoji_) throw std::runtime_error("cannot open " + emoji_font + ": " + TTF_GetError());
  // Opened early so that a bad path fails at construction, not at the first text.
  font(16, false);
  font(16, true);
}

Glyphs::~Glyphs() {
  // Fonts must be closed before `TTF_Quit`.
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (emoji_) TTF_CloseFont(emoji_);
  TTF_Quit();
}

TTF_Font* Glyphs::font(int size, bool bold) {
  // A new key starts as null, and a failed opening leaves it null, so the next call tries again.
  auto& f = fonts_[{size, bold}];
  if (!f) {
    const std::string& path = bold ? bold_font_ : text_font_;
    f = TTF_OpenFont(path.c_str(), size);
    if (!f) throw std::runtime_error("cannot open " + path + ": " + TTF_GetError());
  }
  return f;
}

const Image& Glyphs::emoji(const std::string& text) {
  auto found = cache_.find(text);
  if (found != cache_.end()) return found->second;
  SDL_Surface* s = TTF_RenderUTF8_Blended(emoji_, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) throw std::runtime_error("cannot render emoji " + text + ": " + TTF_GetError());
  return cache_.emplace(text, trimmed(from_surface(s))).first->second;
}

Image Glyphs::text(const std::string& text, int size, Colour colour, bool bold, int outline,
                   Colour outline_colour) {
  TTF_Font* f = font(size, bold);
  // Rendered in white so that multiplying by `colour` gives exactly that colour.
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) throw std::runtime_error(TTF_GetError());
  Image fill = multiplied(from_surface(s), colour);
  if (outline <= 0) return fill;
  // Outlined text is larger than plain text by twice `outline` in each direction.
  Image out = grown(fill, outline, outline_colour);
  paste(out, fill, outline, outline);
  return out;
}

}  // namespace art

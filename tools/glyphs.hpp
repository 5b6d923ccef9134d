#pragma once
// Pictures from fonts: colour emoji glyphs and lines of text, as art::Image.

#include <map>
#include <string>

#include "tools/image.hpp"

typedef struct _TTF_Font TTF_Font;

namespace art {

class Glyphs {
 public:
  // Opens the emoji font (a colour bitmap font, rendered at its native size) and the text
  // fonts; throws std::runtime_error when one cannot be opened.
  Glyphs(const std::string& emoji_font, const std::string& text_font, const std::string& bold_font);
  ~Glyphs();
  Glyphs(const Glyphs&) = delete;
  Glyphs& operator=(const Glyphs&) = delete;

  // The glyph (or glyph sequence) trimmed to its visible part.
  const Image& emoji(const std::string& text);
  // A line of text in `colour`, with an outline of `outline` pixels in `outline_colour`.
  Image text(const std::string& text, int size, Colour colour, bool bold = false, int outline = 0,
             Colour outline_colour = {0, 0, 0, 1});

 private:
  TTF_Font* font(int size, bool bold);

  std::string text_font_;
  std::string bold_font_;
  TTF_Font* emoji_ = nullptr;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::string, Image> cache_;
};

}  // namespace art

// Builds the resource pack: reads the pack's manifest, copies the raw resources and the font
// and draws every picture and tile sheet it names.
//   make_art SOURCE_DIR OUT_DIR EMOJI_FONT TEXT_FONT BOLD_FONT

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/pack.hpp"
#include "tools/glyphs.hpp"
#include "tools/pack_art.hpp"

namespace fs = std::filesystem;

namespace {

// Writes the image as a 32-bit PNG. A pixel holds its colours already multiplied by alpha while
// PNG stores them plain, so they are divided by alpha first: red 0.2 at alpha 0.4 becomes 0.5 and
// is stored as 128.
void save_png(const art::Image& img, const fs::path& path) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, img.width(), img.height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw std::runtime_error(SDL_GetError());
  for (int y = 0; y < img.height(); ++y) {
    // The pitch is in bytes and can be more than 4 * width, so each row is found through it.
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < img.width(); ++x) {
      const art::Pixel p = img.at(x, y);
      // Clamped before the cast, so that a value a little outside 0 to 1 cannot wrap round in the
      // byte.
      auto byte = [](float v) {
        return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : static_cast<int>(v * 255 + 0.5f));
      };
      // A pixel with almost no alpha is divided by 1 instead, which avoids a division by zero.
      const float a = p.a > 1e-6f ? p.a : 1.0f;
      row[4 * x + 0] = byte(p.r / a);
      row[4 * x + 1] = byte(p.g / a);
      row[4 * x + 2] = byte(p.b / a);
      row[4 * x + 3] = byte(p.a);
    }
  }
  fs::create_directories(path.parent_path());
  const int failed = IMG_SavePNG(s, path.string().c_str());
  // Freed before the result is looked at, so that a failed write does not leak the surface.
  SDL_FreeSurface(s);
  if (failed) throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
}

void copy_file_to(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

int run(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: make_art SOURCE_DIR OUT_DIR EMOJI_FONT TEXT_FONT BOLD_FONT\n");
    return 2;
  }
  const fs::path source = argv[1], out = argv[2];
  art::Glyphs glyphs(argv[3], argv[4], argv[5]);
  std::ifstream manifest(source / "manifest");
  if (!manifest) throw std::runtime_error("cannot read " + (source / "manifest").string());
  fs::create_directories(out);
  std::set<int> pictures, sheets;
  std::string line;
  for (int number = 1; std::getline(manifest, line); ++number) {
    // Without a '#', find gives npos and substr keeps the whole line. Blank and comment lines are
    // skipped below but still counted, so that error messages give the true line number.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string kind, file;
    int n = -1;
    if (!(words >> kind)) continue;
    // Raw files and the font need a number too, though only pictures and sheets use it. A file
    // name ends at the first space.
    if (!(words >> n >> file)) {
      throw std::runtime_error("manifest line " + std::to_string(number) + ": " + line);
    }
    if (kind == "raw") {
      copy_file_to(source / file, out / file);
    } else if (kind == "font") {
      copy_file_to(argv[4], out / file);
    } else if (kind == "picture") {
      const art::Image picture = art::picture(glyphs, n);
      const Pack::PictureSize size = Pack::kPictureSizes[static_cast<size_t>(n)];
      if (picture.width() != size.w || picture.height() != size.h) {
        throw std::logic_error("picture " + std::to_string(n) + " is drawn " +
                               std::to_string(picture.width()) + "x" +
                               std::to_string(picture.height()) + " pixels");
      }
      save_png(picture, out / file);
      pictures.insert(n);
    } else if (kind == "sheet") {
      // The tile size follows the file name. If it is left out, w and h stay 0 and the check below
      // rejects the line.
      int w = 0, h = 0;
      words >> w >> h;
      const art::Sheet sheet = art::sheet(glyphs, n);
      if (w != sheet.tile_size || h != sheet.tile_size) {
        throw std::runtime_error("manifest line " + std::to_string(number) + ": tiles of sheet " +
                                 std::to_string(n) + " are " + std::to_string(sheet.tile_size) +
                                 " pixels");
      }
      save_png(art::sheet_image(sheet), out / file);
      sheets.insert(n);
    } else {
      throw std::runtime_error("manifest line " + std::to_string(number) + ": " + line);
    }
  }
  // The sets count a number once however often the manifest repeats it, so a duplicate cannot make
  // up for a missing picture or sheet.
  if (static_cast<int>(pictures.size()) != Pack::kPictureCount ||
      static_cast<int>(sheets.size()) != Pack::kSheetCount) {
    throw std::runtime_error("the manifest must name every picture and tile sheet");
  }
  // Copied last, so a run that fails earlier does not put a new manifest beside an incomplete
  // pack.
  copy_file_to(source / "manifest", out / "manifest");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_art: %s\n", e.what());
    return 1;
  }
}

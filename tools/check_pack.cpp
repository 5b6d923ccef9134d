// Checks a built resource pack as the game reads it: the engine's reader takes every manifest
// entry without a complaint, the constants convert with the shapes the game needs, the font has
// Cyrillic letters, and every picture and tile sheet has the size and the number of tiles the
// game draws from it.
//   check_pack PACK_DIR

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/errors.hpp"
#include "engine/resource_pack.hpp"
#include "shell/constants.hpp"
#include "shell/pack.hpp"
#include "shell/pack_needs.hpp"

namespace fs = std::filesystem;

namespace {

int failures = 0;

void fail(const std::string& what) {
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  ++failures;
}

// Whether the tile at (x0, y0) has a pixel that is not fully transparent.
bool visible(const SDL_Surface* s, int x0, int y0, int size) {
  for (int y = y0; y < y0 + size; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = x0; x < x0 + size; ++x) {
      if (row[4 * x + 3] > 0) return true;
    }
  }
  return false;
}

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// The picture decoded as RGBA; null, and a failure, when it does not decode.
Surface load_rgba(const fs::path& path) {
  const Surface loaded(IMG_Load(path.string().c_str()));
  Surface s(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
  if (!s) fail(path.string() + " is not a picture");
  return s;
}

void check_constants(const std::vector<uint8_t>& bytes) {
  try {
    const GameConstants c = parse_constants(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    bool shaped = c.pop_matrix.size() >= 3 && c.start_pop.size() >= 3;
    for (size_t g = 0; shaped && g < 3; ++g) shaped = c.pop_matrix[g].size() >= 4;
    if (!shaped) fail("the constants lack rows or columns the game reads");
  } catch (const std::exception& e) {
    fail(std::string("the constants do not convert: ") + e.what());
  }
}

void check_font(int n, const fs::path& path) {
  TTF_Font* f = TTF_OpenFont(path.string().c_str(), 16);
  if (!f || !TTF_GlyphIsProvided32(f, U'Н') || !TTF_GlyphIsProvided32(f, U'я')) {
    fail("font " + std::to_string(n) + " lacks Cyrillic letters");
  }
  if (f) TTF_CloseFont(f);
}

void check_picture(int n, const Engine::PictureEntry& entry) {
  load_rgba(entry.path);  // fails when the picture does not decode
  if (n >= static_cast<int>(Pack::kPictureSizes.size())) return;
  const Pack::PictureSize want = Pack::kPictureSizes[static_cast<size_t>(n)];
  if (entry.w != want.w || entry.h != want.h) fail("picture " + std::to_string(n) + " size");
}

void check_sheet(int n, const Engine::SheetEntry& entry) {
  const Surface s = load_rgba(entry.path);
  if (!s || n >= static_cast<int>(Pack::kSheetSizes.size())) return;
  const Pack::SheetSize want = Pack::kSheetSizes[static_cast<size_t>(n)];
  if (entry.tile_w != want.tile || entry.tile_h != want.tile) {
    fail("sheet " + std::to_string(n) + " declares tiles of " + std::to_string(entry.tile_w) + "x" +
         std::to_string(entry.tile_h));
  }
  // Exactly the game's rows of tiles: the game finds a tile by the sheet's width.
  const int columns = want.columns, rows = want.rows();
  if (s->w != columns * want.tile || s->h != rows * want.tile) {
    fail("sheet " + std::to_string(n) + " is " + std::to_string(s->w) + "x" + std::to_string(s->h) +
         ", not " + std::to_string(columns) + "x" + std::to_string(rows) + " tiles of " +
         std::to_string(want.tile));
    return;
  }
  for (int t = 0; t < want.count; ++t) {
    if (n == Pack::kIconSheet && Pack::is_blank_icon(t)) continue;
    if (!visible(s.get(), (t % columns) * want.tile, (t / columns) * want.tile, want.tile)) {
      fail("tile " + std::to_string(t) + " of sheet " + std::to_string(n) + " is empty");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: check_pack PACK_DIR\n");
    return 2;
  }
  const fs::path folder = argv[1];
  // Whatever the reader logs, the game would log at start: a bad line, a missing file, a
  // second entry of a kind and number; what it refuses, the game would refuse to start with.
  std::optional<Engine::ResourcePack> pack;
  try {
    pack = Engine::load_pack(folder, fail, game_pack_needs());
  } catch (const Engine::Error& e) {
    fail(e.what());
    return 1;
  }

  if (pack->raws.count(Pack::kConstantsRaw)) {
    check_constants(pack->raws.at(Pack::kConstantsRaw));
  } else {
    fail("raw " + std::to_string(Pack::kConstantsRaw) + " is not listed");
  }
  if (!pack->fonts.count(Pack::kTextFont)) {
    fail("font " + std::to_string(Pack::kTextFont) + " is not listed");
  }
  TTF_Init();
  for (const auto& [n, path] : pack->fonts) check_font(n, path);
  TTF_Quit();
  // Every picture and sheet must decode; those the game draws must have its sizes.
  for (const auto& [n, entry] : pack->pictures) check_picture(n, entry);
  for (const auto& [n, entry] : pack->sheets) check_sheet(n, entry);
  for (int n = 0; n < static_cast<int>(Pack::kPictureSizes.size()); ++n) {
    if (!pack->pictures.count(n)) fail("picture " + std::to_string(n) + " is not listed");
  }
  for (int n = 0; n < static_cast<int>(Pack::kSheetSizes.size()); ++n) {
    if (!pack->sheets.count(n)) fail("sheet " + std::to_string(n) + " is not listed");
  }
  if (failures == 0) std::printf("resource pack in %s is complete\n", folder.string().c_str());
  return failures == 0 ? 0 : 1;
}

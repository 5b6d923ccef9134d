// Checks a built resource pack: every manifest entry exists, the constants convert with the
// shapes the game needs, the font has Cyrillic letters, and every picture and tile sheet has
// the size and the number of tiles the game draws from it.
//   check_pack PACK_DIR

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "shell/constants.hpp"

namespace fs = std::filesystem;

namespace {

struct Size {
  int w, h;
};
// Native sizes the game scales the pictures from.
const std::map<int, Size> kPictures = {{0, {256, 256}}, {1, {1024, 768}}, {2, {100, 100}},
                                       {3, {100, 100}}, {4, {400, 400}},  {5, {100, 100}}};
struct SheetSpec {
  int tile;
  int count;
};
const std::map<int, SheetSpec> kSheets = {
    {0, {32, 4}}, {1, {64, 9}}, {2, {48, 87}}, {3, {256, 3}}, {4, {100, 12}}};

int failures = 0;

void fail(const std::string& what) {
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  ++failures;
}

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Whether the tile at (tx, ty) has a pixel that is not fully transparent.
bool visible(SDL_Surface* s, int x0, int y0, int size) {
  for (int y = y0; y < y0 + size; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = x0; x < x0 + size; ++x) {
      if (row[4 * x + 3] > 0) return true;
    }
  }
  return false;
}

void check_sheet(int n, SDL_Surface* s) {
  const SheetSpec sheet = kSheets.at(n);
  const int columns = s->w / sheet.tile, rows = s->h / sheet.tile;
  if (s->w % sheet.tile || s->h % sheet.tile || columns * rows != sheet.count) {
    fail("sheet " + std::to_string(n) + " is " + std::to_string(s->w) + "x" + std::to_string(s->h) +
         ", not " + std::to_string(sheet.count) + " tiles of " + std::to_string(sheet.tile));
    return;
  }
  for (int t = 0; t < sheet.count; ++t) {
    // Icons 1, 5 and 6 are never drawn from the interface sheet.
    if (n == 1 && (t == 1 || t == 5 || t == 6)) continue;
    if (!visible(s, (t % columns) * sheet.tile, (t / columns) * sheet.tile, sheet.tile)) {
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
  const fs::path pack = argv[1];
  std::ifstream manifest(pack / "manifest");
  if (!manifest) {
    fail("no manifest in " + pack.string());
    return 1;
  }
  TTF_Init();
  std::map<std::string, std::map<int, int>> seen;
  std::string line;
  while (std::getline(manifest, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string kind, file;
    int n = -1;
    if (!(words >> kind)) continue;
    words >> n >> file;
    const fs::path path = pack / file;
    ++seen[kind][n];
    if (!fs::is_regular_file(path)) {
      fail(line + ": no file " + path.string());
      continue;
    }
    if (kind == "raw" && n == 0) {
      try {
        const GameConstants c = parse_constants(read_all(path));
        bool shaped = c.pop_matrix.size() >= 3 && c.start_pop.size() >= 3;
        for (size_t g = 0; shaped && g < 3; ++g) shaped = c.pop_matrix[g].size() >= 4;
        if (!shaped) fail("the constants lack rows or columns the game reads");
      } catch (const std::exception& e) {
        fail(std::string("the constants do not convert: ") + e.what());
      }
    } else if (kind == "font") {
      TTF_Font* f = TTF_OpenFont(path.string().c_str(), 16);
      if (!f || !TTF_GlyphIsProvided32(f, U'Н') || !TTF_GlyphIsProvided32(f, U'я')) {
        fail("font " + std::to_string(n) + " lacks Cyrillic letters");
      }
      if (f) TTF_CloseFont(f);
    } else if (kind == "picture" || kind == "sheet") {
      SDL_Surface* loaded = IMG_Load(path.string().c_str());
      SDL_Surface* s =
          loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      if (loaded) SDL_FreeSurface(loaded);
      if (!s) {
        fail(line + ": not a picture");
        continue;
      }
      if (kind == "picture" && kPictures.count(n)) {
        const Size want = kPictures.at(n);
        if (s->w != want.w || s->h != want.h) fail("picture " + std::to_string(n) + " size");
      } else if (kind == "sheet" && kSheets.count(n)) {
        int w = 0, h = 0;
        words >> w >> h;
        if (w != kSheets.at(n).tile || h != kSheets.at(n).tile) {
          fail("sheet " + std::to_string(n) + " declares tiles of " + std::to_string(w) + "x" +
               std::to_string(h));
        }
        check_sheet(n, s);
      }
      SDL_FreeSurface(s);
    }
  }
  TTF_Quit();
  const auto once = [&](const std::string& kind, int n) {
    if (seen[kind][n] != 1) fail(kind + " " + std::to_string(n) + " is not listed exactly once");
  };
  once("raw", 0);
  once("font", 0);
  for (const auto& [n, size] : kPictures) once("picture", n);
  for (const auto& [n, sheet] : kSheets) once("sheet", n);
  if (failures == 0) std::printf("resource pack in %s is complete\n", pack.string().c_str());
  return failures == 0 ? 0 : 1;
}

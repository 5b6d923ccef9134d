#pragma once
// The resource pack: a folder with a text file `manifest` of lines
//
//   raw N FILE
//   font N FILE
//   picture N FILE
//   sheet N FILE TILE_W TILE_H
//
// (N from 0, paths relative to the folder, `#` starts a comment, blank lines allowed).
// Pictures and sheets are PNG; a sheet's tiles run left to right, top to bottom.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct PictureEntry {
  std::filesystem::path path;  // empty for pictures that exist only in the record
  int32_t w = 0, h = 0;
};

struct SheetEntry {
  std::filesystem::path path;
  int32_t w = 0, h = 0, tile_w = 1, tile_h = 1;
  int32_t columns() const { return w / tile_w; }
  int32_t tile_count() const;
};

struct ResourcePack {
  std::map<int32_t, std::vector<uint8_t>> raws;
  std::map<int32_t, std::filesystem::path> fonts;
  std::map<int32_t, PictureEntry> pictures;
  std::map<int32_t, SheetEntry> sheets;
};

// What a game draws from its pack, checked when the engine starts: a font missing or a sheet of
// other tiles would leave texts or figures out of every frame without a word. A sheet is held to
// its exact size, as a picture is: the tiles are found by the sheet's width, so one a tile wider
// or taller than the game's would show other tiles in their places.
struct PackNeeds {
  struct Font {
    int32_t resource = 0, size = 16;
  };
  struct Picture {
    int32_t number = 0, w = 0, h = 0;
  };
  struct Sheet {
    int32_t number = 0, tile_w = 1, tile_h = 1;
    int32_t columns = 0, rows = 0;  // the sheet is exactly this many tiles wide and high
  };
  std::vector<Font> fonts;
  std::vector<Picture> pictures;
  std::vector<Sheet> sheets;

  // Whether a resource of the manifest's `kind` ("font", "picture", "sheet") and `number` is
  // among them.
  bool names(std::string_view kind, int32_t number) const;
};

using LogLine = std::function<void(const std::string&)>;

// Reads the pack in `folder`: the manifest, the raw resources' bytes and the pictures' and
// sheets' sizes from their PNG headers. A bad line, or a bad entry that `needs` does not name,
// is logged and skipped. Fails with an Engine::Error, one line naming the file, when the
// manifest cannot be read or a resource `needs` names is not listed, cannot be read, is no PNG
// picture, is cut in other tiles or has not exactly the size needed. Whether the files decode is
// the window backend's check.
ResourcePack load_pack(const std::filesystem::path& folder, const LogLine& log,
                       const PackNeeds& needs = {});

// What the headless backend offers without a pack: pictures 0 to 5, sheets 0 to 4 of
// 16 x 16 tiles (tile sizes 32, 64, 48, 256 and 100), font 0, no raw resource.
ResourcePack builtin_pack();

// The width and height of a PNG file from its header; false when it is not a PNG.
bool png_size(const std::filesystem::path& path, int32_t* w, int32_t* h);

// Where the game's folder name points: an override (the game's --resources DIR) as given; an
// absolute folder as given; else the folder beside the executable when that holds a manifest,
// else the folder relative to the working directory.
std::filesystem::path resolve_pack_folder(std::string_view folder, const std::string& override);

}  // namespace Engine

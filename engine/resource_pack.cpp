/*
 * Builds the table of resources a game may use, from a manifest or from fixed built-in sizes.
 * load_pack() reads the manifest whole, passes it line by line to a ManifestReader, takes the
 * finished pack from it and holds it against the game's needs with check_needs(). Trouble goes one
 * of two ways: a log line and on to the next entry, or an Error that ends the load when the
 * manifest or a needed resource is at fault. Only the raw resources are kept as bytes; the other
 * kinds are kept as paths, with sizes for pictures and sheets.
 */
#include "engine/resource_pack.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/errors.hpp"
#include "engine/words.hpp"

namespace Engine {
namespace {

// Succeeds only if the whole word is a number of at least min that fits an int32_t; otherwise *out
// is untouched. Resource numbers pass min 0, tile sizes 1.
bool parse_count(std::string_view word, int32_t min, int32_t* out) {
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size() || v < min) return false;
  *out = v;
  return true;
}

std::optional<std::vector<uint8_t>> read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
  // The limit keeps the length of what is returned within an int32_t. An empty file is no failure
  // and gives an empty vector.
  if (file.bad() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
    return std::nullopt;
  }
  return bytes;
}

uint32_t big_endian(const uint8_t* p) {
  // Each byte is widened before its shift, as a shifted int could run into the sign bit. The bytes
  // 0, 0, 1, 0 give 256.
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// A bad line is skipped; so is an entry whose file is missing or bad, unless the game needs it,
// for then every frame would lack it.
class ManifestReader {
 public:
  // log and needs are kept as references and must outlive the reader; the folder is copied.
  ManifestReader(const std::filesystem::path& folder, const LogLine& log, const PackNeeds& needs)
      : folder_(folder), log_(log), needs_(needs) {}

  void line(int64_t number, std::string_view text) {
    line_ = number;
    if (const auto hash = text.find('#'); hash != std::string_view::npos) {
      text = text.substr(0, hash);
    }
    const auto words = split_words(text);
    if (words.empty()) return;
    const std::string_view kind = words[0];
    const bool known = kind == "raw" || kind == "font" || kind == "picture" || kind == "sheet";
    if (!known) return skip(log_text::manifest_unknown_entry(kind));
    // The kind itself counts as a word: a sheet has its number, file and two tile sizes besides,
    // which makes 5. A malformed line is skipped even for a needed resource; check_needs() then
    // finds that one unlisted.
    if (words.size() != (kind == "sheet" ? 5u : 3u)) {
      return skip(log_text::manifest_field_count(kind));
    }
    int32_t n = 0;
    if (!parse_count(words[1], 0, &n)) return skip(log_text::manifest_bad_number(words[1]));
    // The first stored entry wins. An entry skipped for its file was never stored, so a later line
    // may still use its number.
    if (exists(kind, n)) return skip(log_text::manifest_duplicate(kind, n));
    const std::filesystem::path path = folder_ / std::string(words[2]);
    // Ends the load for a needed entry and logs any other. names() knows no raw resources, so a
    // bad raw file is only ever logged.
    const auto bad_file = [&](const std::string& what) {
      if (needs_.names(kind, n)) throw Error(what);
      log_(log_text::entry_skipped(what));
    };
    if (kind == "raw") {
      auto bytes = read_file(path);
      if (!bytes) return bad_file(errors::resource_unreadable(path.string()));
      pack_.raws.emplace(n, std::move(*bytes));
    } else if (kind == "font") {
      // Opened only to see that it can be; the font's contents are not looked at here.
      if (!std::ifstream(path, std::ios::binary)) {
        return bad_file(errors::resource_unreadable(path.string()));
      }
      pack_.fonts.emplace(n, path);
    } else {
      SheetEntry sheet;
      if (kind == "sheet") {
        // At least 1, because the column and tile counts divide by the tile size.
        if (!parse_count(words[3], 1, &sheet.tile_w)) {
          return skip(log_text::manifest_bad_number(words[3]));
        }
        if (!parse_count(words[4], 1, &sheet.tile_h)) {
          return skip(log_text::manifest_bad_number(words[4]));
        }
      }
      int32_t w = 0, h = 0;
      // png_size() is also false for a file it cannot open, so this test comes first to tell an
      // unreadable file from one that is no PNG.
      if (!std::ifstream(path, std::ios::binary)) {
        return bad_file(errors::resource_unreadable(path.string()));
      }
      if (!png_size(path, &w, &h)) return bad_file(errors::resource_not_png(path.string()));
      if (kind == "picture") {
        pack_.pictures.emplace(n, PictureEntry{path, w, h});
      } else {
        sheet.path = path;
        sheet.w = w;
        sheet.h = h;
        // A sheet the game needs is held to its tiles below.
        if (sheet.tile_count() == 0 && !needs_.names(kind, n)) log_(log_text::sheet_too_small(n));
        // A sheet too small for a single tile is stored all the same, so its number is taken.
        pack_.sheets.emplace(n, sheet);
      }
    }
  }

  // Moves the pack out, so it is called once, after the last line.
  ResourcePack take() { return std::move(pack_); }

 private:
  // Uses the number that line() stored on entry.
  void skip(const std::string& what) { log_(log_text::manifest_line(line_, what)); }

  bool exists(std::string_view kind, int32_t n) const {
    if (kind == "raw") return pack_.raws.count(n) > 0;
    if (kind == "font") return pack_.fonts.count(n) > 0;
    if (kind == "picture") return pack_.pictures.count(n) > 0;
    return pack_.sheets.count(n) > 0;
  }

  std::filesystem::path folder_;
  const LogLine& log_;
  const PackNeeds& needs_;
  ResourcePack pack_;
  int64_t line_ = 0;
};

// Fails on the first resource the game needs that the pack lacks or has in another size: the
// fonts, then the pictures, then the sheets, each in the order of `needs`.
void check_needs(const ResourcePack& pack, const PackNeeds& needs,
                 const std::filesystem::path& manifest) {
  const auto listed = [&](const auto& entries, std::string_view kind,
                          int32_t number) -> const auto& {
    const auto it = entries.find(number);
    if (it == entries.end())
      throw Error(errors::resource_unlisted(manifest.string(), kind, number));
    return it->second;
  };
  // Only the presence of a font is checked; the size in the need is not compared with anything.
  for (const PackNeeds::Font& f : needs.fonts) listed(pack.fonts, "font", f.resource);
  for (const PackNeeds::Picture& p : needs.pictures) {
    const PictureEntry& e = listed(pack.pictures, "picture", p.number);
    if (e.w != p.w || e.h != p.h) {
      throw Error(errors::picture_size(e.path.string(), e.w, e.h, p.w, p.h));
    }
  }
  for (const PackNeeds::Sheet& s : needs.sheets) {
    const SheetEntry& e = listed(pack.sheets, "sheet", s.number);
    // Tile sizes are compared first, so a sheet cut differently gets that message even if its
    // overall size is wrong too.
    if (e.tile_w != s.tile_w || e.tile_h != s.tile_h) {
      throw Error(errors::sheet_tile_size(e.path.string(), e.tile_w, e.tile_h, s.tile_w, s.tile_h));
    }
    // Multiplied in 64 bits, as columns times tile width could overflow an int32_t. 16 columns of
    // 32 want a width of exactly 512.
    const int64_t want_w = int64_t{s.columns} * s.tile_w, want_h = int64_t{s.rows} * s.tile_h;
    if (e.w != want_w || e.h != want_h) {
      throw Error(
          errors::sheet_size(e.path.string(), e.w, e.h, s.columns, s.rows, s.tile_w, s.tile_h));
    }
  }
}

}  // namespace

int32_t SheetEntry::tile_count() const {
  // Counts whole tiles only: 100 x 70 with tiles of 32 x 32 gives 3 * 2 = 6. The product is made
  // in 64 bits and capped to the int32_t range.
  const int64_t count = int64_t{w / tile_w} * (h / tile_h);
  return count > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                     : static_cast<int32_t>(count);
}

bool png_size(const std::filesystem::path& path, int32_t* w, int32_t* h) {
  static constexpr std::array<uint8_t, 16> kStart = {0x89, 'P',  'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A,
                                                     0x00, 0x00, 0x00, 0x0D, 'I',  'H',  'D',  'R'};
  std::ifstream file(path, std::ios::binary);
  std::array<uint8_t, 24> head{};
  // A file shorter than 24 bytes fails here. The first 16 bytes must match kStart; the width
  // follows at 16 and the height at 20.
  if (!file.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
  for (std::size_t i = 0; i < kStart.size(); ++i) {
    if (head[i] != kStart[i]) return false;
  }
  const uint32_t width = big_endian(&head[16]), height = big_endian(&head[20]);
  constexpr uint32_t kMax = std::numeric_limits<int32_t>::max();
  // Checked while still unsigned, so the casts below cannot turn negative. On every failure *w and
  // *h keep their old values.
  if (width == 0 || height == 0 || width > kMax || height > kMax) return false;
  *w = static_cast<int32_t>(width);
  *h = static_cast<int32_t>(height);
  return true;
}

bool PackNeeds::names(std::string_view kind, int32_t number) const {
  const auto among = [number](const auto& list, const auto& number_of) {
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& need) { return number_of(need) == number; });
  };
  if (kind == "font") return among(fonts, [](const Font& f) { return f.resource; });
  if (kind == "picture") return among(pictures, [](const Picture& p) { return p.number; });
  if (kind == "sheet") return among(sheets, [](const Sheet& s) { return s.number; });
  // Any other kind, "raw" included, counts as not needed.
  return false;
}

ResourcePack load_pack(const std::filesystem::path& folder, const LogLine& log,
                       const PackNeeds& needs) {
  const std::filesystem::path manifest = folder / "manifest";
  std::error_code ec;
  std::optional<std::vector<uint8_t>> bytes;
  // With ec passed in, a missing manifest gives false instead of a filesystem exception, so it
  // ends in the same Error as an unreadable one.
  if (std::filesystem::is_regular_file(manifest, ec)) bytes = read_file(manifest);
  if (!bytes) throw Error(errors::resource_unreadable(manifest.string()));
  ManifestReader reader(folder, log, needs);
  std::string_view rest(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  int64_t number = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // Blank and comment lines are counted too, so logged numbers match the file. Without a newline
    // end is npos and substr takes all that is left.
    reader.line(++number, rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  ResourcePack pack = reader.take();
  // Runs after the last line, since entries may stand in any order.
  check_needs(pack, needs, manifest);
  return pack;
}

ResourcePack builtin_pack() {
  ResourcePack pack;
  static constexpr std::array<std::array<int32_t, 2>, 6> kPictures = {
      {{256, 256}, {1024, 768}, {100, 100}, {100, 100}, {400, 400}, {100, 100}}};
  for (std::size_t i = 0; i < kPictures.size(); ++i) {
    // The index is the picture's number, so picture 1 is 1024 x 768. The path stays empty, as
    // there is no file.
    pack.pictures[static_cast<int32_t>(i)] = {{}, kPictures[i][0], kPictures[i][1]};
  }
  static constexpr std::array<int32_t, 5> kTileSizes = {32, 64, 48, 256, 100};
  for (std::size_t i = 0; i < kTileSizes.size(); ++i) {
    const int32_t t = kTileSizes[i];
    // Sheet 0 has t = 32 and so measures 512 x 512, which is 256 tiles.
    pack.sheets[static_cast<int32_t>(i)] = {{}, 16 * t, 16 * t, t, t};
  }
  pack.fonts[0] = std::filesystem::path();
  return pack;
}

std::filesystem::path resolve_pack_folder(std::string_view folder, const std::string& override) {
  // Returned without looking for a manifest; a wrong folder shows only when load_pack() fails.
  if (!override.empty()) return override;
  const std::filesystem::path given{std::string(folder)};
  if (given.is_absolute()) return given;
  std::error_code ec;
  // The link names the running program on Linux. If it cannot be read, the given folder is used as
  // it stands.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto beside = exe.parent_path() / given;
    // The manifest decides, not the folder: one beside the program without a manifest is passed
    // over.
    if (std::filesystem::is_regular_file(beside / "manifest", ec)) return beside;
  }
  return given;
}

}  // namespace Engine

/*
 * Builds failure and log texts from the values that callers pass in, without checking those values
 * or keeping any state. The texts come in two layers: small ones say what is wrong, and wrappers
 * such as script_line and manifest_line add where it happened. Some functions return an Error
 * ready to throw, the others a string to store, log or wrap. Views are copied into a std::string
 * first, since C++20 has no + between the two.
 */
#include "engine/errors.hpp"

namespace Engine {
namespace {

// Takes 64 bits so that sheet_size can pass products of two 32-bit numbers.
std::string size_text(int64_t w, int64_t h) {
  return std::to_string(w) + " x " + std::to_string(h);
}

// The word is copied as it is; quotes inside it are not escaped.
std::string quoted(std::string_view word) {
  std::string s = "\"";
  s.append(word).append("\"");
  return s;
}

}  // namespace

namespace errors {

Error script_unreadable(std::string_view path) {
  return Error("cannot read the input script " + std::string(path));
}
Error script_not_a_file(std::string_view path) {
  return Error("the input script " + std::string(path) + " is not a regular file");
}
// The shift gives whole MiB, rounded down: a limit of 1048576 bytes reads "1 MiB".
Error script_too_large(std::string_view path, std::size_t limit) {
  return Error("the input script " + std::string(path) + " is larger than " +
               std::to_string(limit >> 20) + " MiB");
}
Error script_line(int64_t line, std::string_view what) {
  return Error("input script line " + std::to_string(line) + ": " + std::string(what));
}
// This and the script texts below are strings, not Errors, because the line number is still to be
// added by script_line.
std::string script_missing_event() { return "no event after the frame number"; }
std::string script_unknown_event(std::string_view word) {
  return "unknown event " + quoted(word) +
         " (expected key, down, up, move, click, mousedown, mouseup or close)";
}
// The range is just wording here, with 2147483647 the largest int32_t. If the accepted frame
// numbers change, this text must change with them.
std::string script_bad_frame(std::string_view word) {
  return "bad frame number " + quoted(word) + " (expected 1 to 2147483647)";
}
// The list of names and codes is written out by hand, so a new key name has to be added here as
// well.
std::string script_bad_key(std::string_view word) {
  return "bad key " + quoted(word) +
         " (expected a code 0 to 100 or a name: Escape, F5, F10, Space, Up, Down, Left, Right, "
         "A to Z, Num0 to Num9)";
}
std::string script_bad_button(std::string_view word) {
  return "bad mouse button " + quoted(word) + " (expected 0 to 2)";
}
std::string script_bad_coordinate(std::string_view word) {
  return "bad coordinate " + quoted(word);
}
// The event is quoted and the count is the number of values after it, as in: "move" takes 2
// value(s).
std::string script_field_count(std::string_view event, int fields) {
  return quoted(event) + " takes " + std::to_string(fields) + " value(s)";
}
std::string screenshot_failed(std::string_view path, std::string_view reason) {
  return "cannot write the screenshot " + std::string(path) + ": " + std::string(reason);
}

// EngineInit stores this in start_failure directly, without a throw, so it is a string.
std::string no_pack_folder() { return "resource pack: no folder given"; }
std::string window_failed(std::string_view step, std::string_view reason) {
  return "engine: " + std::string(step) + " failed: " + std::string(reason);
}
std::string resource_unreadable(std::string_view path) {
  return "resource pack: cannot read " + std::string(path);
}
std::string resource_not_png(std::string_view path) {
  return "resource pack: " + std::string(path) + " is not a PNG picture";
}
// `kind` goes in unquoted, as in: lists no sheet 7.
std::string resource_unlisted(std::string_view manifest, std::string_view kind, int32_t number) {
  return "resource pack: " + std::string(manifest) + " lists no " + std::string(kind) + " " +
         std::to_string(number);
}
// The size found comes first, the wanted one second; swapping the pairs would still compile.
std::string picture_size(std::string_view path, int32_t w, int32_t h, int32_t want_w,
                         int32_t want_h) {
  return "resource pack: " + std::string(path) + " is " + size_text(w, h) + " pixels, not " +
         size_text(want_w, want_h);
}
std::string sheet_tile_size(std::string_view path, int32_t w, int32_t h, int32_t want_w,
                            int32_t want_h) {
  return "resource pack: " + std::string(path) + " is cut in tiles of " + size_text(w, h) +
         " pixels, not " + size_text(want_w, want_h);
}
// The wanted pixels are worked out from the tiles: 8 columns and 4 rows of 32 x 32 read "not 256 x
// 128 pixels" in meaning, printed as: not 256 x 128 (8 x 4 tiles). One factor is widened first so
// the product cannot overflow 32 bits.
std::string sheet_size(std::string_view path, int32_t w, int32_t h, int32_t columns, int32_t rows,
                       int32_t tile_w, int32_t tile_h) {
  return "resource pack: " + std::string(path) + " is " + size_text(w, h) + " pixels, not " +
         size_text(int64_t{columns} * tile_w, int64_t{rows} * tile_h) + " (" +
         size_text(columns, rows) + " tiles)";
}
std::string picture_undecodable(std::string_view path, std::string_view reason) {
  return "resource pack: " + std::string(path) + " does not decode: " + std::string(reason);
}
std::string font_unopenable(std::string_view path, int32_t size, std::string_view reason) {
  return "resource pack: " + std::string(path) + " does not open as a font at size " +
         std::to_string(size) + ": " + std::string(reason);
}

}  // namespace errors

namespace log_text {

std::string manifest_line(int64_t line, std::string_view what) {
  return "resource pack: manifest line " + std::to_string(line) + ": " + std::string(what) +
         ", entry skipped";
}
std::string manifest_unknown_entry(std::string_view word) {
  return "unknown entry " + quoted(word);
}
std::string manifest_field_count(std::string_view entry) {
  return "wrong number of values for " + quoted(entry);
}
std::string manifest_bad_number(std::string_view word) { return "bad number " + quoted(word); }
std::string manifest_duplicate(std::string_view entry, int32_t number) {
  return std::string(entry) + " " + std::to_string(number) + " given twice";
}
// For texts that do not say so yet; manifest_line and picture_unusable already end this way, and
// wrapping them would say it twice.
std::string entry_skipped(std::string_view what) { return std::string(what) + ", entry skipped"; }
std::string sheet_too_small(int32_t number) {
  return "resource pack: sheet " + std::to_string(number) + " holds no whole tile";
}
// EngineSet logs this for an unknown key as well as for a value out of range, so both numbers are
// shown.
std::string setting_ignored(int32_t key, int32_t value) {
  return "engine: setting " + std::to_string(key) + " = " + std::to_string(value) + " ignored";
}
// Leaves the value out, since after the start no value is accepted.
std::string setting_after_start(int32_t key) {
  return "engine: setting " + std::to_string(key) + " ignored after the start";
}
std::string already_started() { return "engine: already started"; }
std::string backend_after_start() { return "engine: the backend cannot change after the start"; }
// FontCreate logs this for a bad scale too, so the size shown may be a valid one.
std::string font_bad_arguments(int32_t resource, int32_t size) {
  return "engine: no font from resource " + std::to_string(resource) + " at size " +
         std::to_string(size);
}
std::string font_unknown_resource(int32_t resource) {
  return "engine: no font resource " + std::to_string(resource);
}
// Logged by FontCreate when there is no backend to open the font.
std::string font_before_start() { return "engine: fonts can only be made after the start"; }
std::string font_unusable(std::string_view path, std::string_view reason) {
  return "engine: cannot open the font " + std::string(path) + ": " + std::string(reason);
}
// Unlike font_unusable, this also says that the entry was skipped.
std::string picture_unusable(std::string_view path, std::string_view reason) {
  return "engine: cannot load the picture " + std::string(path) + ": " + std::string(reason) +
         ", entry skipped";
}
// The reason stands in brackets because the run goes on.
std::string software_renderer(std::string_view reason) {
  return "engine: no hardware renderer (" + std::string(reason) +
         "), drawing with the software renderer";
}
std::string screenshot_written(std::string_view path) {
  return "engine: screenshot written to " + std::string(path);
}

}  // namespace log_text
}  // namespace Engine

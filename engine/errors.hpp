#pragma once
// The engine's failures and the lines it writes to its log. Every text is built here, once.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// A failure of the engine's own input: an input script that cannot be read or parsed.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace errors {

Error script_unreadable(std::string_view path);
Error script_not_a_file(std::string_view path);
Error script_too_large(std::string_view path, std::size_t limit);
// `what` is one of the script_* texts below.
Error script_line(int64_t line, std::string_view what);
std::string script_missing_event();
std::string script_unknown_event(std::string_view word);
std::string script_bad_frame(std::string_view word);
std::string script_bad_key(std::string_view word);
std::string script_bad_button(std::string_view word);
std::string script_bad_coordinate(std::string_view word);
std::string script_field_count(std::string_view event, int fields);
// Why a screenshot was not written, for the game to end its run with.
std::string screenshot_failed(std::string_view path, std::string_view reason);

// Why the engine did not start, one line each.
std::string no_pack_folder();
std::string window_failed(std::string_view step, std::string_view reason);
// A resource pack that cannot be used: these name the file and what is wrong with it.
std::string resource_unreadable(std::string_view path);
std::string resource_not_png(std::string_view path);
std::string resource_unlisted(std::string_view manifest, std::string_view kind, int32_t number);
std::string picture_size(std::string_view path, int32_t w, int32_t h, int32_t want_w,
                         int32_t want_h);
std::string sheet_tile_size(std::string_view path, int32_t w, int32_t h, int32_t want_w,
                            int32_t want_h);
// A sheet of `w` x `h` pixels that should be `columns` x `rows` tiles of `tile_w` x `tile_h`.
std::string sheet_size(std::string_view path, int32_t w, int32_t h, int32_t columns, int32_t rows,
                       int32_t tile_w, int32_t tile_h);
std::string picture_undecodable(std::string_view path, std::string_view reason);
std::string font_unopenable(std::string_view path, int32_t size, std::string_view reason);

}  // namespace errors

namespace log_text {

std::string manifest_line(int64_t line, std::string_view what);
std::string manifest_unknown_entry(std::string_view word);
std::string manifest_field_count(std::string_view entry);
std::string manifest_bad_number(std::string_view word);
std::string manifest_duplicate(std::string_view entry, int32_t number);
// A fault of an entry the game does not need: `what` (of errors::) and that it was skipped.
std::string entry_skipped(std::string_view what);
std::string sheet_too_small(int32_t number);
std::string setting_ignored(int32_t key, int32_t value);
std::string setting_after_start(int32_t key);
std::string already_started();
std::string backend_after_start();
std::string font_bad_arguments(int32_t resource, int32_t size);
std::string font_unknown_resource(int32_t resource);
std::string font_before_start();
std::string font_unusable(std::string_view path, std::string_view reason);
std::string picture_unusable(std::string_view path, std::string_view reason);
std::string software_renderer(std::string_view reason);
std::string screenshot_written(std::string_view path);

}  // namespace log_text
}  // namespace Engine

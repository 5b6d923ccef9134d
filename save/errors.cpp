/*
 * Turns the details of a failure into an Error whose text a person can read. The functions test
 * nothing and throw nothing themselves: the caller finds the fault, passes in the values it saw,
 * and throws the Error it gets back, as the file operations do. Fixed texts go straight into an
 * Error, while texts with values are joined from pieces by cat, with numbers first turned into
 * digits by num. No state is kept between calls.
 */
#include "save/errors.hpp"

#include <cstring>
#include <string>

namespace Save::errors {
namespace {

// The wide signed parameter lets the 8-bit tag, the 32-bit ids and the 64-bit field values share
// one helper. A uint8_t widens to an integer here, so a tag of 65 prints as 65 and not as the
// letter A.
std::string num(int64_t v) { return std::to_string(v); }

// The views may point into temporary strings made by num. Those live until the end of the full
// expression that calls cat, so the list must be written inside the call; stored in a variable
// first, it would leave the views dangling. The result owns its own copy of the text.
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s.append(p);
  return s;
}

}  // namespace

Error failed_to_encode_sparse() { return Error("BUG: failed to encode sparse"); }

Error end_of_file() { return Error("End of file reached"); }
Error failed_to_decode_sparse() { return Error("failed to decode sparse"); }
Error incorrect_sparse_count() { return Error("incorrect sparse count"); }
// A tag of 7 reads "Unknown type_id 7 (Structure mismatch?)". With no tag the number is left
// empty, so two spaces stand before the bracket.
Error unknown_type_id(std::optional<uint8_t> tag) {
  return Error(cat({"Unknown type_id ", tag ? num(*tag) : "", " (Structure mismatch?)"}));
}
Error negative_array_size(int32_t count) {
  return Error(cat({"Negative array size: ", num(count)}));
}
Error negative_malloc_size() { return Error("Negative Pointer#malloc size"); }
Error negative_capacity() { return Error("Negative capacity"); }

Error bad_entity_capacity(int32_t capacity) {
  return Error(cat({"entity capacity ", num(capacity), " is not 1024 doubled"}));
}
Error counter_count_mismatch(int32_t slots, int32_t capacity) {
  return Error(
      cat({"counter count ", num(slots), " differs from the entity capacity ", num(capacity)}));
}
Error issued_out_of_range(int32_t issued, int32_t capacity) {
  return Error(cat({"issued ids ", num(issued), " outside the entity capacity ", num(capacity)}));
}
// One text covers several causes, so the id is the main clue to which of them applies.
Error bad_free_id(int32_t id) {
  return Error(cat({"free id ", num(id), " is not a free slot below the issued ids, or repeated"}));
}
Error bad_counter(int32_t id, int32_t counter) {
  return Error(cat({"entity ", num(id), " has the impossible counter ", num(counter)}));
}
Error counter_mismatch(int32_t id, int32_t counter, int32_t components) {
  return Error(cat({"entity ", num(id), " has counter ", num(counter), " but ", num(components),
                    " components"}));
}
Error page_count_mismatch(std::string_view pool, int32_t pages, int32_t expected) {
  return Error(cat({pool, " has ", num(pages), " sparse pages, expected ", num(expected)}));
}
Error sparse_out_of_order(std::string_view pool, int32_t id) {
  return Error(cat({pool, ": sparse id ", num(id), " out of order"}));
}
Error sparse_index_out_of_range(std::string_view pool, int32_t id, int32_t index) {
  return Error(
      cat({pool, ": sparse id ", num(id), " points past the dense arrays at ", num(index)}));
}
Error sparse_dense_mismatch(std::string_view pool, int32_t id, int32_t index) {
  return Error(cat({pool, ": sparse id ", num(id), " disagrees with dense index ", num(index)}));
}
Error dense_entity_not_alive(std::string_view pool, int32_t id) {
  return Error(cat({pool, ": entity ", num(id), " is not alive"}));
}
Error entity_outside_store(int32_t id, int32_t capacity) {
  return Error(cat({"entity id ", num(id), " outside the store of ", num(capacity), " slots"}));
}
Error unknown_key(std::string_view table, int32_t number) {
  return Error(cat({"unknown ", table, " key number ", num(number)}));
}
Error duplicate_table_entry(int32_t id) {
  return Error(cat({"a table names entity ", num(id), " twice"}));
}
Error grid_size_mismatch(int32_t width, int32_t height, int32_t cells) {
  return Error(cat({"grid of ", num(width), " x ", num(height), " holds ", num(cells), " cells"}));
}
Error map_grid_mismatch(int32_t width, int32_t height, int32_t map_width, int32_t map_height) {
  return Error(cat({"battle map grid of ", num(width), " x ", num(height), " on a map of ",
                    num(map_width), " x ", num(map_height)}));
}
Error fixed_table_size(int32_t slots, int32_t expected) {
  return Error(cat({"fixed table of ", num(slots), " slots, expected ", num(expected)}));
}
Error field_out_of_range(std::string_view kind, std::string_view field, int64_t value) {
  return Error(cat({kind, " ", field, " ", num(value), " is out of range"}));
}
// The group word lands mid-sentence and must be a plural noun: "children", 5 and 3 give "has 5
// free children but 3 in all".
Error free_above_total(std::string_view group, int32_t free, int32_t total) {
  return Error(cat(
      {"Management::Population has ", num(free), " free ", group, " but ", num(total), " in all"}));
}

// The cast is there because num takes a signed number.
Error list_size_out_of_range(std::string_view kind, std::string_view field, std::size_t size) {
  return Error(
      cat({kind, " ", field, " of ", num(static_cast<int64_t>(size)), " entries is out of range"}));
}
Error missing_record(std::string_view kind) { return Error(cat({kind, " is missing"})); }
Error battle_record_outside_battle(std::string_view kind, int32_t id) {
  return Error(cat({"entity ", num(id), " holds ", kind, " outside a battle"}));
}
Error constant_refused_by_save(std::string_view key) {
  return Error(cat({"constants: ", key, " makes a new game that the save file cannot hold"}));
}
Error missing_component(std::string_view holder, int32_t id, std::string_view needed) {
  return Error(cat({holder, " names entity ", num(id), ", which holds no ", needed}));
}

// The error number comes as an argument because a later call, such as closing the descriptor, may
// overwrite errno; a caller that cleans up first must save it. The text from strerror may sit in a
// buffer that the next call reuses, so it is copied into the message at once.
Error file_failed(std::string_view action, std::string_view path, int error_number) {
  return Error(cat({"cannot ", action, " ", path, ": ", std::strerror(error_number)}));
}

// `kind` carries its own article, as in "a folder". `path` and `target` may be the same when no
// link was followed.
Error not_a_regular_file(std::string_view path, std::string_view target, std::string_view kind) {
  return Error(
      cat({"cannot keep the save in ", path, ": ", target, " is ", kind, ", not a regular file"}));
}

// "The next three" is fixed text that matches the four names new_temporary tries, so a change to
// kNames there needs a change here.
Error no_temporary_name(std::string_view first_name) {
  return Error(cat({"cannot create ", first_name, ": that name and the next three are taken"}));
}

}  // namespace Save::errors

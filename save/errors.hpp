#pragma once
// The failures of the save file. Every text is built here, once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ecs/errors.hpp"

namespace Save::errors {

using ECS::Error;

// The writer.
Error failed_to_encode_sparse();

// The reader, in the order its steps meet them.
Error end_of_file();
Error failed_to_decode_sparse();
Error incorrect_sparse_count();
// A tag byte that is neither 0 nor 1, or none at all at the end of the file.
Error unknown_type_id(std::optional<uint8_t> tag);
Error negative_array_size(int32_t count);
Error negative_malloc_size();
Error negative_capacity();

// The reader's checks that the image is one the game could have written.
Error bad_entity_capacity(int32_t capacity);
Error counter_count_mismatch(int32_t slots, int32_t capacity);
Error issued_out_of_range(int32_t issued, int32_t capacity);
Error bad_free_id(int32_t id);
Error bad_counter(int32_t id, int32_t counter);
Error counter_mismatch(int32_t id, int32_t counter, int32_t components);
Error page_count_mismatch(std::string_view pool, int32_t pages, int32_t expected);
Error sparse_out_of_order(std::string_view pool, int32_t id);
Error sparse_index_out_of_range(std::string_view pool, int32_t id, int32_t index);
Error sparse_dense_mismatch(std::string_view pool, int32_t id, int32_t index);
Error dense_entity_not_alive(std::string_view pool, int32_t id);
Error entity_outside_store(int32_t id, int32_t capacity);
Error unknown_key(std::string_view table, int32_t number);
Error duplicate_table_entry(int32_t id);
Error grid_size_mismatch(int32_t width, int32_t height, int32_t cells);
Error map_grid_mismatch(int32_t width, int32_t height, int32_t map_width, int32_t map_height);
Error fixed_table_size(int32_t slots, int32_t expected);
// `field` may also name a value the game works out from stored fields, which can leave Int32.
Error field_out_of_range(std::string_view kind, std::string_view field, int64_t value);
Error list_size_out_of_range(std::string_view kind, std::string_view field, std::size_t size);
// A population group (`group`: "children", ...) with more free members than members.
Error free_above_total(std::string_view group, int32_t free, int32_t total);
// A record the game reads in every frame, year or battle's end is missing.
Error missing_record(std::string_view kind);
// A unit or a loot piece of a battle (`kind`, on entity `id`) outside a battle.
Error battle_record_outside_battle(std::string_view kind, int32_t id);
// A constant whose new game the save reader would refuse.
Error constant_refused_by_save(std::string_view key);
// An entity that `holder` names lacks the kind it must hold.
Error missing_component(std::string_view holder, int32_t id, std::string_view needed);

// The save file on disk.
Error file_failed(std::string_view action, std::string_view path, int error_number);
// `path` leads to `target`, which is `kind` ("a folder", "a device", ...).
Error not_a_regular_file(std::string_view path, std::string_view target, std::string_view kind);
// Every name for the temporary file beside the save is taken by something not to be removed.
Error no_temporary_name(std::string_view first_name);

}  // namespace Save::errors

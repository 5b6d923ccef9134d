#pragma once
// The failures of the entity-component store. Every text is built here, once.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ECS {

// A failure of the game's logic. Its message is one of the game's fixed texts.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace errors {

Error already_added(std::string_view kind, std::string_view entity_text);
Error never_deleted(std::string_view kind);
Error deleted_entity(int32_t id);
Error not_present(std::string_view kind, std::string_view entity_text);
Error not_created(std::string_view kind);
Error cant_remove_component(std::string_view pool_name, std::string_view entity_text);
Error cant_remove_singleton(std::string_view pool_name);
Error out_of_capacity();
Error pool_capacity_exhausted(std::string_view pool_name);
Error unknown_kind(int32_t kind);
Error arithmetic_overflow();
Error index_out_of_bounds();

}  // namespace errors
}  // namespace ECS

/*
 * Words each store failure and returns it as an `Error` value, leaving the `throw` to the caller.
 * Messages with variable parts are joined by one helper, which copies the names and entity texts
 * it is given, so the error keeps no reference to them.
 */
#include "ecs/errors.hpp"

namespace ECS::errors {
namespace {

// Adds up the lengths and reserves once before appending. The pieces are mere views, yet a
// temporary such as `std::to_string(id)` is fine: it lives until the end of the calling
// expression, after its characters are copied.
std::string cat(std::string_view a, std::string_view b, std::string_view c = {},
                std::string_view d = {}) {
  std::string s;
  s.reserve(a.size() + b.size() + c.size() + d.size());
  s.append(a).append(b).append(c).append(d);
  return s;
}

}  // namespace

Error already_added(std::string_view kind, std::string_view entity_text) {
  return Error(cat(kind, " already added to ", entity_text));
}
Error never_deleted(std::string_view kind) {
  return Error(cat(kind, " is created but never deleted"));
}
Error deleted_entity(int32_t id) {
  return Error(cat("adding component to deleted entity: ", std::to_string(id)));
}
Error not_present(std::string_view kind, std::string_view entity_text) {
  return Error(cat(kind, " not present on entity ", entity_text));
}
Error not_created(std::string_view kind) { return Error(cat(kind, " was not created")); }
Error cant_remove_component(std::string_view pool_name, std::string_view entity_text) {
  return Error(cat("can't remove component ", pool_name, " from ", entity_text));
}
Error cant_remove_singleton(std::string_view pool_name) {
  return Error(cat("can't remove singleton ", pool_name));
}
Error out_of_capacity() { return Error("out of capacity"); }
Error pool_capacity_exhausted(std::string_view pool_name) {
  return Error(cat("pool capacity exhausted: ", pool_name));
}
Error unknown_kind(int32_t kind) {
  return Error(cat("unknown component kind: ", std::to_string(kind)));
}
Error arithmetic_overflow() { return Error("Arithmetic overflow"); }
Error index_out_of_bounds() { return Error("Index out of bounds"); }

}  // namespace ECS::errors

/*
 * Builds the `Error` values for filters and system trees. The functions return the error instead
 * of throwing it, so the `throw` stays visible at the call site.
 */
#include "ecs/system_errors.hpp"

#include <string>

namespace ECS::errors {

Error empty_any_of() { return Error("any_of list can't be empty"); }

Error several_multiple(std::string_view what) {
  return Error(std::string("iterating over several Multiple isn't supported: ").append(what));
}

// Joins the two names and hands them to the one-argument form: "A" and "B" end the message as "A
// and B".
Error several_multiple(std::string_view first, std::string_view second) {
  return several_multiple(std::string(first).append(" and ").append(second));
}

Error typed_walk_kind_not_required(std::string_view kind) {
  return Error(std::string("typed walk over a kind the filter does not require: ").append(kind));
}

Error already_initialized(std::string_view tree) {
  return Error(std::string(tree).append(" already initialized"));
}

Error not_initialized(std::string_view tree) {
  return Error(std::string(tree).append(" not initialized"));
}

Error wasnt_initialized(std::string_view children) {
  return Error(std::string(children).append(" wasn't initialized"));
}

}  // namespace ECS::errors

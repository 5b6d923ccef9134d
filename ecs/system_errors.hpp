#pragma once
// The failures of filters and system trees. Every text is built here, once.

#include <string_view>

#include "ecs/errors.hpp"

namespace ECS::errors {

// "any_of list can't be empty"
Error empty_any_of();
// "iterating over several Multiple isn't supported: " + what (a kind name, a group text, or
// two of them joined by " and ").
Error several_multiple(std::string_view what);
Error several_multiple(std::string_view first, std::string_view second);
// "typed walk over a kind the filter does not require: " + the kind name
Error typed_walk_kind_not_required(std::string_view kind);
// "<tree> already initialized"
Error already_initialized(std::string_view tree);
// "<tree> not initialized"
Error not_initialized(std::string_view tree);
// "[A, B] wasn't initialized": the class names of a tree's children.
Error wasnt_initialized(std::string_view children);

}  // namespace ECS::errors

/*
 * Builds and returns the error; raising it is left to the caller.
 */
#include "combat/combat_errors.hpp"

namespace Combat::errors {

ECS::Error unhandled_case() {
  return ECS::Error("Unhandled case: enum value outside of defined enum members");
}

}  // namespace Combat::errors

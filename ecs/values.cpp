/*
 * Builds the error thrown by KeyMap::at, copying the key's text into an owned message.
 */
#include "ecs/values.hpp"

#include <string>

namespace ECS::errors {

Error missing_hash_key(std::string_view key) {
  std::string s = "Missing hash key: ";
  s.append(key);
  return Error(s);
}

}  // namespace ECS::errors

#include "tests/app/key_table.hpp"

#include <utility>

namespace test {

KeyTable key_table(int32_t key, ECS::ComponentValue value) {
  KeyTable table;
  table.append(key, std::move(value));  // a fresh table: the key is new
  return table;
}

}  // namespace test

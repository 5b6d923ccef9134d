#pragma once
// A key table of one entry, built in key_table.cpp: moving a value of any kind into a table
// compiles the move of every kind's record, so the tests leave that to this one source.

#include <cstdint>

#include "app/key_react_system.hpp"

namespace test {

// The table that gives `key` the value `value`.
KeyTable key_table(int32_t key, ECS::ComponentValue value);

}  // namespace test

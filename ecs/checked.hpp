#pragma once
// Checked Int32 arithmetic: the game's sums never wrap, they fail.

#include <cstddef>
#include <cstdint>

#include "ecs/errors.hpp"

namespace ECS {

inline int32_t add32(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_add_overflow(a, b, &r)) throw errors::arithmetic_overflow();
  return r;
}

inline int32_t sub32(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_sub_overflow(a, b, &r)) throw errors::arithmetic_overflow();
  return r;
}

inline int32_t mul32(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw errors::arithmetic_overflow();
  return r;
}

// Integer division truncating toward zero; a zero divisor and INT32_MIN / -1 fail.
inline int32_t div32(int32_t a, int32_t b) {
  if (b == 0 || (a == INT32_MIN && b == -1)) throw errors::arithmetic_overflow();
  return a / b;
}

// Narrows a wider integer to Int32, failing when it does not fit.
inline int32_t to_i32(int64_t v) {
  if (v < INT32_MIN || v > INT32_MAX) throw errors::arithmetic_overflow();
  return static_cast<int32_t>(v);
}

// Checks an index into a container of `size` elements.
inline std::size_t checked_index(int64_t index, std::size_t size) {
  if (index < 0 || static_cast<uint64_t>(index) >= size) throw errors::index_out_of_bounds();
  return static_cast<std::size_t>(index);
}

// Element `index` of a vector-like container, bounds-checked.
template <class C>
decltype(auto) checked_at(C& container, int64_t index) {
  return container[checked_index(index, container.size())];
}

}  // namespace ECS

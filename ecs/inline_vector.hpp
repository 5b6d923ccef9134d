#pragma once
// `ECS::InlineVector<T, N>`: a vector whose first N elements live inside it.
//
// The item tables of the records are small (a recipe takes two or three items and makes one
// or two), so keeping their first entries in place spares each table its allocation. Only
// for elements that are copied and dropped as plain bytes (item and count pairs, ...);
// elements are appended at the end and erased anywhere.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace ECS {

template <class T, std::size_t N>
class InlineVector {
  static_assert(N > 0);
  static_assert(std::is_trivially_copy_constructible_v<T> && std::is_trivially_destructible_v<T>);

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  InlineVector() = default;
  InlineVector(std::initializer_list<T> values) {
    reserve(values.size());
    for (const T& v : values) emplace_back(v);
  }
  InlineVector(const InlineVector& other) { append(other); }
  InlineVector(InlineVector&& other) noexcept { take(other); }
  InlineVector& operator=(const InlineVector& other) {
    if (this != &other) {
      size_ = 0;
      append(other);
    }
    return *this;
  }
  InlineVector& operator=(InlineVector&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~InlineVector() { release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Whether the elements lie inside the vector.
  bool is_inline() const { return heap_ == nullptr; }

  void reserve(std::size_t n) {
    if (n > capacity_) grow(n);
  }
  void clear() { size_ = 0; }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) grow(2 * capacity_);
    T* value = ::new (static_cast<void*>(data() + size_)) T(std::forward<Args>(args)...);
    ++size_;
    return *value;
  }

  void push_back(const T& value) { emplace_back(value); }

  // Removes the element at `at`, keeping the order of the others.
  iterator erase(const_iterator at) {
    T* p = begin() + (at - begin());
    std::move(p + 1, end(), p);
    --size_;
    return p;
  }

  T* data() { return heap_ ? heap_ : std::launder(reinterpret_cast<T*>(inline_)); }
  const T* data() const {
    return heap_ ? heap_ : std::launder(reinterpret_cast<const T*>(inline_));
  }
  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }

  friend bool operator==(const InlineVector& a, const InlineVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  void append(const InlineVector& other) {
    reserve(other.size_);
    std::uninitialized_copy(other.begin(), other.end(), data());
    size_ = other.size_;
  }
  // Takes the other's elements, leaving it empty.
  void take(InlineVector& other) {
    if (other.heap_) {
      heap_ = std::exchange(other.heap_, nullptr);
      capacity_ = std::exchange(other.capacity_, N);
    } else {
      std::uninitialized_copy(other.begin(), other.end(), data());
    }
    size_ = std::exchange(other.size_, 0);
  }
  void grow(std::size_t n) {
    T* heap = std::allocator<T>{}.allocate(n);
    std::uninitialized_copy(begin(), end(), heap);
    release();
    heap_ = heap;
    capacity_ = n;
  }
  void release() {
    if (heap_) std::allocator<T>{}.deallocate(heap_, capacity_);
    heap_ = nullptr;
    capacity_ = N;
  }

  alignas(T) unsigned char inline_[N * sizeof(T)];
  T* heap_ = nullptr;  // the elements when they outgrew the inline room
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
};

}  // namespace ECS

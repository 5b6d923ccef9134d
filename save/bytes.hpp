#pragma once
// The byte stream of the save file: little-endian numbers, whatever the host's byte order
// and alignment.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "save/errors.hpp"

namespace Save {

// Appends values to a growing image. On a little-endian host each number is one copy of
// its bytes; elsewhere the bytes are put in order one by one.
class ByteWriter {
 public:
  // Room for `n` more bytes, so that writing them allocates nothing.
  void reserve(std::size_t n) { bytes_.reserve(bytes_.size() + n); }

  void u8(uint8_t v) { bytes_.push_back(v); }
  void i16(int16_t v) { put(static_cast<uint16_t>(v)); }
  void i32(int32_t v) { put(static_cast<uint32_t>(v)); }
  void f32(float v) { put(std::bit_cast<uint32_t>(v)); }
  void f64(double v) { put(std::bit_cast<uint64_t>(v)); }
  void raw(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  template <class U>
  void put(U v) {
    if constexpr (std::endian::native == std::endian::little) {
      uint8_t b[sizeof v];
      std::memcpy(b, &v, sizeof v);
      bytes_.insert(bytes_.end(), b, b + sizeof v);
    } else {
      for (std::size_t i = 0; i < sizeof v; ++i)
        bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
  }

  std::vector<uint8_t> bytes_;
};

// Counts the bytes a writer would append, writing nothing.
class ByteCounter {
 public:
  void u8(uint8_t) { size_ += 1; }
  void i16(int16_t) { size_ += 2; }
  void i32(int32_t) { size_ += 4; }
  void f32(float) { size_ += 4; }
  void f64(double) { size_ += 8; }
  void raw(std::span<const uint8_t> b) { size_ += b.size(); }

  std::size_t size() const { return size_; }

 private:
  std::size_t size_ = 0;
};

// Reads values from an image; reading past its end fails with "End of file reached".
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::size_t remaining() const { return bytes_.size() - pos_; }
  bool at_end() const { return pos_ == bytes_.size(); }

  uint8_t u8() { return static_cast<uint8_t>(get(1)); }
  int16_t i16() { return static_cast<int16_t>(static_cast<uint16_t>(get(2))); }
  int32_t i32() { return static_cast<int32_t>(static_cast<uint32_t>(get(4))); }
  float f32() { return std::bit_cast<float>(static_cast<uint32_t>(get(4))); }
  double f64() { return std::bit_cast<double>(get(8)); }

  // The next `n` bytes.
  std::span<const uint8_t> raw(std::size_t n) {
    need(n);
    auto out = bytes_.subspan(pos_, n);
    pos_ += n;
    return out;
  }

  // The number of elements worth reserving for `count` elements of at least `min_size`
  // bytes each: never more than what the rest of the image can hold.
  std::size_t reservable(int32_t count, std::size_t min_size) const {
    if (count <= 0) return 0;
    const std::size_t fit = min_size == 0 ? remaining() : remaining() / min_size;
    return std::min(static_cast<std::size_t>(count), fit);
  }

 private:
  void need(std::size_t n) const {
    if (n > remaining()) throw errors::end_of_file();
  }
  uint64_t get(int n) {
    need(static_cast<std::size_t>(n));
    uint64_t v = 0;
    for (int i = 0; i < n; ++i)
      v |= uint64_t{bytes_[pos_ + static_cast<std::size_t>(i)]} << (8 * i);
    pos_ += static_cast<std::size_t>(n);
    return v;
  }

  std::span<const uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace Save

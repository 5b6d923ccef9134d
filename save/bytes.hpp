#pragma once
// The byte stream of the save file: little-endian numbers, whatever the host's byte order
// and alignment.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "save/errors.hpp"

namespace Save {

// Appends values to a growing image. On a little-endian host each number is one copy of
// its bytes; elsewhere the bytes are put in order one by one.
//
// The image is kept in a vector that is longer than what has been written: numbers are
// copied into that room, which grows geometrically, and `take` cuts it to the image.
class ByteWriter {
 public:
  // Room for `n` more bytes, so that writing them allocates nothing.
  void reserve(std::size_t n) {
    if (bytes_.size() - size_ < n) bytes_.resize(size_ + n);
  }

  void u8(uint8_t v) { put(v); }
  void i16(int16_t v) { put(static_cast<uint16_t>(v)); }
  void i32(int32_t v) { put(static_cast<uint32_t>(v)); }
  void f32(float v) { put(std::bit_cast<uint32_t>(v)); }
  void f64(double v) { put(std::bit_cast<uint64_t>(v)); }
  void raw(std::span<const uint8_t> b) {
    if (b.empty()) return;
    room(b.size());
    std::memcpy(bytes_.data() + size_, b.data(), b.size());
    size_ += b.size();
  }
  // A block of numbers, the same bytes as writing them one by one.
  void i16s(std::span<const int16_t> v) { block(v); }
  void i32s(std::span<const int32_t> v) { block(v); }

  // The image written so far.
  std::vector<uint8_t> take() {
    bytes_.resize(size_);
    size_ = 0;
    return std::move(bytes_);
  }

 private:
  void room(std::size_t n) {
    if (bytes_.size() - size_ < n) [[unlikely]]
      grow(n);
  }
  [[gnu::noinline]] void grow(std::size_t n) {
    bytes_.resize(std::max(size_ + n, 2 * bytes_.size()));
  }
  template <class U>
  void put(U v) {
    room(sizeof v);
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(bytes_.data() + size_, &v, sizeof v);
    } else {
      for (std::size_t i = 0; i < sizeof v; ++i)
        bytes_[size_ + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    size_ += sizeof v;
  }
  template <class U>
  void block(std::span<const U> v) {
    if constexpr (std::endian::native == std::endian::little) {
      raw({reinterpret_cast<const uint8_t*>(v.data()), v.size_bytes()});
    } else {
      for (U x : v) put(static_cast<std::make_unsigned_t<U>>(x));
    }
  }

  std::vector<uint8_t> bytes_;  // the image in its first size_ bytes, then room
  std::size_t size_ = 0;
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
  void i16s(std::span<const int16_t> v) { size_ += 2 * v.size(); }
  void i32s(std::span<const int32_t> v) { size_ += 4 * v.size(); }
  // `n` bytes whose size is known without writing them.
  void skip(std::size_t n) { size_ += n; }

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
  // How many bytes have been read.
  std::size_t position() const { return pos_; }

  uint8_t u8() { return get<uint8_t>(); }
  int16_t i16() { return static_cast<int16_t>(get<uint16_t>()); }
  int32_t i32() { return static_cast<int32_t>(get<uint32_t>()); }
  float f32() { return std::bit_cast<float>(get<uint32_t>()); }
  double f64() { return std::bit_cast<double>(get<uint64_t>()); }

  // The next `n` bytes.
  std::span<const uint8_t> raw(std::size_t n) {
    need(n);
    auto out = bytes_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  // A block of numbers, the same as reading them one by one.
  template <class U>
  void block(std::span<U> out) {
    const std::span<const uint8_t> b = raw(out.size_bytes());
    if (b.empty()) return;  // an empty block may have no storage, which memcpy must not see
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(out.data(), b.data(), b.size());
    } else {
      ByteReader in(b);
      for (U& x : out) x = static_cast<U>(in.get<std::make_unsigned_t<U>>());
    }
  }
  // The bytes read since position `from`, to be read again.
  std::span<const uint8_t> read_since(std::size_t from) const {
    return bytes_.subspan(from, pos_ - from);
  }

  // The number of elements worth reserving for `count` elements of at least `min_size`
  // bytes each: never more than what the rest of the image can hold.
  std::size_t reservable(int32_t count, std::size_t min_size) const {
    if (count <= 0) return 0;
    const std::size_t fit = min_size == 0 ? remaining() : remaining() / min_size;
    return std::min(static_cast<std::size_t>(count), fit);
  }

 private:
  // Every read asks this, so it stays inline and the throw stays out of the way.
  void need(std::size_t n) const {
    if (n > remaining()) [[unlikely]]
      past_end();
  }
  [[noreturn, gnu::noinline, gnu::cold]] static void past_end() { throw errors::end_of_file(); }
  template <class U>
  U get() {
    need(sizeof(U));
    U v = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, bytes_.data() + pos_, sizeof v);
    } else {
      for (std::size_t i = 0; i < sizeof v; ++i) v |= U{bytes_[pos_ + i]} << (8 * i);
    }
    pos_ += sizeof v;
    return v;
  }

  std::span<const uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace Save

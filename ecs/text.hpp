#pragma once
// `ECS::Text`: the records' String fields, an immutable UTF-8 text.
//
// A record's texts (names, descriptions, the line a hazard writes to the log) are set once
// and read many times. A text is therefore a view of characters kept in a shared block with
// a reference count: copying a text costs a count, not an allocation, and the save reader
// packs all the texts it reads into a few large blocks (`TextPacker`) instead of making one
// allocation per text. A text is never changed in place; assigning replaces it. Its
// characters are followed by a NUL, so `c_str` makes no copy.
//
// A text reads as a `std::string_view` or a `std::string` wherever one is expected, compares
// with strings and joins with `+` as a string does. The game runs on one thread; the counts
// are not atomic.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace ECS {

class Text {
 public:
  Text() = default;
  // A text of its own: the characters are copied into a block of their length.
  Text(std::string_view chars);
  Text(const char* chars) : Text(std::string_view(chars)) {}
  Text(const std::string& chars) : Text(std::string_view(chars)) {}

  Text(const Text& other) noexcept : block_(other.block_), data_(other.data_), size_(other.size_) {
    if (block_) ++block_->refs;
  }
  Text(Text&& other) noexcept
      : block_(std::exchange(other.block_, nullptr)),
        data_(std::exchange(other.data_, kEmpty)),
        size_(std::exchange(other.size_, 0)) {}
  Text& operator=(Text other) noexcept {
    std::swap(block_, other.block_);
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
  }
  ~Text() { release(block_); }

  const char* data() const { return data_; }
  const char* c_str() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_, size_}; }
  std::string str() const { return std::string(view()); }

  operator std::string_view() const { return view(); }
  operator std::string() const { return str(); }

  friend bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const Text& a, const char* b) { return a.view() == b; }
  friend bool operator==(const Text& a, const std::string& b) { return a.view() == b; }
  friend auto operator<=>(const Text& a, const Text& b) { return a.view() <=> b.view(); }

  friend std::string operator+(const Text& a, const Text& b) { return join(a, b); }
  friend std::string operator+(const Text& a, std::string_view b) { return join(a, b); }
  friend std::string operator+(std::string_view a, const Text& b) { return join(a, b); }
  friend std::string operator+(const Text& a, const char* b) { return join(a, b); }
  friend std::string operator+(const char* a, const Text& b) { return join(a, b); }
  friend std::string operator+(std::string a, const Text& b) { return std::move(a.append(b)); }
  friend std::string operator+(const Text& a, const std::string& b) { return join(a, b); }

  friend std::ostream& operator<<(std::ostream& out, const Text& text);

 private:
  friend class TextPacker;

  // The shared characters: the header, then the texts' bytes, each followed by a NUL.
  struct Block {
    int64_t refs = 1;
  };
  static constexpr const char* kEmpty = "";

  Text(Block* block, const char* data, std::size_t size) : block_(block), data_(data), size_(size) {
    ++block_->refs;
  }

  static Block* allocate(std::size_t bytes);
  static void release(Block* block) {
    if (block && --block->refs == 0) free_block(block);
  }
  static void free_block(Block* block);
  static std::string join(std::string_view a, std::string_view b);

  Block* block_ = nullptr;  // null for the empty text
  const char* data_ = kEmpty;
  std::size_t size_ = 0;
};

// Packs many texts into shared blocks: each `pack` copies the characters after the last
// ones and returns a text of that block. A block lives as long as one of its texts does.
class TextPacker {
 public:
  TextPacker() = default;
  TextPacker(const TextPacker&) = delete;
  TextPacker& operator=(const TextPacker&) = delete;
  ~TextPacker() { Text::release(block_); }

  Text pack(std::string_view chars) {
    if (chars.empty()) return Text();
    const std::size_t bytes = chars.size() + 1;
    if (bytes > room_) [[unlikely]]
      start_block(bytes);
    std::memcpy(free_, chars.data(), chars.size());
    free_[chars.size()] = '\0';
    Text text(block_, free_, chars.size());
    free_ += bytes;
    room_ -= bytes;
    return text;
  }

 private:
  // Replaces the block with a new one of at least `bytes` bytes.
  void start_block(std::size_t bytes);

  // The room of a new block, unless one text needs more.
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  Text::Block* block_ = nullptr;
  char* free_ = nullptr;  // the first byte not yet used in block_
  std::size_t room_ = 0;  // bytes left after free_
};

}  // namespace ECS

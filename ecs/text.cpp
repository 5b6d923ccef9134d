/*
 * Does the allocating side of `Text` and `TextPacker`. A block is one allocation, the count first
 * and the characters right behind it, so freeing it takes both.
 */
#include "ecs/text.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <ostream>

namespace ECS {
namespace {

char* chars_of(void* block) { return static_cast<char*>(block) + sizeof(int64_t); }

}  // namespace

Text::Block* Text::allocate(std::size_t bytes) {
  static_assert(sizeof(Block) == sizeof(int64_t));
  return new (::operator new(sizeof(Block) + bytes)) Block{};
}

void Text::free_block(Block* block) {
  block->~Block();
  ::operator delete(block);
}

Text::Text(std::string_view chars) {
  // The empty text needs no block and keeps pointing at `kEmpty`.
  if (chars.empty()) return;
  block_ = allocate(chars.size() + 1);
  char* data = chars_of(block_);
  std::memcpy(data, chars.data(), chars.size());
  data[chars.size()] = '\0';
  data_ = data;
  size_ = chars.size();
}

std::string Text::join(std::string_view a, std::string_view b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out.append(a);
  out.append(b);
  return out;
}

std::ostream& operator<<(std::ostream& out, const Text& text) { return out << text.view(); }

void TextPacker::start_block(std::size_t bytes) {
  Text::release(block_);
  // A text of 70000 characters asks for 70001 bytes and gets a block of just that size; shorter
  // ones share 65536 bytes.
  const std::size_t size = std::max(bytes, kBlockBytes);
  block_ = Text::allocate(size);
  free_ = chars_of(block_);
  room_ = size;
}

}  // namespace ECS

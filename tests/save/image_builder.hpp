#pragma once
// Save images typed by hand, byte by byte, independently of the writer: the store section,
// then one section per kind, empty unless a test gives its bytes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace test {

class Bytes {
 public:
  Bytes& u8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Bytes& i16(int16_t v) { return put(static_cast<uint16_t>(v), 2); }
  Bytes& i32(int32_t v) { return put(static_cast<uint32_t>(v), 4); }
  Bytes& f32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return put(u, 4);
  }
  Bytes& f64(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    return put(u, 8);
  }
  Bytes& ints(std::initializer_list<int32_t> vs) {
    for (int32_t v : vs) i32(v);
    return *this;
  }
  Bytes& str(std::string_view s) {
    i32(static_cast<int32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // A nilable entity; the offset of its tag byte is remembered.
  Bytes& none() {
    tags.push_back(b.size());
    return u8(1);
  }
  Bytes& some(int32_t id) {
    tags.push_back(b.size());
    return u8(0).i32(id);
  }
  Bytes& add(const Bytes& o) {
    for (std::size_t t : o.tags) tags.push_back(b.size() + t);
    b.insert(b.end(), o.b.begin(), o.b.end());
    return *this;
  }

  std::vector<uint8_t> b;
  std::vector<std::size_t> tags;  // offsets of nilable-entity tag bytes

 private:
  Bytes& put(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
};

// The singleton kinds, by index.
inline constexpr std::array<int32_t, 21> kSingletonKinds = {
    7, 8, 9, 10, 11, 22, 36, 80, 81, 82, 83, 85, 86, 87, 111, 112, 115, 116, 117, 119, 121};

inline bool is_singleton_kind(int32_t kind) {
  for (int32_t k : kSingletonKinds) {
    if (k == kind) return true;
  }
  return false;
}

// A normal section of a pool of a world with 1024 slots: count, capacity, page count 1,
// the (id, dense index) pairs, -1, the dense ids; the values follow.
inline Bytes normal_section(int32_t capacity,
                            std::initializer_list<std::pair<int32_t, int32_t>> pairs,
                            std::initializer_list<int32_t> dense_ids, const Bytes& values = {}) {
  Bytes s;
  s.i32(static_cast<int32_t>(dense_ids.size())).i32(capacity).i32(1);
  for (auto [id, d] : pairs) s.i32(id).i32(d);
  s.i32(-1);
  for (int32_t id : dense_ids) s.i32(id);
  return s.add(values);
}

// A present singleton and its value.
inline Bytes singleton_section(const Bytes& value = {}) { return Bytes().i32(1).add(value); }

struct FileImage {
  std::vector<int32_t> free_ids;
  int32_t issued = 0;
  int32_t capacity = 1024;
  int32_t slot_count = 1024;
  std::map<int32_t, int16_t> counters;  // the slots whose counter is not 0
  std::map<int32_t, Bytes> sections;    // the others are empty: 0, 0, 1, -1 or 0

  // The file, or its beginning up to the section of `last_kind`.
  Bytes bytes(int32_t last_kind = 122) const {
    Bytes out;
    out.i32(static_cast<int32_t>(free_ids.size()));
    for (int32_t id : free_ids) out.i32(id);
    out.i32(issued).i32(capacity).i32(slot_count);
    // A slot count beyond the capacity is typed without the counters it announces.
    for (int32_t i = 0; i < std::min(slot_count, capacity); ++i) {
      auto it = counters.find(i);
      out.i16(it == counters.end() ? int16_t{0} : it->second);
    }
    for (int32_t kind = 0; kind <= last_kind; ++kind) {
      auto it = sections.find(kind);
      if (it != sections.end()) {
        out.add(it->second);
      } else if (is_singleton_kind(kind)) {
        out.i32(0);
      } else {
        out.ints({0, 0, 1, -1});
      }
    }
    return out;
  }
};

// The indexes of the kinds the tests type by hand.
namespace kind {
inline constexpr int32_t kMapData = 9, kCellClick = 14, kUnit = 15, kEquip = 21, kLootItem = 37,
                         kFindableAfter = 38, kStackable = 49, kFoodValue = 50, kMedicine = 52,
                         kRecipe = 73, kSeekRecipe = 74, kLimitedByPop = 79, kLootStored = 81,
                         kLootTable = 82, kLog = 83, kPopulation = 85, kReserves = 86,
                         kResearchTable = 112, kScenarioRecord = 113, kQuitEvent = 122;
}  // namespace kind

}  // namespace test

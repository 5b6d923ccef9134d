#pragma once
// One writer and one reader per C++ type that a component record is made of, and the record
// codec built from each kind's one field list. A writer writes to any `Out` with the
// methods of `ByteWriter`; `ByteCounter` measures an image that way before it is written.
//
// Readers trust nothing: every count is checked before anything is reserved for it, an
// entity id must lie inside the store being loaded, and a key number must name a key.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "ecs/entity.hpp"
#include "ecs/keys.hpp"
#include "ecs/shared.hpp"
#include "ecs/text.hpp"
#include "ecs/values.hpp"
#include "save/bytes.hpp"
#include "save/errors.hpp"

namespace Save {

// Where the values being read belong: the load target, whose entity store (already read)
// has `capacity` slots.
struct Reader {
  ByteReader& in;
  ECS::World* world;
  int32_t capacity;
  // A mark per slot of the store, for a reader that needs one; all clear between values.
  std::vector<bool> marks = {};
  // The blocks the records' texts are read into.
  ECS::TextPacker texts = {};

  std::vector<bool>& marks_by_id() {
    if (marks.empty()) marks.resize(static_cast<std::size_t>(capacity));
    return marks;
  }

  // A fresh empty container for a shared handle read. A large world has a handle or more in
  // most records, so the containers are allocated in chunks, a chain of them per container
  // type, each chunk twice the last up to kLargestChunk. A chunk is one shared block: every
  // handle taken from it owns the block through the aliasing constructor and points at its
  // own container there, so it shares that container with its copies alone. The block, and
  // every container in it with what that holds, goes with the block's last handle.
  template <class C>
  std::shared_ptr<C> fresh_container() {
    Chunk& chunk = chunk_of<C>();
    if (chunk.used == chunk.size) {
      const std::size_t size =
          chunk.size == 0 ? kFirstChunk : std::min(2 * chunk.size, kLargestChunk);
      // Default-built, not value-built: every container's constructor runs, and the room
      // no constructor writes (that of an InlineVector) is not zeroed first.
      chunk.block = std::make_shared_for_overwrite<C[]>(size);
      chunk.used = 0;
      chunk.size = size;
    }
    return std::shared_ptr<C>(chunk.block, static_cast<C*>(chunk.block.get()) + chunk.used++);
  }

  static constexpr std::size_t kFirstChunk = 16;
  static constexpr std::size_t kLargestChunk = 1024;

  // The chunk that containers of one type are taken from: `size` of them, `used` taken.
  struct Chunk {
    std::shared_ptr<void> block;
    std::size_t used = 0;
    std::size_t size = 0;
  };
  std::vector<Chunk> chunks = {};

  // Container types are numbered as they are first read, in any load; a type's chunk sits at
  // its number.
  static inline std::atomic<std::size_t> chunk_types{0};
  template <class C>
  Chunk& chunk_of() {
    static const std::size_t type = chunk_types++;
    if (type >= chunks.size()) chunks.resize(type + 1);
    return chunks[type];
  }
};

template <class T>
struct Codec;

// Whether every value of a type takes the same bytes, its codec's kMinSize.
template <class T>
inline constexpr bool kFixedSize = false;

// The byte size of a block of `count` elements of `size` bytes; a size beyond Int32 fails
// with "Arithmetic overflow".
inline std::size_t block_bytes(int32_t count, int32_t size) {
  return static_cast<std::size_t>(ECS::mul32(count, size));
}

// An element count of a list: negative fails with "Negative array size: ".
inline int32_t read_array_count(ByteReader& in) {
  const int32_t n = in.i32();
  if (n < 0) throw errors::negative_array_size(n);
  return n;
}

// --- scalars --------------------------------------------------------------------------

template <>
struct Codec<int32_t> {
  static constexpr std::size_t kMinSize = 4;
  template <class Out>
  static void write(Out& out, int32_t v) {
    out.i32(v);
  }
  static void read(Reader& r, int32_t& v) { v = r.in.i32(); }
};

// Any non-zero byte reads as true; true is written as 1.
template <>
struct Codec<bool> {
  static constexpr std::size_t kMinSize = 1;
  template <class Out>
  static void write(Out& out, bool v) {
    out.u8(v ? 1 : 0);
  }
  static void read(Reader& r, bool& v) { v = r.in.u8() != 0; }
};

template <>
struct Codec<float> {
  static constexpr std::size_t kMinSize = 4;
  template <class Out>
  static void write(Out& out, float v) {
    out.f32(v);
  }
  static void read(Reader& r, float& v) { v = r.in.f32(); }
};

template <>
struct Codec<double> {
  static constexpr std::size_t kMinSize = 8;
  template <class Out>
  static void write(Out& out, double v) {
    out.f64(v);
  }
  static void read(Reader& r, double& v) { v = r.in.f64(); }
};

// Int32 byte length, then the UTF-8 bytes without a terminator; the same for the records'
// immutable texts and for the log's lines.
inline std::string_view read_chars(ByteReader& in) {
  const int32_t n = in.i32();
  if (n < 0) throw errors::negative_capacity();
  auto bytes = in.raw(static_cast<std::size_t>(n));
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
template <class Out>
void write_chars(Out& out, std::string_view v) {
  out.i32(ECS::to_i32(static_cast<int64_t>(v.size())));
  out.raw({reinterpret_cast<const uint8_t*>(v.data()), v.size()});
}

template <>
struct Codec<std::string> {
  static constexpr std::size_t kMinSize = 4;
  template <class Out>
  static void write(Out& out, const std::string& v) {
    write_chars(out, v);
  }
  static void read(Reader& r, std::string& v) { v.assign(read_chars(r.in)); }
};

// A loaded text is packed with the others of the load.
template <>
struct Codec<ECS::Text> {
  static constexpr std::size_t kMinSize = 4;
  template <class Out>
  static void write(Out& out, const ECS::Text& v) {
    write_chars(out, v);
  }
  static void read(Reader& r, ECS::Text& v) { v = r.texts.pack(read_chars(r.in)); }
};

template <>
struct Codec<ECS::v2i> {
  static constexpr std::size_t kMinSize = 8;
  template <class Out>
  static void write(Out& out, const ECS::v2i& v) {
    out.i32(v.x);
    out.i32(v.y);
  }
  static void read(Reader& r, ECS::v2i& v) {
    v.x = r.in.i32();
    v.y = r.in.i32();
  }
};

template <>
struct Codec<ECS::Vec2> {
  static constexpr std::size_t kMinSize = 16;
  template <class Out>
  static void write(Out& out, const ECS::Vec2& v) {
    out.f64(v.x);
    out.f64(v.y);
  }
  static void read(Reader& r, ECS::Vec2& v) {
    v.x = r.in.f64();
    v.y = r.in.f64();
  }
};

// An engine picture: its Int32 handle.
template <>
struct Codec<ECS::PictureHandle> {
  static constexpr std::size_t kMinSize = 4;
  template <class Out>
  static void write(Out& out, const ECS::PictureHandle& v) {
    out.i32(v.id);
  }
  static void read(Reader& r, ECS::PictureHandle& v) { v.id = r.in.i32(); }
};

template <>
inline constexpr bool kFixedSize<int32_t> = true;
template <>
inline constexpr bool kFixedSize<bool> = true;
template <>
inline constexpr bool kFixedSize<float> = true;
template <>
inline constexpr bool kFixedSize<double> = true;
template <>
inline constexpr bool kFixedSize<ECS::v2i> = true;
template <>
inline constexpr bool kFixedSize<ECS::Vec2> = true;
template <>
inline constexpr bool kFixedSize<ECS::PictureHandle> = true;

// Whether a type's bytes in memory are its bytes in the file, on a little-endian machine: a
// Bool is not (any non-zero byte reads as true), nor is an entity (it holds its world).
template <class T>
inline constexpr bool kPlainBytes =
    std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, ECS::v2i> || std::is_same_v<T, ECS::Vec2> ||
    std::is_same_v<T, ECS::PictureHandle>;

// --- entities -------------------------------------------------------------------------

// A bare Int32 id of the load target. Ids of entities destroyed since are kept as they
// are; only ids outside the store are refused.
template <>
struct Codec<ECS::Entity> {
  static constexpr std::size_t kMinSize = 4;
  template <class Out>
  static void write(Out& out, const ECS::Entity& e) {
    out.i32(e.id);
  }
  static void read(Reader& r, ECS::Entity& e) {
    const int32_t id = r.in.i32();
    if (id < 0 || id >= r.capacity) throw errors::entity_outside_store(id, r.capacity);
    e = ECS::Entity{id, r.world};
  }
};

template <>
inline constexpr bool kFixedSize<ECS::Entity> = true;

// Tag byte 0 and the id, or tag byte 1 alone for nothing.
template <>
struct Codec<ECS::MaybeEntity> {
  static constexpr std::size_t kMinSize = 1;
  template <class Out>
  static void write(Out& out, const ECS::MaybeEntity& e) {
    if (e) {
      out.u8(0);
      out.i32(e->id);
    } else {
      out.u8(1);
    }
  }
  static void read(Reader& r, ECS::MaybeEntity& e) {
    if (r.in.at_end()) throw errors::unknown_type_id(std::nullopt);
    const uint8_t tag = r.in.u8();
    if (tag == 1) {
      e.reset();
    } else if (tag == 0) {
      ECS::Entity v;
      Codec<ECS::Entity>::read(r, v);
      e = v;
    } else {
      throw errors::unknown_type_id(tag);
    }
  }
};

// --- containers -----------------------------------------------------------------------

// A shared container is written as its contents. It is read into a fresh container of the
// load's chunks, which the handle then holds alone.
template <class C>
struct Codec<ECS::Shared<C>> {
  static constexpr std::size_t kMinSize = Codec<C>::kMinSize;
  template <class Out>
  static void write(Out& out, const ECS::Shared<C>& v) {
    Codec<C>::write(out, v.contents());
  }
  static void read(Reader& r, ECS::Shared<C>& v) {
    std::shared_ptr<C> container = r.fresh_container<C>();
    Codec<C>::read(r, *container);
    v.adopt(std::move(container));
  }
};

// Int32 count, then the values as one block.
template <>
struct Codec<std::vector<int32_t>> {
  static constexpr std::size_t kMinSize = 4;
  template <class Out>
  static void write(Out& out, const std::vector<int32_t>& v) {
    out.i32(ECS::to_i32(static_cast<int64_t>(v.size())));
    out.i32s(v);
  }
  static void read(Reader& r, std::vector<int32_t>& v) {
    const int32_t n = read_array_count(r.in);
    ByteReader cells(r.in.raw(block_bytes(n, 4)));
    v.resize(static_cast<std::size_t>(n));
    cells.block(std::span(v));
  }
};

// An entry of a carried equipment list: the item's id and the Int32 count.
template <>
struct Codec<ECS::ItemStack> {
  static constexpr std::size_t kMinSize = 8;
  template <class Out>
  static void write(Out& out, const ECS::ItemStack& s) {
    Codec<ECS::Entity>::write(out, s.item);
    out.i32(s.count);
  }
  static void read(Reader& r, ECS::ItemStack& s) {
    Codec<ECS::Entity>::read(r, s.item);
    s.count = r.in.i32();
  }
};
template <>
inline constexpr bool kFixedSize<ECS::ItemStack> = true;

// Int32 count, then the elements one by one: entities, texts and item stacks, in a vector
// or in a list kept in place.
template <class List>
struct ListCodec {
  using T = typename List::value_type;
  static constexpr std::size_t kMinSize = 4;
  template <class Out>
  static void write(Out& out, const List& v) {
    out.i32(ECS::to_i32(static_cast<int64_t>(v.size())));
    for (const T& x : v) Codec<T>::write(out, x);
  }
  static void read(Reader& r, List& v) {
    const int32_t n = read_array_count(r.in);
    v.clear();
    v.reserve(r.in.reservable(n, Codec<T>::kMinSize));
    for (int32_t i = 0; i < n; ++i) Codec<T>::read(r, v.emplace_back());
  }
};
template <class T>
struct Codec<std::vector<T>> : ListCodec<std::vector<T>> {};
template <class T, std::size_t N>
struct Codec<ECS::InlineVector<T, N>> : ListCodec<ECS::InlineVector<T, N>> {};

// The entity-to-count tables: Int32 entry count, then (entity id, Int32) in insertion order.
// They are rebuilt by inserting the entries in file order; a negative count reads as an
// empty table.
template <class Map>
struct EntityCountCodec {
  static constexpr std::size_t kMinSize = 4;
  template <class Out>
  static void write(Out& out, const Map& m) {
    out.i32(ECS::to_i32(static_cast<int64_t>(m.size())));
    for (const auto& [item, count] : m) {
      Codec<ECS::Entity>::write(out, item);
      out.i32(count);
    }
  }
  static void read(Reader& r, Map& m) {
    const int32_t n = r.in.i32();
    m.clear();
    m.reserve(r.in.reservable(n, 8));
    // The game never enters an item twice; refusing repeats lets the table be rebuilt by
    // appending, in linear time however long a hostile file makes it. A short table, as
    // most are, is searched for each item; the items of a longer one are marked while the
    // table is read and cleared after it.
    const bool marked = n > kSearchedEntries;
    std::vector<bool>* seen = marked ? &r.marks_by_id() : nullptr;
    for (int32_t i = 0; i < n; ++i) {
      ECS::Entity item;
      Codec<ECS::Entity>::read(r, item);
      const auto id = static_cast<std::size_t>(item.id);
      if (marked ? (*seen)[id] : m.contains(item)) throw errors::duplicate_table_entry(item.id);
      if (marked) (*seen)[id] = true;
      m.append(item, r.in.i32());
    }
    if (marked) {
      for (const auto& entry : m) (*seen)[static_cast<std::size_t>(entry.first.id)] = false;
    }
  }

 private:
  static constexpr int32_t kSearchedEntries = 8;
};
template <>
struct Codec<ECS::CountMap> : EntityCountCodec<ECS::CountMap> {};
template <>
struct Codec<ECS::RecipeTable> : EntityCountCodec<ECS::RecipeTable> {};

// Whether `number` names a key of the table's kind.
inline bool is_key_number(ResearchKey, int32_t number) { return is_valid_research_key(number); }
inline bool is_key_number(ItemKey, int32_t number) { return is_valid_item_key(number); }
inline std::string_view key_table_name(ResearchKey) { return "research"; }
inline std::string_view key_table_name(ItemKey) { return "item"; }

// Every key number lies below this.
inline constexpr int32_t kKeyNumberEnd = [] {
  int32_t end = 0;
  for (ResearchKey key : kResearchKeys) end = std::max(end, number_of(key) + 1);
  for (ItemKey key : kItemKeys) end = std::max(end, number_of(key) + 1);
  return end;
}();

// Key to entity: Int32 entry count, then (key number, entity id) in insertion order. A key
// the file repeats sets its entry again, in its first place. The keys entered so far are
// marked by number, so that a table of every key is not searched once a key.
template <class Key>
struct Codec<ECS::KeyMap<Key>> {
  static constexpr std::size_t kMinSize = 4;
  template <class Out>
  static void write(Out& out, const ECS::KeyMap<Key>& m) {
    out.i32(ECS::to_i32(static_cast<int64_t>(m.size())));
    for (const auto& [key, e] : m) {
      out.i32(static_cast<int32_t>(key));
      Codec<ECS::Entity>::write(out, e);
    }
  }
  static void read(Reader& r, ECS::KeyMap<Key>& m) {
    const int32_t n = r.in.i32();
    m.clear();
    m.reserve(r.in.reservable(n, 8));
    std::bitset<kKeyNumberEnd> entered;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t number = r.in.i32();
      if (!is_key_number(Key{}, number)) throw errors::unknown_key(key_table_name(Key{}), number);
      ECS::Entity e;
      Codec<ECS::Entity>::read(r, e);
      const auto key = static_cast<Key>(number);
      if (entered[static_cast<std::size_t>(number)]) {
        m.set(key, e);
      } else {
        entered[static_cast<std::size_t>(number)] = true;
        m.append(key, e);
      }
    }
  }
};

// Int32 slot count, then the slots as one block; a table must have exactly its slots.
template <class Slot, int32_t N>
struct Codec<ECS::FixedTable<Slot, N>> {
  static constexpr std::size_t kMinSize = 4;
  template <class Out>
  static void write(Out& out, const ECS::FixedTable<Slot, N>& t) {
    out.i32(N);
    out.i32s(t.slots());
  }
  static void read(Reader& r, ECS::FixedTable<Slot, N>& t) {
    const int32_t n = r.in.i32();
    if (n < 0) throw errors::negative_malloc_size();
    const std::size_t size = block_bytes(n, 4);
    if (n != N) throw errors::fixed_table_size(n, N);
    ByteReader cells(r.in.raw(size));
    std::array<int32_t, N> slots{};
    cells.block(std::span<int32_t>(slots));
    t = ECS::FixedTable<Slot, N>(slots);
  }
};

// The cell codec of a grid: Bool cells are bytes of one block, the others go one by one.
template <class T>
struct Codec<ECS::Array2D<T>> {
  static constexpr std::size_t kMinSize = 12;
  template <class Out>
  static void write(Out& out, const ECS::Array2D<T>& g) {
    out.i32(g.width());
    out.i32(g.height());
    out.i32(g.cell_count());
    for (const T& c : g.cells()) write_cell(out, c);
  }
  static void read(Reader& r, ECS::Array2D<T>& g) {
    const int32_t width = r.in.i32();
    const int32_t height = r.in.i32();
    const int32_t cells = read_array_count(r.in);
    const int64_t expected = width < 0 || height < 0 ? -1 : int64_t{width} * height;
    if (expected != cells) throw errors::grid_size_mismatch(width, height, cells);
    std::vector<T> v;
    if constexpr (std::is_same_v<T, ECS::Bool8>) {
      auto block = r.in.raw(static_cast<std::size_t>(cells));
      v.reserve(block.size());
      for (uint8_t b : block) v.emplace_back(b != 0);
    } else {
      v.reserve(r.in.reservable(cells, Codec<T>::kMinSize));
      for (int32_t i = 0; i < cells; ++i) Codec<T>::read(r, v.emplace_back());
    }
    g = ECS::Array2D<T>(width, height, std::move(v));
  }

 private:
  template <class Out>
  static void write_cell(Out& out, const T& c) {
    if constexpr (std::is_same_v<T, ECS::Bool8>) {
      out.u8(c ? 1 : 0);
    } else {
      Codec<T>::write(out, c);
    }
  }
};

// --- records --------------------------------------------------------------------------

// The kinds whose values the game divides by or indexes with check them after reading
// (specialisations in record_checks.hpp, which whatever instantiates a record's codec
// includes); every other kind has nothing to check.
template <class T>
struct RecordCheck {
  static void check(const T&) {}
};

template <class T>
concept Record = requires {
  T::kKindIndex;
};

// A record: its stored fields in the order of its one field list.
template <Record T>
struct Codec<T> {
  static std::size_t min_size() {
    static const std::size_t size = [] {
      std::size_t n = 0;
      T probe{};
      T::fields(probe, [&](const char*, auto& f) {
        n += Codec<std::remove_cvref_t<decltype(f)>>::kMinSize;
      });
      return n;
    }();
    return size;
  }
  // Whether every value takes min_size() bytes.
  static bool fixed_size() {
    static const bool fixed = [] {
      bool all = true;
      T probe{};
      T::fields(probe, [&](const char*, auto& f) {
        all = all && kFixedSize<std::remove_cvref_t<decltype(f)>>;
      });
      return all;
    }();
    return fixed;
  }
  // Whether a record is the bytes of its fields in their stored order, with nothing between
  // or after them: its values are then read as one block.
  static bool plain() {
    static const bool is_plain = [] {
      if constexpr (!std::is_trivially_copyable_v<T> ||
                    std::endian::native != std::endian::little) {
        // A record with a text or a list, or a machine that stores numbers otherwise.
        return false;
      } else {
        T probe{};
        const auto* base = reinterpret_cast<const std::byte*>(&probe);
        bool all = true;
        std::size_t next = 0;  // where the next field must start
        T::fields(probe, [&](const char*, auto& f) {
          using F = std::remove_cvref_t<decltype(f)>;
          const auto at = static_cast<std::size_t>(reinterpret_cast<const std::byte*>(&f) - base);
          all = all && kPlainBytes<F> && at == next;
          next = at + sizeof(F);
        });
        return all && next == sizeof(T);
      }
    }();
    return is_plain;
  }
  template <class Out>
  static void write(Out& out, const T& v) {
    T::fields(v, [&](const char*, const auto& f) {
      Codec<std::remove_cvref_t<decltype(f)>>::write(out, f);
    });
  }
  static void read(Reader& r, T& v) {
    T::fields(v,
              [&](const char*, auto& f) { Codec<std::remove_cvref_t<decltype(f)>>::read(r, f); });
    RecordCheck<T>::check(v);
  }
};

}  // namespace Save

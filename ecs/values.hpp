#pragma once
// The value types that component records are made of, besides the plain numbers, texts and
// entities: pairs, the engine picture handle, the entity-or-nothing value, grids, the three
// kinds of map and the fixed tables with named slots.
//
// Each is its own C++ type, so that code that walks a record's fields (the save file, the
// tests) can treat every field by its type alone. Inside a record, lists, maps, grids and
// fixed tables sit in an `ECS::Shared` handle.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "ecs/checked.hpp"
#include "ecs/entity.hpp"
#include "ecs/errors.hpp"
#include "ecs/inline_vector.hpp"
#include "ecs/insertion_map.hpp"
#include "ecs/keys.hpp"

namespace ECS {

namespace errors {
// A key that a key map does not hold: "Missing hash key: " and the key.
Error missing_hash_key(std::string_view key);
}  // namespace errors

// A cell of a grid: x the column, y the row.
struct v2i {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const v2i&, const v2i&) = default;
};

// A pair of Float64: a position, an offset or a scale.
struct Vec2 {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

// A picture of the engine, by the handle the engine gave it.
struct PictureHandle {
  int32_t id = 0;
  friend bool operator==(const PictureHandle&, const PictureHandle&) = default;
};

// An entity or nothing.
using MaybeEntity = std::optional<Entity>;

// One cell of a Bool grid. It is a whole byte (0 or 1), so a cell can be referenced like any
// other value and the cells of a grid lie in memory as one block of bytes.
struct Bool8 {
  bool value = false;
  constexpr Bool8() = default;
  constexpr Bool8(bool v) : value(v) {}  // NOLINT: a cell takes a bool as it is
  constexpr operator bool() const { return value; }
  friend constexpr bool operator==(Bool8 a, Bool8 b) { return a.value == b.value; }
};
static_assert(sizeof(Bool8) == 1);

// A rectangular grid, stored row by row: cell (x, y) is element y * width + x.
// A new grid has every cell T{} (false, nothing or 0).
template <class T>
class Array2D {
 public:
  using value_type = T;

  Array2D() = default;  // 0 x 0

  // A width x height grid of T{} cells. A negative side fails with "Index out of bounds",
  // a cell count beyond Int32 with "Arithmetic overflow".
  Array2D(int32_t width, int32_t height)
      : width_(width), height_(height), cells_(cell_total(width, height)) {}

  // A grid with the given cells in storage order; their number must be width x height
  // ("Index out of bounds" otherwise).
  Array2D(int32_t width, int32_t height, std::vector<T> cells)
      : width_(width), height_(height), cells_(std::move(cells)) {
    if (cells_.size() != cell_total(width, height)) throw errors::index_out_of_bounds();
  }

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  v2i size() const { return {width_, height_}; }
  int32_t cell_count() const { return static_cast<int32_t>(cells_.size()); }

  // Whether (x, y) is a cell of the grid.
  bool contains(int32_t x, int32_t y) const {
    return x >= 0 && x < width_ && y >= 0 && y < height_;
  }
  bool contains(v2i cell) const { return contains(cell.x, cell.y); }

  // Cell (x, y); a cell outside the grid fails with "Index out of bounds".
  T& at(int32_t x, int32_t y) { return cells_[index_of(x, y)]; }
  const T& at(int32_t x, int32_t y) const { return cells_[index_of(x, y)]; }
  T& at(v2i cell) { return at(cell.x, cell.y); }
  const T& at(v2i cell) const { return at(cell.x, cell.y); }

  // Sets every cell to `value`.
  void fill(const T& value) { std::fill(cells_.begin(), cells_.end(), value); }

  // The cells in storage order.
  std::span<T> cells() { return cells_; }
  std::span<const T> cells() const { return cells_; }

  friend bool operator==(const Array2D&, const Array2D&) = default;

 private:
  static std::size_t cell_total(int32_t width, int32_t height) {
    if (width < 0 || height < 0) throw errors::index_out_of_bounds();
    return static_cast<std::size_t>(mul32(width, height));
  }
  std::size_t index_of(int32_t x, int32_t y) const {
    if (!contains(x, y)) throw errors::index_out_of_bounds();
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<T> cells_;
};

using BoolGrid = Array2D<Bool8>;
using EntityGrid = Array2D<MaybeEntity>;
using IntGrid = Array2D<int32_t>;

// One entry of a carried equipment list: an item and a number of its units. A list may
// hold the same item in several entries.
struct ItemStack {
  Entity item{};
  int32_t count = 0;
  friend bool operator==(const ItemStack&, const ItemStack&) = default;
};

// The research a recipe or a research waits for: a few entities, kept in place.
using EntityList = InlineVector<Entity, 3>;

// What the item-count table and the recipe tables share: item to count, in the order the
// items were first entered.
class ItemCounts {
 public:
  using value_type = std::pair<Entity, int32_t>;

  ItemCounts() = default;
  ItemCounts(std::initializer_list<value_type> entries) : entries_(entries) {}

  bool contains(Entity item) const { return entries_.contains(item); }
  // Sets the count of `item`, entering it at the end when it is missing.
  void set(Entity item, int32_t count) { entries_.set(item, count); }
  // Appends an item the caller knows is not in the table yet.
  void append(Entity item, int32_t count) { entries_.append(item, count); }
  void clear() { entries_.clear(); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void reserve(std::size_t n) { entries_.reserve(n); }

  // The entries in order, as (item, count) pairs.
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 protected:
  // Room for the few items of a recipe without an allocation.
  static constexpr std::size_t kInlineItems = 4;
  InsertionMap<Entity, int32_t, kInlineItems> entries_;
};

// The item-count table: how many units of each item. An item that is not in the table reads
// 0, and reading never enters it.
class CountMap : public ItemCounts {
 public:
  using ItemCounts::ItemCounts;

  // The count of `item`, 0 when it is missing.
  int32_t get(Entity item) const { return entries_.value_or(item, 0); }
  // Adds `delta` to the count of `item` (a missing item counting 0); an overflow fails with
  // "Arithmetic overflow" and changes nothing.
  void add(Entity item, int32_t delta) { entries_.set(item, add32(get(item), delta)); }
  // Takes `item` out of the table; whether it was there.
  bool erase(Entity item) { return entries_.erase(item); }

  friend bool operator==(const CountMap& a, const CountMap& b) { return a.entries_ == b.entries_; }
};

// The inputs or the outputs of a recipe: item to count per batch, in the recipe's order.
// Unlike `CountMap` it has no count for a missing item: `find` says whether it is there.
class RecipeTable : public ItemCounts {
 public:
  using ItemCounts::ItemCounts;

  const int32_t* find(Entity item) const { return entries_.find(item); }

  friend bool operator==(const RecipeTable& a, const RecipeTable& b) {
    return a.entries_ == b.entries_;
  }
};

// A map from a key (`ResearchKey` or `ItemKey`) to an entity, in insertion order.
template <class Key>
class KeyMap {
 public:
  using key_type = Key;
  using value_type = std::pair<Key, Entity>;

  KeyMap() = default;
  KeyMap(std::initializer_list<value_type> entries) : entries_(entries) {}

  const Entity* find(Key key) const { return entries_.find(key); }
  bool contains(Key key) const { return entries_.contains(key); }
  // The entity of `key`; a missing key fails with "Missing hash key: " and its name.
  Entity at(Key key) const {
    const Entity* e = entries_.find(key);
    if (!e) throw errors::missing_hash_key(key_name(key));
    return *e;
  }

  // Sets the entity of `key`, entering it at the end when it is missing.
  void set(Key key, Entity e) { entries_.set(key, e); }
  // Appends a key the caller knows is not in the map yet.
  void append(Key key, Entity e) { entries_.append(key, e); }
  void clear() { entries_.clear(); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void reserve(std::size_t n) { entries_.reserve(n); }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  friend bool operator==(const KeyMap&, const KeyMap&) = default;

 private:
  InsertionMap<Key, Entity> entries_;
};

// A fixed table of N Int32 slots, each named by an enumerator of `Slot` (0 .. N-1). The
// game reads and writes it only by slot name; `slots` hands all of them out in slot order
// for the save file. New tables hold zeros.
template <class Slot, int32_t N>
class FixedTable {
 public:
  using slot_type = Slot;
  static constexpr int32_t kSlotCount = N;

  FixedTable() = default;
  explicit FixedTable(const std::array<int32_t, N>& slots) : slots_(slots) {}

  // A value outside the enumeration fails with "Index out of bounds".
  int32_t get(Slot slot) const { return slots_[index_of(slot)]; }
  void set(Slot slot, int32_t value) { slots_[index_of(slot)] = value; }
  // Adds `delta` to the slot; an overflow fails with "Arithmetic overflow" and changes
  // nothing.
  void add(Slot slot, int32_t delta) {
    const std::size_t i = index_of(slot);
    slots_[i] = add32(slots_[i], delta);
  }

  const std::array<int32_t, N>& slots() const { return slots_; }

  friend bool operator==(const FixedTable&, const FixedTable&) = default;

 private:
  static std::size_t index_of(Slot slot) {
    return checked_index(static_cast<int64_t>(slot), static_cast<std::size_t>(N));
  }

  std::array<int32_t, N> slots_{};
};

}  // namespace ECS

#pragma once
// `ECS::InsertionMap<K, V>`: a small map that walks its entries in insertion order.
// Reading a missing key never inserts it. With `kInline` above 0 the first entries live
// inside the map (`InlineVector`), for small tables of plain entries.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "ecs/inline_vector.hpp"

namespace ECS {

template <class K, class V, std::size_t kInline = 0>
class InsertionMap {
 public:
  using value_type = std::pair<K, V>;

 private:
  using Entries =
      std::conditional_t<kInline == 0, std::vector<value_type>, InlineVector<value_type, kInline>>;

 public:
  using iterator = typename Entries::iterator;
  using const_iterator = typename Entries::const_iterator;

  InsertionMap() = default;
  InsertionMap(std::initializer_list<value_type> entries) {
    for (const auto& [k, v] : entries) set(k, v);
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void reserve(std::size_t n) { entries_.reserve(n); }
  void clear() { entries_.clear(); }

  const V* find(const K& key) const {
    auto it = locate(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  V* find(const K& key) {
    auto it = locate(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  bool contains(const K& key) const { return find(key) != nullptr; }

  // The value of `key`, or `fallback` when it is missing (nothing is inserted).
  V value_or(const K& key, V fallback) const {
    const V* v = find(key);
    return v ? *v : fallback;
  }

  // Replaces the value of `key` in place, or appends a new entry at the end.
  void set(const K& key, V value) {
    if (V* v = find(key)) {
      *v = std::move(value);
    } else {
      entries_.emplace_back(key, std::move(value));
    }
  }

  // Appends an entry whose key the caller knows to be new (a reader that has checked its
  // keys); it skips the search that `set` makes.
  void append(const K& key, V value) { entries_.emplace_back(key, std::move(value)); }

  // Removes `key` keeping the order of the others; returns whether it was there.
  bool erase(const K& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const value_type& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  friend bool operator==(const InsertionMap& a, const InsertionMap& b) {
    return a.entries_ == b.entries_;
  }

 private:
  const_iterator locate(const K& key) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const value_type& e) { return e.first == key; });
  }
  iterator locate(const K& key) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const value_type& e) { return e.first == key; });
  }

  Entries entries_;
};

}  // namespace ECS

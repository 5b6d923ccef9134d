/*
 * Finds the entity for a catalogue key: a variant is passed on to the overload for the type it
 * holds, and both typed overloads share one lookup.
 */
#include "camp/catalogue_rows.hpp"

namespace {

template <class Table, class Key>
ECS::Entity look_up(const Table* table, Key key) {
  // A missing table is reported like a missing key.
  if (!table) throw ECS::errors::missing_hash_key(key_name(key));
  return table->at(key);
}

}  // namespace

ECS::Entity KeyTables::operator()(ResearchKey key) const { return look_up(research, key); }
ECS::Entity KeyTables::operator()(ItemKey key) const { return look_up(items, key); }
ECS::Entity KeyTables::operator()(KeyRef key) const {
  return std::visit(
      [&]<class Key>(Key k) {
        if constexpr (std::is_same_v<Key, std::monostate>) {
          return ECS::Entity{};
        } else {
          return (*this)(k);
        }
      },
      key);
}

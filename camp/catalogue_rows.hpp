#pragma once
// What the catalogue tables are made of: a component of a row, written as its record, with
// the key of the entity it names. Keys become entities only when a new game builds the row,
// since the entities of a game exist only from then on.

#include <concepts>
#include <type_traits>
#include <utility>
#include <variant>

#include "ecs/keys.hpp"
#include "ecs/runtime_kind.hpp"
#include "ecs/values.hpp"

// The key of a research or of an item that a component names, or none.
using KeyRef = std::variant<std::monostate, ResearchKey, ItemKey>;

// One component of a row. Its record's entity field (every catalogue kind has at most one) is
// left empty in the table and filled with the entity of `names` when the row is built.
struct RowComponent {
  template <class T>
  requires(!std::same_as<std::remove_cvref_t<T>, RowComponent>)
      RowComponent(T record, KeyRef names = {})  // NOLINT: a row lists plain records
      : value(std::move(record)), names(names) {}

  ECS::ComponentValue value;
  KeyRef names;
};

// The tables that turn keys into entities while a new game builds its catalogues. A key that
// is not (yet) in its table fails with "Missing hash key: " and the key; so does an item key
// while there is no item table.
struct KeyTables {
  const ECS::KeyMap<ResearchKey>* research = nullptr;
  const ECS::KeyMap<ItemKey>* items = nullptr;

  ECS::Entity operator()(ResearchKey key) const;
  ECS::Entity operator()(ItemKey key) const;
};

// Adds `c` to `e`, its entity field set to the entity of the key it names. The record is
// built afresh, containers included: a game never shares a list with the table.
void add_row_component(ECS::Entity e, const RowComponent& c, const KeyTables& keys);

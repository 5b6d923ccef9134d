#pragma once
// What the catalogue tables are made of: a component of a row, written as its record, with
// the key of the entity it names. Keys become entities only when a new game builds the row,
// since the entities of a game exist only from then on.

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "ecs/keys.hpp"
#include "ecs/values.hpp"
#include "ecs/world.hpp"

// The key of a research or of an item that a component names, or none.
using KeyRef = std::variant<std::monostate, ResearchKey, ItemKey>;

// The tables that turn keys into entities while a new game builds its catalogues. A key that
// is not (yet) in its table fails with "Missing hash key: " and the key; so does an item key
// while there is no item table.
struct KeyTables {
  const ECS::KeyMap<ResearchKey>* research = nullptr;
  const ECS::KeyMap<ItemKey>* items = nullptr;

  ECS::Entity operator()(ResearchKey key) const;
  ECS::Entity operator()(ItemKey key) const;
  ECS::Entity operator()(KeyRef key) const;  // none is no entity
};

// One component of a row. Its record's entity field (every catalogue kind has at most one)
// is left empty in the table and filled with the entity of `names` when the row is built.
// The record is kept by its own type, so that a table of many rows stays cheap to compile.
class RowComponent {
 public:
  template <class T>
  requires(!std::same_as<std::remove_cvref_t<T>, RowComponent>)
      RowComponent(T record, KeyRef names = {})  // NOLINT: a row lists plain records
      : record_(std::make_shared<const T>(std::move(record))), add_(&add_as<T>), names_(names) {}

  // Adds the component to `e`. The record is built afresh, containers included: a game
  // never shares a list with the table.
  void add_to(ECS::Entity e, const KeyTables& keys) const { add_(e, *this, keys); }

 private:
  template <class T>
  static void add_as(ECS::Entity e, const RowComponent& c, const KeyTables& keys) {
    T record = *static_cast<const T*>(c.record_.get());
    T::fields(record, [&](auto, auto& field) {
      using Field = std::remove_cvref_t<decltype(field)>;
      if constexpr (std::is_same_v<Field, ECS::Entity>) {
        if (!std::holds_alternative<std::monostate>(c.names_)) field = keys(c.names_);
      } else if constexpr (requires { typename Field::element_type; }) {
        field = Field(typename Field::element_type(*field));
      }
    });
    e.add<T>(std::move(record));
  }

  std::shared_ptr<const void> record_;
  void (*add_)(ECS::Entity, const RowComponent&, const KeyTables&);
  KeyRef names_;
};

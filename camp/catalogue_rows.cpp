#include "camp/catalogue_rows.hpp"

namespace {

template <class Table, class Key>
ECS::Entity look_up(const Table* table, Key key) {
  if (!table) throw ECS::errors::missing_hash_key(key_name(key));
  return table->at(key);
}

}  // namespace

ECS::Entity KeyTables::operator()(ResearchKey key) const { return look_up(research, key); }
ECS::Entity KeyTables::operator()(ItemKey key) const { return look_up(items, key); }

void add_row_component(ECS::Entity e, const RowComponent& c, const KeyTables& keys) {
  std::visit(
      [&]<class T>(const T& row_record) {
        T record = row_record;
        T::fields(record, [&](auto, auto& field) {
          using Field = std::remove_cvref_t<decltype(field)>;
          if constexpr (std::is_same_v<Field, ECS::Entity>) {
            std::visit(
                [&]<class Key>(Key key) {
                  if constexpr (!std::is_same_v<Key, std::monostate>) field = keys(key);
                },
                c.names);
          } else if constexpr (requires { typename Field::element_type; }) {
            field = Field(typename Field::element_type(*field));  // a fresh container
          }
        });
        e.add<T>(std::move(record));
      },
      c.value);
}

/*
 * Maps C++ types to strings through specialisations of one class template, each with a static
 * name() that builds its text when called. Wrappers and containers ask the specialisation of their
 * element type, so Array2D<MaybeEntity> gives "Array2D(nilable Entity)". field_type_name is the
 * entry point and strips const and references before the lookup.
 */
#pragma once
// The save-file name of a record field's C++ type ("Int32", "Hash(Symbol, Entity)", ...), in
// the words of the save format's tables. A field of a type without a name here does not
// compile, so a new value type cannot slip into a record unnoticed.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "ecs/entity.hpp"
#include "ecs/shared.hpp"
#include "ecs/text.hpp"
#include "ecs/values.hpp"

namespace test {

// Declared but never defined: asking for the name of a type with no specialisation below is an
// incomplete-type error, not a fallback string.
template <class T>
struct FieldType;

template <>
struct FieldType<int32_t> {
  static std::string name() { return "Int32"; }
};
template <>
struct FieldType<float> {
  static std::string name() { return "Float32"; }
};
template <>
struct FieldType<double> {
  static std::string name() { return "Float64"; }
};
template <>
struct FieldType<bool> {
  static std::string name() { return "Bool"; }
};
template <>
struct FieldType<std::string> {
  static std::string name() { return "String"; }
};
template <>
struct FieldType<ECS::Text> {
  static std::string name() { return "String"; }
};
template <>
struct FieldType<ECS::Entity> {
  static std::string name() { return "Entity"; }
};
template <>
struct FieldType<ECS::MaybeEntity> {
  static std::string name() { return "nilable Entity"; }
};
template <>
struct FieldType<ECS::Bool8> {
  static std::string name() { return "Bool"; }
};
template <>
struct FieldType<ECS::PictureHandle> {
  static std::string name() { return "engine resource handle"; }
};
// The wrapper leaves no trace in the name: Shared<CountMap> reads "Hash(Entity, Int32)", just as
// CountMap does.
template <class C>
struct FieldType<ECS::Shared<C>> {
  static std::string name() { return FieldType<C>::name(); }
};
template <class T>
struct FieldType<std::vector<T>> {
  static std::string name() { return "Array(" + FieldType<T>::name() + ")"; }
};
template <class T, std::size_t N>
struct FieldType<ECS::InlineVector<T, N>> {
  static std::string name() { return "Array(" + FieldType<T>::name() + ")"; }
};
// A full specialisation wins over the vector template above. That template could not serve here,
// because ItemStack has no name of its own.
template <>
struct FieldType<std::vector<ECS::ItemStack>> {
  static std::string name() { return "pair list (Entity, Int32)"; }
};
template <>
struct FieldType<ECS::CountMap> {
  static std::string name() { return "Hash(Entity, Int32)"; }
};
template <>
struct FieldType<ECS::RecipeTable> {
  static std::string name() { return "Hash(Entity, Int32)"; }
};
template <class K>
struct FieldType<ECS::KeyMap<K>> {
  static std::string name() { return "Hash(Symbol, Entity)"; }
};
// N goes into the text, so a changed slot count shows up as a changed name.
template <class Slot, int32_t N>
struct FieldType<ECS::FixedTable<Slot, N>> {
  static std::string name() { return "fixed Int32 table (" + std::to_string(N) + " slots)"; }
};
template <class T>
struct FieldType<ECS::Array2D<T>> {
  static std::string name() { return "Array2D(" + FieldType<T>::name() + ")"; }
};

template <class T>
std::string field_type_name() {
  return FieldType<std::remove_cvref_t<T>>::name();
}

}  // namespace test

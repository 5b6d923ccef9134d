#pragma once
// How a record names its component kind, and the empty field list of a tag.
//
// Every record carries its identity as constants (its index in the registry, its exact
// name, normal or singleton, event or not) and ONE static `fields` visitor that lists its
// stored fields in order:
//
//   template <class S, class V> static void fields(S& s, V&& v) { v("x", s.x); v("y", s.y); }
//
// `S` is the record, const or not, so the one list serves reading and writing alike.

#include <cstdint>
#include <string_view>

#define ECS_KIND_IDENTITY(index, name, singleton, event) \
  static constexpr int32_t kKindIndex = index;           \
  static constexpr std::string_view kKindName = name;    \
  static constexpr bool kSingleton = singleton;          \
  static constexpr bool kEvent = event

#define ECS_NORMAL(index, name) ECS_KIND_IDENTITY(index, name, false, false)
#define ECS_EVENT(index, name) ECS_KIND_IDENTITY(index, name, false, true)
#define ECS_SINGLETON(index, name) ECS_KIND_IDENTITY(index, name, true, false)

// A kind without fields: its presence is the whole information.
#define ECS_NO_FIELDS            \
  template <class S, class V>    \
  static void fields(S&, V&&) {} \
  static constexpr bool kTag = true

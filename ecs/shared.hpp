#pragma once
// `ECS::Shared<C>`: a container with reference semantics.
//
// The game logic reads a record, then writes into its list, and expects the stored
// component to change. A copy of a record therefore shares its containers with the
// original. The handle is never null: a default-built one holds a fresh empty container,
// and moving a handle copies it, so a moved-from record still owns its containers.

#include <memory>
#include <utility>

namespace ECS {

template <class C>
class Shared {
 public:
  using element_type = C;

  Shared() : p_(std::make_shared<C>()) {}
  explicit Shared(C value) : p_(std::make_shared<C>(std::move(value))) {}
  Shared(const Shared&) = default;
  Shared& operator=(const Shared&) = default;
  // No move operations: a move is a copy, so no handle is ever left empty.

  C& operator*() const { return *p_; }
  C* operator->() const { return p_.get(); }
  C& value() const { return *p_; }

  // Whether both handles denote the same container.
  bool shares_with(const Shared& other) const { return p_ == other.p_; }

  // Records compare by contents.
  friend bool operator==(const Shared& a, const Shared& b) { return *a.p_ == *b.p_; }

 private:
  std::shared_ptr<C> p_;
};

}  // namespace ECS

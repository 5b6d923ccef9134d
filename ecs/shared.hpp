#pragma once
// `ECS::Shared<C>`: a container with reference semantics.
//
// The game logic reads a record, then writes into its list, and expects the stored
// component to change. A copy of a record therefore shares its containers with the
// original. The handle is never observably null: a default-built one behaves as a fresh
// empty container of its own, and moving a handle copies it, so a moved-from record still
// owns its containers.
//
// A default-built handle allocates nothing: it makes its empty container on first use,
// and a copy of it first makes the container in the source (which is why the pointer is
// `mutable`), so that the copy and the original share it. Records are built in place by
// the thousand when a game is loaded; their handles then take containers allocated
// together (`adopt`). Copying never throws, as before: should making the container of a
// never-used handle fail for want of memory, the program ends rather than leave a record
// half copied.

#include <memory>
#include <utility>

namespace ECS {

template <class C>
class Shared {
 public:
  using element_type = C;

  Shared() noexcept = default;
  explicit Shared(C value) : p_(std::make_shared<C>(std::move(value))) {}
  Shared(const Shared& other) noexcept : p_(other.container()) {}
  Shared& operator=(const Shared& other) noexcept {
    p_ = other.container();
    return *this;
  }
  // No move operations: a move is a copy, so no handle is ever left empty.

  // Makes the handle denote a container made elsewhere, which must not be null: one of a
  // block allocated together, say, owned through the aliasing constructor of `shared_ptr`.
  void adopt(std::shared_ptr<C> container) noexcept { p_ = std::move(container); }

  C& operator*() const { return *container(); }
  C* operator->() const { return container().get(); }
  C& value() const { return *container(); }

  // The contents for reading alone: a container not yet made reads as an empty one, and
  // is not made (a save reads every handle of the world).
  const C& contents() const {
    static const C empty{};
    return p_ ? *p_ : empty;
  }

  // Whether both handles denote the same container; one not yet made is nobody else's.
  bool shares_with(const Shared& other) const { return p_ ? p_ == other.p_ : this == &other; }

  // Records compare by contents; a container not yet made is an empty one.
  friend bool operator==(const Shared& a, const Shared& b) { return a.contents() == b.contents(); }

 private:
  mutable std::shared_ptr<C> p_;

  const std::shared_ptr<C>& container() const {
    if (!p_) [[unlikely]]
      p_ = std::make_shared<C>();
    return p_;
  }
};

}  // namespace ECS

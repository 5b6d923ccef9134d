#pragma once
// The pools: one per component kind. A normal pool is a sparse set (dense ids and values,
// a paged sparse index, a one-entry cache); a singleton pool holds one value of the world.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ecs/entity.hpp"
#include "ecs/entity_store.hpp"
#include "ecs/errors.hpp"
#include "ecs/registry.hpp"

namespace ECS {

inline constexpr int32_t kPageShift = 13;
inline constexpr int32_t kPageSize = 1 << kPageShift;  // ids per sparse page
using Page = std::array<int32_t, kPageSize>;

// The page of a stretch of ids none of which holds the kind: every slot -1. It is shared
// by every pool and lives in read-only memory, so a look-up may read any page without a
// test for a missing one, and a write into it cannot go unnoticed.
inline constexpr Page kEmptyPage = [] {
  Page page{};
  page.fill(-1);
  return page;
}();

// The fewest slots a page a pool owns is made with; it grows by doubling up to kPageSize.
inline constexpr int32_t kFirstPageSlots = 64;

// A pool's sparse page: slots it owns, or the shared empty page (also what it starts as).
// An owned page may hold fewer than kPageSize slots; the pool knows how many (only the
// highest page it owns is ever short).
class PageSlot {
 public:
  PageSlot() = default;
  // A page of `n` slots, each -1.
  static PageSlot filled(int32_t n) {
    PageSlot page(new int32_t[static_cast<std::size_t>(n)]);  // not zeroed: filled here
    std::fill_n(page.slots_, n, -1);
    return page;
  }
  PageSlot(PageSlot&& other) noexcept : slots_(std::exchange(other.slots_, empty())) {}
  PageSlot& operator=(PageSlot&& other) noexcept {
    if (this != &other) {
      release();
      slots_ = std::exchange(other.slots_, empty());
    }
    return *this;
  }
  ~PageSlot() { release(); }

  // A page over slots in a block that someone else owns and frees (a restored pool's dense
  // block). The page never frees them itself: the owner has it `forget` them first.
  static PageSlot lent(int32_t* slots) { return PageSlot(slots); }
  // Lets go of lent slots without freeing them: the page is the empty one again.
  void forget() { slots_ = empty(); }

  bool is_empty() const { return slots_ == empty(); }
  const int32_t* slots() const { return slots_; }
  // Only for an owned page: the empty one is never written.
  int32_t* owned() { return slots_; }
  // A page of `to` slots holding the first `from` slots of this one, the rest -1.
  PageSlot grown(int32_t from, int32_t to) const {
    PageSlot page(new int32_t[static_cast<std::size_t>(to)]);
    std::copy_n(slots_, from, page.slots_);
    std::fill(page.slots_ + from, page.slots_ + to, -1);
    return page;
  }

 private:
  explicit PageSlot(int32_t* owned) : slots_(owned) {}
  static int32_t* empty() { return const_cast<int32_t*>(kEmptyPage.data()); }
  void release() {
    if (!is_empty()) delete[] slots_;
  }

  int32_t* slots_ = empty();
};

// How many sparse pages every pool keeps for a world of `capacity` slots.
inline std::size_t pages_for_capacity(int32_t capacity) {
  return (static_cast<std::size_t>(capacity) >> kPageShift) + 1;
}

// Throws the failure of a `get` that finds nothing: kept out of line, off the hot path.
[[noreturn, gnu::cold]] void fail_not_present(std::string_view kind, const World& world,
                                              int32_t id);

// A non-owning reference to a callable taking an entity, valid for the call it is passed to.
class EntityVisitor {
 public:
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, EntityVisitor>)
      EntityVisitor(F&& f)  // NOLINT: implicit on purpose
      : object_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* o, Entity e) { (*static_cast<std::remove_reference_t<F>*>(o))(e); }) {}

  void operator()(Entity e) const { call_(object_, e); }

 private:
  void* object_;
  void (*call_)(void*, Entity);
};

// What every pool answers, whatever its kind: the filters, the runtime-kind access and the
// world's walks over all pools use it.
class BasePool {
 public:
  BasePool(World& world, EntityStore& store, int32_t kind)
      : world_(world), store_(store), kind_(kind), singleton_(kind_info(kind).singleton) {}
  BasePool(const BasePool&) = delete;
  BasePool& operator=(const BasePool&) = delete;
  virtual ~BasePool() = default;

  int32_t kind() const { return kind_; }
  std::string_view kind_name() const { return kind_info(kind_).name; }
  const std::string& pool_name() const { return kind_info(kind_).pool_name; }
  bool is_singleton() const { return singleton_; }

  // Set once an `ECS::RemoveAllOf` for the kind exists; never cleared.
  bool has_remover() const { return has_remover_; }
  void mark_remover() { has_remover_ = true; }

  // Components held; a singleton pool counts 1 while its value is present.
  virtual int32_t count() const = 0;
  // Whether entity `id` holds the kind; for a singleton, whether it is present.
  virtual bool has(int32_t id) const = 0;
  // The normal pool's removals (a singleton pool removes its value).
  virtual void remove(Entity e) = 0;
  virtual void remove_if_present(Entity e) = 0;
  // The iteration protocol: a singleton pool visits nothing.
  virtual void each_entity(EntityVisitor visit) = 0;
  virtual std::optional<Entity> first_entity() = 0;
  virtual bool is_empty() const = 0;
  // Length of the sparse page list.
  virtual std::size_t page_count() const = 0;

  // The entities of the pool in dense order.
  std::vector<Entity> entities() {
    std::vector<Entity> out;
    out.reserve(static_cast<std::size_t>(is_singleton() ? 0 : count()));
    each_entity([&](Entity e) { out.push_back(e); });
    return out;
  }

  // A normal pool's dense index of entity `id`, or -1 when it does not hold the kind: the
  // cache first, then the page. Never changes the cache. Ids outside the store (negative
  // ones included) read as absent; -1 meets the empty cache, which answers -1 too. A
  // singleton pool keeps no index: always -1.
  int32_t index_of(int32_t id) const {
    // Read before the cache test, so that a loop of look-ups can load them once.
    const PageSlot* pages = pages_.data();
    const uint32_t end = sparse_end_;
    if (id == cached_entity_) return cached_index_;
    const auto at = static_cast<uint32_t>(id);
    if (at >= end) return -1;
    return pages[at >> kPageShift].slots()[at & (kPageSize - 1)];
  }

  // The iteration protocol over a normal pool's dense ids: `step(id, index)` once per visit,
  // at most as many visits as the pool held at the start; when a visit takes the kind from
  // the visited entity, the entity moved into its index is visited next. With
  // `kPrimeCache`, each visit first puts (id, index) in the cache, so that the visitor's own
  // look-up of the kind on that entity needs no page. A singleton pool visits nothing.
  template <bool kPrimeCache, class F>
  void walk_dense(F&& step) {
    int32_t budget = count_;
    int32_t i = 0;
    while (budget > 0 && i < count_) {
      // Until something is removed no entity from `i` on moves and the count only grows,
      // so the visits up to `end` need no check but the removal counter's.
      const uint32_t removals = removals_;
      const int32_t end = i + std::min(budget, count_ - i);
      while (i < end) {
        const int32_t id = ids_[i];
        if constexpr (kPrimeCache) {
          cached_entity_ = id;
          cached_index_ = i;
        }
        step(id, i);
        --budget;
        if (removals_ != removals) [[unlikely]] {
          // The visited entity lost the kind when another one stands at its index now.
          if (i < count_ && ids_[i] == id) ++i;
          break;
        }
        ++i;
      }
    }
  }

 protected:
  friend class World;
  // The world's side: emptying, growth of the page list, and the removal of `destroy`.
  virtual void clear() = 0;
  virtual void reserve_pages(std::size_t n) = 0;  // may allocate, changes nothing visible
  virtual void extend_pages(std::size_t n) = 0;   // after reserve_pages: never fails
  virtual bool take_out(int32_t id) = 0;          // swap-removal without the counter

  World& world_;
  EntityStore& store_;
  int32_t kind_;
  bool singleton_;
  bool has_remover_ = false;
  int32_t count_ = 0;  // a normal pool's count; always 0 in a singleton pool
  // A normal pool's index, kept here so that filters read any kind's without a call: the
  // dense ids, the sparse pages and the one-entry cache ((-1, -1): empty, and only then
  // does either hold -1). Unused in a singleton. The ids lie in the normal pool's block of
  // dense arrays, which it owns.
  int32_t* ids_ = nullptr;
  std::vector<PageSlot> pages_;
  // Every id below it has a slot to read, and none from it on holds the kind: the pages
  // below the highest one the pool owns are whole (owned or the empty one), the highest
  // holds slots up to here. 0 while the pool owns no page.
  uint32_t sparse_end_ = 0;
  int32_t cached_entity_ = -1;
  int32_t cached_index_ = -1;
  // Grows with every removal (and emptying) of the normal pool, and with nothing else: a
  // walk tells from it alone whether the entities ahead may have moved.
  uint32_t removals_ = 0;

  void empty_cache() {
    cached_entity_ = -1;
    cached_index_ = -1;
  }
};

template <class T>
class NormalPool final : public BasePool {
  static_assert(!T::kSingleton);

 public:
  NormalPool(World& world, EntityStore& store) : BasePool(world, store, T::kKindIndex) {
    pages_.resize(pages_for_capacity(store.ids.capacity));
  }
  ~NormalPool() override {
    std::destroy_n(values_, count_);
    forget_lent_page();
    release_storage();
  }

  void add(Entity e, T value) {
    if (lookup(e.id) >= 0) throw errors::already_added(T::kKindName, entity_text(world_, e.id));
    if constexpr (T::kEvent) {
      if (!has_remover_) throw errors::never_deleted(T::kKindName);
    }
    add_unchecked(e.id, std::move(value));
  }

  void set(Entity e, T value) {
    int32_t d = lookup(e.id);
    if (d >= 0) {
      values_[d] = std::move(value);
      return;
    }
    if constexpr (T::kEvent) {
      if (!has_remover_) throw errors::never_deleted(T::kKindName);
    }
    add_unchecked(e.id, std::move(value));
  }

  const T& get(Entity e) const { return values_[checked_lookup(e)]; }
  T* get_ptr(Entity e) { return &values_[checked_lookup(e)]; }
  const T* try_get(Entity e) const {
    int32_t d = lookup(e.id);
    return d >= 0 ? &values_[d] : nullptr;
  }

  bool has(int32_t id) const override { return lookup(id) >= 0; }
  bool has(Entity e) const { return has(e.id); }

  void remove(Entity e) override {
    int32_t d = lookup(e.id);
    if (d < 0) throw errors::cant_remove_component(pool_name(), entity_text(world_, e.id));
    remove_at(e.id, d);
    store_.count_remove(e.id);
  }

  void remove_if_present(Entity e) override {
    int32_t d = lookup(e.id);
    if (d < 0) return;
    remove_at(e.id, d);
    store_.count_remove(e.id);
  }

  // The iteration protocol (`walk_dense`). A visit taking the entity alone, `visit(e)`, finds
  // the pool's cache primed with it; a visit taking the value too, `visit(e, value)`, is
  // handed the stored value and leaves the cache alone. The value may be changed in place;
  // the reference lasts until the next add or removal in this pool.
  template <class F>
  void each(F&& visit) {
    if constexpr (std::is_invocable_v<F&, Entity, T&>) {
      walk_dense<false>([&](int32_t id, int32_t i) { visit(Entity{id, &world_}, values_[i]); });
    } else {
      walk_dense<true>([&](int32_t id, int32_t) { visit(Entity{id, &world_}); });
    }
  }
  void each_entity(EntityVisitor visit) override { each(visit); }

  std::optional<Entity> first_entity() override {
    if (count_ == 0) return std::nullopt;
    cached_entity_ = ids_[0];
    cached_index_ = 0;
    return Entity{ids_[0], &world_};
  }

  int32_t count() const override { return count_; }
  bool is_empty() const override { return count_ == 0; }
  int32_t capacity() const { return capacity_; }
  std::size_t page_count() const override { return pages_.size(); }
  int32_t cached_entity() const { return cached_entity_; }
  int32_t cached_index() const { return cached_index_; }
  // The slots of the pages the pool owns (the shared empty page counts none).
  std::size_t sparse_slots() const {
    std::size_t n = 0;
    for (uint32_t p = 0; p < pages_.size(); ++p) {
      if (!pages_[p].is_empty()) n += static_cast<std::size_t>(slots_of(p, sparse_end_));
    }
    return n;
  }

  // The dense arrays, for the save file and for tests.
  std::span<const int32_t> dense_entities() const {
    return {ids_, static_cast<std::size_t>(count_)};
  }
  std::span<const T> dense_values() const { return {values_, static_cast<std::size_t>(count_)}; }

  // The sparse index as (entity id, dense index) pairs in ascending id order.
  template <class F>
  void each_sparse(F&& f) const {
    each_sparse_between(0, int64_t{sparse_end_} - 1, f);
  }

  // The same for the ids from `first` to `last` alone, reading only their slots.
  template <class F>
  void each_sparse_between(int64_t first, int64_t last, F&& f) const {
    last = std::min(last, int64_t{sparse_end_} - 1);
    for (int64_t id = std::max<int64_t>(first, 0); id <= last;) {
      const auto p = static_cast<std::size_t>(id >> kPageShift);
      const int64_t page_last = std::min(last, (static_cast<int64_t>(p) + 1) * kPageSize - 1);
      if (const PageSlot& page = pages_[p]; !page.is_empty()) {
        for (; id <= page_last; ++id) {
          const int32_t d = page.slots()[id & (kPageSize - 1)];
          if (d >= 0) f(static_cast<int32_t>(id), d);
        }
      }
      id = page_last + 1;
    }
  }

  // Loading: a saved pool's dense arrays, built apart from the pool while the load checks the
  // file, then taken over by `restore` without moving a value.
  class Staged {
   public:
    Staged() = default;
    // Room for `size` entities and values; the ids are zero until written. Given the highest
    // id it will hold, the block also has room for that id's sparse page, which `restore`
    // builds there: a restored pool then takes one allocation, not two.
    explicit Staged(int32_t size, int32_t highest_id = -1) : size_(size) {
      if (size == 0) return;  // most pools of a small world are empty: nothing to allocate
      int32_t page_slots = 0;
      if (highest_id >= 0) {
        const auto id = static_cast<uint32_t>(highest_id);
        page_end_ = fitted_end(id);
        page_slots = slots_of(id >> kPageShift, page_end_);
      }
      const Storage s = allocate(size, page_slots);
      ids_ = s.ids;
      values_ = s.values;
      page_ = page_slots > 0 ? s.page : nullptr;
      std::fill_n(ids_, size, 0);
    }
    Staged(Staged&& other) noexcept { take(other); }
    Staged& operator=(Staged&& other) noexcept {
      if (this != &other) {
        free();
        take(other);
      }
      return *this;
    }
    ~Staged() { free(); }

    std::span<int32_t> ids() { return {ids_, static_cast<std::size_t>(size_)}; }
    std::span<const int32_t> ids() const { return {ids_, static_cast<std::size_t>(size_)}; }
    // The next value, made with its default for the caller to fill in; at most `size`.
    // Default-built rather than value-built: every field has its initializer, so nothing is
    // left unset, and the record is not zeroed first only to be written again.
    T& emplace_back() {
      T* value = ::new (static_cast<void*>(values_ + built_)) T;
      ++built_;
      return *value;
    }
    // The next `n` values at once, made with their defaults, for the caller to fill in.
    std::span<T> emplace_n(int32_t n) {
      T* first = values_ + built_;
      for (int32_t i = 0; i < n; ++i) emplace_back();
      return {first, static_cast<std::size_t>(n)};
    }
    std::span<const T> values() const { return {values_, static_cast<std::size_t>(built_)}; }

   private:
    friend class NormalPool;
    void take(Staged& other) {
      ids_ = std::exchange(other.ids_, nullptr);
      values_ = std::exchange(other.values_, nullptr);
      page_ = std::exchange(other.page_, nullptr);
      page_end_ = std::exchange(other.page_end_, 0);
      size_ = std::exchange(other.size_, 0);
      built_ = std::exchange(other.built_, 0);
    }
    void free() {
      if (!ids_) return;  // never allocated, or taken over
      std::destroy_n(values_, built_);
      deallocate({ids_, values_});
      ids_ = nullptr;
      values_ = nullptr;
      page_ = nullptr;
      page_end_ = 0;
      size_ = built_ = 0;
    }

    int32_t* ids_ = nullptr;  // the block of both arrays starts with the ids
    T* values_ = nullptr;
    // The room for the highest page after the values, and the end of the sparse index it
    // was made for; null and 0 without one.
    int32_t* page_ = nullptr;
    uint32_t page_end_ = 0;
    int32_t size_ = 0;
    int32_t built_ = 0;
  };

  // Puts a saved pool back. The caller has checked that the image is one this store could
  // have written: every value built, 0 <= its size <= capacity, `page_count` entries
  // covering every id, each id a distinct live slot. The cache is emptied and the remover
  // flag kept. Storage is sized to the contents, not to `capacity`, and grows on demand
  // from there; so is the sparse index, up to the highest id held. The highest page is
  // built in the staged block's room when that was made for the same highest id.
  // The old contents go first and the new index is built in the same page list, which
  // spares every pool of every load a list of its own; the pages can fail only for want
  // of memory, and leave the pool empty then.
  void restore(int32_t capacity, std::size_t page_count, Staged dense) {
    // Most pools of a load are empty before and after it: only what there is is dropped,
    // and nothing is built for nothing.
    if (count_ > 0 || sparse_end_ > 0) clear();
    ++removals_;
    empty_cache();
    if (storage_ > 0) release_storage();
    if (pages_.size() != page_count) pages_.resize(page_count);
    if (dense.size_ == 0) {
      capacity_ = capacity;
      return;
    }
    const std::span<const int32_t> ids{dense.ids_, static_cast<std::size_t>(dense.built_)};
    const uint32_t end = ids.empty() ? 0 : fitted_end(static_cast<uint32_t>(std::ranges::max(ids)));
    try {
      if (end > 0 && dense.page_end_ == end) {
        const uint32_t top = (end - 1) >> kPageShift;
        std::fill_n(dense.page_, slots_of(top, end), -1);
        pages_[top] = PageSlot::lent(dense.page_);
        lent_page_ = dense.page_;
        lent_index_ = top;
      }
      for (int32_t i = 0; i < dense.built_; ++i) {
        const auto id = static_cast<uint32_t>(ids[static_cast<std::size_t>(i)]);
        const uint32_t p = id >> kPageShift;
        PageSlot& page = pages_[p];
        if (page.is_empty()) page = PageSlot::filled(slots_of(p, end));
        page.owned()[id & (kPageSize - 1)] = i;
      }
    } catch (...) {
      clear();
      throw;
    }
    sparse_end_ = end;
    adopt({std::exchange(dense.ids_, nullptr), std::exchange(dense.values_, nullptr)},
          std::exchange(dense.size_, 0));
    count_ = std::exchange(dense.built_, 0);
    capacity_ = capacity;
  }

 private:
  friend class Filter;  // its typed walk reads the values by dense index

  // The dense arrays of a pool or of a staged one share one block: the ids first, the
  // values after them, so that a pool's storage is one allocation.
  // The block may end with the slots of the highest sparse page (`lent_page_`).
  struct Storage {
    int32_t* ids = nullptr;
    T* values = nullptr;
    int32_t* page = nullptr;
  };
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  static std::size_t aligned(std::size_t bytes, std::size_t alignment) {
    return (bytes + alignment - 1) / alignment * alignment;
  }
  static std::size_t values_offset(int32_t n) {
    return aligned(static_cast<std::size_t>(n) * sizeof(int32_t), alignof(T));
  }
  static std::size_t page_offset(int32_t n) {
    return aligned(values_offset(n) + static_cast<std::size_t>(n) * sizeof(T), alignof(int32_t));
  }
  static std::size_t block_size(int32_t n, int32_t page_slots) {
    return page_offset(n) + static_cast<std::size_t>(page_slots) * sizeof(int32_t);
  }

  int32_t lookup(int32_t id) const { return index_of(id); }

  int32_t checked_lookup(Entity e) const {
    const int32_t d = lookup(e.id);
    if (d < 0) [[unlikely]]
      fail_not_present(T::kKindName, world_, e.id);
    return d;
  }

  int32_t& slot(int32_t id) {
    return pages_[static_cast<uint32_t>(id) >> kPageShift].owned()[id & (kPageSize - 1)];
  }

  // The slots that page `p` holds when the sparse index ends at `end` (beyond the page).
  static int32_t slots_of(uint32_t p, uint32_t end) {
    return static_cast<int32_t>(std::min<uint32_t>(kPageSize, end - (p << kPageShift)));
  }
  // The end of a restored index whose highest id is `id`: its page holds the slots up to
  // it, rounded up to 16, kFirstPageSlots at least. A loaded world often gets no higher id
  // in that page, and a smaller page is less to fill and a cheaper allocation.
  static uint32_t fitted_end(uint32_t id) {
    const uint32_t slots =
        std::max<uint32_t>(((id & (kPageSize - 1)) + 16) & ~15u, kFirstPageSlots);
    return (id & ~uint32_t{kPageSize - 1}) + slots;
  }
  // The end of an index whose highest page is that of `id` and holds slots for it alone:
  // a power of two of them, kFirstPageSlots at least.
  static uint32_t end_for(uint32_t id) {
    const uint32_t slots =
        std::max<uint32_t>(std::bit_ceil((id & (kPageSize - 1)) + 1), kFirstPageSlots);
    return (id & ~uint32_t{kPageSize - 1}) + slots;
  }

  // Makes the sparse index reach `id`, at or past its end: the highest page grows, at
  // least doubling, when `id` lies in it; otherwise it is made whole and `id`'s page, made
  // for it, becomes the highest. Every allocation comes first, so a failure changes nothing.
  [[gnu::noinline]] void extend_index(uint32_t id) {
    const uint32_t p = id >> kPageShift;
    if (sparse_end_ == 0) {
      const uint32_t end = end_for(id);
      pages_[p] = PageSlot::filled(slots_of(p, end));
      sparse_end_ = end;
      return;
    }
    const uint32_t top = top_page();
    const int32_t top_slots = slots_of(top, sparse_end_);
    if (p == top) {
      const int32_t slots = std::max(std::min(top_slots * 2, kPageSize), slots_of(p, end_for(id)));
      replace_page(p, pages_[p].grown(top_slots, slots));
      sparse_end_ = (p << kPageShift) + static_cast<uint32_t>(slots);
      return;
    }
    const uint32_t end = end_for(id);
    PageSlot fresh = PageSlot::filled(slots_of(p, end));
    if (top_slots < kPageSize) replace_page(top, pages_[top].grown(top_slots, kPageSize));
    pages_[p] = std::move(fresh);
    sparse_end_ = end;
  }

  // The highest page the pool owns or is lent; only while it has one (sparse_end_ > 0).
  uint32_t top_page() const { return (sparse_end_ - 1) >> kPageShift; }

  // Puts `page` in place `p`, first letting go of a page lent there.
  void replace_page(uint32_t p, PageSlot page) {
    if (lent_page_ && lent_index_ == p) forget_lent_page();
    pages_[p] = std::move(page);
  }

  // Drops a lent page from the page list, leaving the empty one in its place; its slots go
  // with the dense block.
  void forget_lent_page() {
    if (!lent_page_) return;
    pages_[lent_index_].forget();
    lent_page_ = nullptr;
  }

  // The capacity after the next growth: 0 -> 1 -> 16 -> doubling.
  int32_t next_capacity() const {
    if (capacity_ == 0) return 1;
    if (capacity_ == 1) return 16;
    if (capacity_ > INT32_MAX / 2) throw errors::pool_capacity_exhausted(pool_name());
    return capacity_ * 2;
  }

  // Every allocation comes first and every change after, so a failed add changes nothing.
  void add_unchecked(int32_t id, T&& value) {
    if (!store_.alive(id)) throw errors::deleted_entity(id);
    const int32_t new_count = count_ + 1;
    const int32_t new_capacity = new_count >= capacity_ ? next_capacity() : capacity_;
    if (new_count > storage_) {
      const int64_t doubled = int64_t{std::max(storage_, 8)} * 2;
      const auto grown = static_cast<int32_t>(
          std::max<int64_t>(new_count, std::min<int64_t>(new_capacity, doubled)));
      // A lent page moves into the new block with the dense arrays. It is whole once a
      // higher page exists.
      const int32_t lent_slots = !lent_page_                 ? 0
                                 : lent_index_ == top_page() ? slots_of(lent_index_, sparse_end_)
                                                             : kPageSize;
      const Storage fresh = allocate(grown, lent_slots);
      std::copy_n(ids_, count_, fresh.ids);
      std::uninitialized_move_n(values_, count_, fresh.values);
      std::destroy_n(values_, count_);
      if (lent_page_) {
        std::copy_n(lent_page_, lent_slots, fresh.page);
        PageSlot& lent = pages_[lent_index_];
        lent.forget();
        lent = PageSlot::lent(fresh.page);
        lent_page_ = fresh.page;
      }
      release_storage();
      adopt(fresh, grown);
    }
    const auto at = static_cast<uint32_t>(id);
    if (at >= sparse_end_) [[unlikely]]
      extend_index(at);
    PageSlot& page = pages_[at >> kPageShift];
    if (page.is_empty()) page = PageSlot::filled(kPageSize);  // below the highest: whole

    store_.count_add(id);
    const int32_t index = count_;
    ::new (static_cast<void*>(values_ + index)) T(std::move(value));
    page.owned()[id & (kPageSize - 1)] = index;
    ids_[index] = id;
    count_ = new_count;
    capacity_ = new_capacity;
    cached_entity_ = id;
    cached_index_ = index;
  }

  // The dense swap-removal: the last element moves into the hole.
  void remove_at(int32_t id, int32_t d) {
    ++removals_;
    const int32_t last = count_ - 1;
    if (cached_index_ == d || cached_index_ == last) empty_cache();
    slot(id) = -1;
    if (d != last) {
      values_[d] = std::move(values_[last]);
      const int32_t moved = ids_[last];
      slot(moved) = d;
      ids_[d] = moved;
    }
    std::destroy_at(values_ + last);
    count_ = last;
  }

  bool take_out(int32_t id) override {
    int32_t d = lookup(id);
    if (d < 0) return false;
    remove_at(id, d);
    return true;
  }

  void clear() override {
    ++removals_;
    std::destroy_n(values_, count_);
    count_ = 0;
    forget_lent_page();
    for (PageSlot& page : pages_) page = PageSlot();
    sparse_end_ = 0;
    empty_cache();
  }

  void reserve_pages(std::size_t n) override { pages_.reserve(n); }
  void extend_pages(std::size_t n) override {
    if (pages_.size() < n) pages_.resize(n);
  }

  // Room for `n` entities and values, and for `page_slots` slots of a lent page after them.
  static Storage allocate(int32_t n, int32_t page_slots = 0) {
    auto* block = static_cast<std::byte*>(::operator new(block_size(n, page_slots)));
    return {reinterpret_cast<int32_t*>(block), reinterpret_cast<T*>(block + values_offset(n)),
            reinterpret_cast<int32_t*>(block + page_offset(n))};
  }
  // The block starts at the ids: null for storage never allocated.
  static void deallocate(Storage s) { ::operator delete(s.ids); }
  void adopt(Storage s, int32_t n) {
    ids_ = s.ids;
    values_ = s.values;
    storage_ = n;
  }
  void release_storage() {
    deallocate({ids_, values_});
    ids_ = nullptr;
    values_ = nullptr;
    storage_ = 0;
  }

  int32_t capacity_ = 0;  // the pool's capacity as the store counts it (and the file keeps)
  int32_t storage_ = 0;   // elements the dense arrays can hold now
  T* values_ = nullptr;
  // The slots of a page that lie in the dense block, after the values: the highest page of
  // a restored pool, until it grows; null otherwise. No page frees them: they go with the
  // block, and move with it when it grows.
  int32_t* lent_page_ = nullptr;
  uint32_t lent_index_ = 0;  // its place in the page list
};

template <class T>
class SingletonPool final : public BasePool {
  static_assert(T::kSingleton && !T::kEvent);

 public:
  SingletonPool(World& world, EntityStore& store)
      : BasePool(world, store, T::kKindIndex),
        page_length_(pages_for_capacity(store.ids.capacity)) {}

  // Stores the value and marks it present; replaces a present one; never fails.
  void set(T value) {
    if (value_) {
      *value_ = std::move(value);
    } else {
      value_.emplace(std::move(value));
    }
  }

  const T& get() const {
    if (!value_) [[unlikely]]
      throw errors::not_created(T::kKindName);
    return *value_;
  }
  const T& get(Entity e) const {
    if (!value_) [[unlikely]]
      fail_not_present(T::kKindName, world_, e.id);
    return *value_;
  }
  T* get_ptr() { return &const_cast<T&>(get()); }
  T* get_ptr(Entity e) { return &const_cast<T&>(get(e)); }
  const T* try_get() const { return value_ ? &*value_ : nullptr; }

  bool present() const { return value_.has_value(); }
  bool has(int32_t) const override { return present(); }

  // Clears the singleton; its value is dropped with it.
  void remove() {
    if (!value_) throw errors::cant_remove_singleton(pool_name());
    value_.reset();
  }
  void remove(Entity) override { remove(); }
  void remove_if_present(Entity) override { value_.reset(); }

  void each_entity(EntityVisitor) override {}
  std::optional<Entity> first_entity() override { return std::nullopt; }
  int32_t count() const override { return present() ? 1 : 0; }
  bool is_empty() const override { return true; }
  std::size_t page_count() const override { return page_length_; }

  // Loading: the saved value, or nothing when it was absent.
  void restore(std::optional<T> value) { value_ = std::move(value); }

 private:
  void clear() override { value_.reset(); }
  void reserve_pages(std::size_t) override {}
  void extend_pages(std::size_t n) override { page_length_ = std::max(page_length_, n); }
  bool take_out(int32_t) override { return false; }

  std::optional<T> value_;
  std::size_t page_length_;  // a singleton pool keeps no index, only the length the world gave it
};

// The pool class of kind T.
template <class T>
using PoolOf = std::conditional_t<T::kSingleton, SingletonPool<T>, NormalPool<T>>;

}  // namespace ECS

/*
 * Builds two kinds of world for the save tests. One gets records of every kind, filled field by
 * field through overloads chosen by type and fed from one running number, then corrected where the
 * game needs a range or a certain kind of entity. Which entities hold a kind follows from its
 * index alone, so a record can name a holder before that holder has its component. The other world
 * gets only a camp's singletons.
 */
#include "tests/save/sample_world.hpp"

#include <array>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ecs/keys.hpp"
#include "ecs/registry.hpp"
#include "ecs/values.hpp"

namespace test {

namespace {

// Each normal kind of the sample world sits on two of its entities 0..9, in an order of its
// own: these two.
std::size_t first_holder(int32_t kind) { return static_cast<std::size_t>(kind * 7) % 10; }
// Three places past the first holder modulo ten, so the two never coincide: kind 4 gives 28 % 10 =
// 8 and 31 % 10 = 1.
std::size_t second_holder(int32_t kind) { return static_cast<std::size_t>(kind * 7 + 3) % 10; }

template <class T>
concept IsRecord = requires {
  T::kKindIndex;
};

// Gives every field a value of its own, drawn from a running number.
class Filler {
 public:
  // Must not be empty, as picks are taken modulo its size. Its order matters too: fix_up() indexes
  // it with the holder functions.
  explicit Filler(std::vector<ECS::Entity> targets) : targets_(std::move(targets)) {}

  void fill(int32_t& v) { v = next(); }
  void fill(bool& v) { v = next() % 2 == 0; }
  void fill(float& v) { v = static_cast<float>(next()) + 0.5f; }
  void fill(double& v) { v = next() + 0.25; }
  void fill(std::string& v) { v = "поле " + std::to_string(next()); }
  void fill(ECS::Text& v) { v = "поле " + std::to_string(next()); }
  void fill(ECS::Entity& v) { v = targets_[static_cast<std::size_t>(next()) % targets_.size()]; }
  void fill(ECS::MaybeEntity& v) {
    // A drawn 3 leaves the field empty; a drawn 4 goes on to draw 5 and, with twelve targets,
    // picks targets_[5].
    if (next() % 3 == 0) {
      v.reset();
    } else {
      ECS::Entity e;
      fill(e);
      v = e;
    }
  }
  void fill(ECS::PictureHandle& v) { v.id = next(); }
  void fill(ECS::v2i& v) { v = {next(), next()}; }
  void fill(ECS::Vec2& v) { v = {next() + 0.5, next() + 0.75}; }
  void fill(ECS::Bool8& v) { v = next() % 2 == 0; }
  void fill(ECS::ItemStack& v) {
    fill(v.item);
    v.count = next();
  }
  template <class C>
  void fill(ECS::Shared<C>& v) {
    // A new container each time, so filling never writes into one that another record shares.
    C c;
    fill(c);
    v = ECS::Shared<C>(std::move(c));
  }
  template <class T>
  void fill(std::vector<T>& v) {
    v.resize(3);
    for (auto& x : v) fill(x);
  }
  template <class T, std::size_t N>
  void fill(ECS::InlineVector<T, N>& v) {
    // One element more than N: five for an N of 4.
    for (std::size_t i = 0; i < N + 1; ++i) fill(v.emplace_back());
  }
  template <class M>
  requires(std::is_same_v<M, ECS::CountMap> ||
           std::is_same_v<M, ECS::RecipeTable>) void fill(M& m) {
    // With twelve targets the two keys lie two to four places apart, whichever argument draws its
    // number first, so they are distinct.
    for (std::size_t i = 0; i < 2; ++i)
      m.set(targets_[(static_cast<std::size_t>(next()) + i) % targets_.size()], next());
  }
  void fill(ECS::KeyMap<ResearchKey>& m) {
    m.set(kResearchKeys[static_cast<std::size_t>(next()) % kResearchKeys.size()], target());
    m.set(ResearchKey::wheel, target());
  }
  void fill(ECS::KeyMap<ItemKey>& m) {
    m.set(kItemKeys[static_cast<std::size_t>(next()) % kItemKeys.size()], target());
    m.set(ItemKey::longbow, target());
  }
  template <class S, int32_t N>
  void fill(ECS::FixedTable<S, N>& t) {
    std::array<int32_t, N> slots;
    for (int32_t& x : slots) x = next();
    t = ECS::FixedTable<S, N>(slots);
  }
  template <class T>
  void fill(ECS::Array2D<T>& g) {
    std::vector<T> cells(6);
    for (T& c : cells) fill(c);
    g = ECS::Array2D<T>(3, 2, std::move(cells));
  }
  template <IsRecord T>
  void fill(T& v) {
    T::fields(v, [&](const char*, auto& f) { fill(f); });
    // Has to follow the filling, since it overwrites or swaps what the fields drew.
    fix_up(v);
  }

  // A record of kind T with every field filled.
  template <class T>
  T make() {
    T v{};
    fill(v);
    return v;
  }

 private:
  int32_t next() { return ++n_; }
  ECS::Entity target() { return targets_[static_cast<std::size_t>(next()) % targets_.size()]; }

  // The values the game indexes with or divides by stay in their ranges.
  template <class T>
  void fix_up(T& v) {
    if constexpr (std::is_same_v<T, Medicine>) *v.groups = {1, 3, 2};
    if constexpr (std::is_same_v<T, SeekRecipe>) v.place = 4;
    if constexpr (std::is_same_v<T, LimitedByPop>) v.population_index = 2;
    if constexpr (std::is_same_v<T, Combat::MapData>) {
      // Matches the 3 by 2 size given to every filled grid.
      v.width = 3;
      v.height = 2;
    }
    // The screens show the research a battle or an item needs by its name.
    if constexpr (std::is_same_v<T, Combat::ScenarioRecord>) {
      if (v.required_research) v.required_research = research();
    }
    if constexpr (std::is_same_v<T, RequireResearch>) v.research = research();
    if constexpr (std::is_same_v<T, Management::CurWindow>) v.window = 2;
    // The free members of a group are some of its members, the fighters about to leave
    // are free hunters, and the store holds items.
    if constexpr (std::is_same_v<T, Management::Population>) std::swap(v.total, v.free);
    if constexpr (std::is_same_v<T, Management::ShowInventory>) v.hunters = 1;
    if constexpr (std::is_same_v<T, LootStored>) {
      // The counts stay, but their keys become the two LootItem holders. The new map is built
      // aside because the loop is still reading the old one.
      ECS::CountMap items;
      const std::size_t holders[] = {first_holder(LootItem::kKindIndex),
                                     second_holder(LootItem::kKindIndex)};
      std::size_t i = 0;
      for (const auto& [kind, count] : *v.stored) items.set(targets_[holders[i++ % 2]], count);
      *v.stored = items;
    }
  }
  ECS::Entity research() const { return targets_[first_holder(ResearchArea::kKindIndex)]; }

  std::vector<ECS::Entity> targets_;
  int32_t n_ = 0;
};

}  // namespace

void fill_every_kind(ECS::World& w) {
  std::vector<ECS::Entity> e;
  for (int i = 0; i < 12; ++i) e.push_back(w.new_entity());
  Filler filler(e);
  ECS::for_each_kind([&]<class T>() {
    if constexpr (T::kSingleton) {
      w.set(filler.make<T>());
    } else {
      w.pool<T>().mark_remover();
      // The item being dragged is an item.
      constexpr int32_t k =
          std::is_same_v<T, Management::DraggedItem> ? LootItem::kKindIndex : T::kKindIndex;
      // DraggedItem borrows LootItem's index and so lands on the same two entities.
      e[first_holder(k)].add(filler.make<T>());
      e[second_holder(k)].add(filler.make<T>());
    }
  });
  // No holder is above 9, so no record goes with these two, though entity fields filled earlier
  // may still name them.
  e[10].destroy();
  e[11].destroy();
}

void fill_whole_camp(ECS::World& w) {
  w.set(Log{});
  w.set(LootStored{});
  // Each group's free count equals its total, the most it can be.
  w.set(Management::Population{.total = ECS::Shared(std::vector<int32_t>{14, 6, 8}),
                               .free = ECS::Shared(std::vector<int32_t>{14, 6, 8})});
  w.set(Management::Reserves{});
  w.set(Management::Statistics{});
  w.set(Management::CurWindow{});
  w.set(CameraPosition{});
  w.set(GlobalResearchMultiplier{});
  w.set(Combat::RaidSavings{});
}

}  // namespace test

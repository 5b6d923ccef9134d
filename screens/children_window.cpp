#include "screens/children_window.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "camp/finds.hpp"
#include "camp/research_effects.hpp"
#include "ecs/checked.hpp"
#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "engine/float_cast.hpp"
#include "screens/division.hpp"
#include "screens/screen_art.hpp"
#include "shell/constants.hpp"
#include "shell/event_log.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"
#include "shell/random.hpp"

namespace Management {
namespace {

using ECS::add32;
using ECS::checked_at;
using ECS::mul32;
using ECS::sub32;

float f(double v) { return Engine::to_float(v); }

int32_t text_font() { return font(kDefaultFont).id; }

// The interface icons of a row's picture line (tile sheet 1), and the two item pictures
// (tile sheet 2, by the item's tile).
enum Icon : int32_t {
  kMark = 0,          // between what goes in and what comes out
  kChild = 2,         // a child who can work
  kSearchEnd = 3,     // the end of a search
  kFireEnd = 4,       // the end of lighting the fire
  kItem = 5,          // an item picture
  kMissingItem = 6,   // an item picture in red: the item is missing
  kMissingChild = 7,  // a child who is missing
  kNothing = 8,       // a craft that makes nothing
};

// A row's picture line: texts and icons, left to right. It holds at most 26 entries, the
// most its smallest icons fit; a longer line is cut there.
class Strip {
 public:
  struct Entry {
    std::string text;  // a text entry when not empty
    int32_t icon = kMark;
    int32_t tile = 0;  // the item's tile of kItem and kMissingItem
  };
  static constexpr std::size_t kMostEntries = 26;

  void icon(int32_t code, int32_t tile = 0, int64_t times = 1) {
    for (int64_t i = 0; i < times && room(); ++i) entries_.push_back({"", code, tile});
  }
  void text(std::string t) {
    if (room()) entries_.push_back({std::move(t), kMark, 0});
  }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  bool room() const { return entries_.size() < kMostEntries; }
  std::vector<Entry> entries_;
};

// The icon size that lets `n` entries fit the strip's 210 pixels.
double icon_size(std::size_t n) {
  if (n <= 4) return 48;
  if (n <= 6) return 32;
  if (n <= 8) return 24;
  if (n <= 13) return 16;
  if (n <= 17) return 12;
  return 8;
}

int32_t item_tile(ECS::Entity item) { return item.get<LootItem>().icon; }

// The children's counts and what their tools give, as the window sees them in a frame.
struct Children {
  ECS::World& w;

  int32_t& total() const { return checked_at(*w.get<Population>().total, kChildren); }
  int32_t& free() const { return checked_at(*w.get<Population>().free, kChildren); }
  ReserveTable& reserves() const { return *w.get<Reserves>().values; }
  // The tools' extra work not yet spent this year, in child-years.
  int32_t tools_left() const {
    return sub32(reserves().get(ReserveKind::child_work_bonus),
                 reserves().get(ReserveKind::child_work_used));
  }
  // The child-years the children can still give this year, tools included.
  int32_t work_power() const { return add32(free(), tools_left()); }
  ECS::CountMap& store() const { return *w.get<LootStored>().stored; }

  // One child dies at work. A bound that counts the tools' extra work can send more work
  // units than there are children; a death is applied only while children remain, and the
  // free children are never more than all of them.
  void lose_one(std::string_view message) const {
    if (total() <= 0) return;
    Log::add(w.get<Log>(), message);
    total() -= 1;
    free() = std::min(free(), total());
  }
};

// A row's picture line and the most times its work can be done now.
struct Plan {
  Strip strip;
  int32_t bound = 0;
};

Plan seek_plan(const Children& c) {
  Plan p;
  p.strip.icon(c.free() > 0 ? kChild : kMissingChild);
  p.strip.icon(kMark);
  p.strip.icon(kSearchEnd);
  p.bound = c.free();
  return p;
}

Plan fire_plan(const Children& c, const FireRecipe& r) {
  const bool stored = c.store().get(r.fuel) > 0;
  Plan p;
  p.strip.icon(c.free() > 0 ? kChild : kMissingChild);
  p.strip.icon(stored ? kItem : kMissingItem, item_tile(r.fuel));
  p.strip.icon(kMark);
  p.strip.icon(kFireEnd);
  p.bound = c.free() > 0 && stored ? 1 : 0;
  return p;
}

// A count of a recipe's items: up to four pictures, or one and the count.
void counted_items(Strip& s, ECS::Entity item, int32_t count, int32_t have) {
  const int32_t tile = item_tile(item);
  if (count > 4) {
    s.icon(kItem, tile);
    s.text("x" + std::to_string(count));
    return;
  }
  const int32_t shown = std::clamp(have, 0, std::max(count, 0));
  s.icon(kItem, tile, shown);
  s.icon(kMissingItem, tile, int64_t{count} - shown);
}

Plan craft_plan(const Children& c, ECS::Entity e) {
  const Recipe& r = e.get<Recipe>();
  const ECS::CountMap& store = c.store();
  const int32_t power = c.work_power();
  std::optional<int32_t> bound;
  const auto limit = [&](int32_t b) { bound = bound ? std::min(*bound, b) : b; };
  for (const auto& [item, count] : *r.inputs) {
    limit(static_cast<int32_t>(floor_div(store.get(item), count)));
  }
  if (r.work > 0) limit(static_cast<int32_t>(floor_div(power, r.work)));
  if (const LimitedByPop* l = e.try_get<LimitedByPop>()) {
    const int32_t first = r.outputs->empty() ? 0 : store.get(r.outputs->begin()->first);
    limit(sub32(checked_at(*c.w.get<Population>().total, l->population_index), first));
  }

  Plan p;
  // A recipe that nothing bounds does not occur; it is not offered.
  p.bound = bound.value_or(0);
  for (const auto& [item, count] : *r.inputs) counted_items(p.strip, item, count, store.get(item));
  // A negative work power shows no more missing children than the work needs.
  const int32_t workers = std::min(std::max(power, 0), std::max(r.work, 0));
  p.strip.icon(kChild, 0, workers);
  p.strip.icon(kMissingChild, 0, int64_t{r.work} - workers);
  p.strip.icon(kMark);
  for (const auto& [item, count] : *r.outputs) {
    if (count > 4) {
      p.strip.icon(kItem, item_tile(item));
      p.strip.text("x" + std::to_string(count));
    } else {
      p.strip.icon(kItem, item_tile(item), count);
    }
  }
  if (r.outputs->empty()) p.strip.icon(kNothing);
  return p;
}

void draw_strip(const Strip& strip, bool doable) {
  OpenPanel panel(8, 40, 210, 54, Anchor::Offset, Anchor::Offset);
  fill_panel(false, doable ? Colour::kGreen : Colour::kRed);
  const double z = icon_size(strip.entries().size());
  OpenPanel line(0, 0, 210, z, Anchor::Offset, Anchor::Centre);
  for (const Strip::Entry& e : strip.entries()) {
    if (!e.text.empty()) {
      float w = 0, h = 0;
      MeasureText(text_font(), e.text.c_str(), &w, &h);
      OpenPanel text(0, 0, w, z, Anchor::After, Anchor::Offset);
      panel_text(text_font(), e.text, Align::Start, Align::Centre);
      continue;
    }
    OpenPanel icon(0, 0, z, z, Anchor::After, Anchor::Offset);
    const GuiRect& r = panel_rect();
    const float x = f(r.x + r.w / 2), y = f(r.y + r.h / 2);
    if (e.icon == kItem || e.icon == kMissingItem) {
      DrawTiled(kItemSheet, e.tile, x, y, f(z / kItemTile), f(z / kItemTile), 0,
                e.icon == kItem ? Colour::kWhite : Colour::kRed);
    } else {
      DrawTiled(kIconSheet, e.icon, x, y, f(z / kIconTile), f(z / kIconTile), 0, Colour::kWhite);
    }
  }
}

// --- the works ----------------------------------------------------------------------------

void seek(const Children& c, const SeekRecipe& r, int32_t n) {
  ECS::World& w = c.w;
  c.free() = sub32(c.free(), n);
  const int32_t chance =
      static_cast<int32_t>(int64_t{r.efficiency} * constants().seek_chance / 1000);
  int32_t found = 0;
  for (int32_t i = 0; i < n; ++i) found += chance_per_mille(chance) ? 1 : 0;
  const std::string text = roll_finds(w, place_component(r.place), found, r.min_rarity);
  Log::add(w.get<Log>(), "Дети нашли: " + text);
}

// One child and one unit of fuel, whatever the number chosen.
void light_fire(const Children& c, const FireRecipe& r) {
  ECS::World& w = c.w;
  c.store().set(r.fuel, sub32(c.store().get(r.fuel), 1));
  c.free() = sub32(c.free(), 1);
  Log::add(w.get<Log>(), "Костер живет!");
  w.set(FireBurning{});
}

void craft(const Children& c, ECS::Entity e, int32_t n) {
  ECS::World& w = c.w;
  const Recipe r = e.get<Recipe>();
  const GameConstants& k = constants();
  ECS::CountMap& store = c.store();
  for (const auto& [item, count] : *r.inputs) {
    store.set(item, sub32(store.get(item), mul32(count, n)));
  }

  // The tools' work first. A child who died at work can leave less work than the tools have
  // already given, so their share is never negative.
  const int32_t work = mul32(r.work, n);
  const int32_t tools = std::max(0, std::min(work, c.tools_left()));
  c.reserves().add(ReserveKind::child_work_used, tools);
  w.new_entity().add(RecalculateTotalWorkpower{});
  c.free() = sub32(c.free(), sub32(work, tools));

  if (e.has<CanExplode>()) {
    int32_t chance = k.explode_chance;
    each_complete_research<ResearchChargeChance>(w, [&](ECS::Entity research) {
      chance = static_cast<int32_t>(int64_t{chance} * research.get<ResearchChargeChance>().factor /
                                    1000);
    });
    const bool safe = research_in_force<ResearchSafeCharge>(w);
    int32_t lost = 0;
    for (int32_t i = 0; i < n; ++i) {
      if (!chance_per_mille(chance)) continue;
      ++lost;
      if (safe && chance_per_mille(500)) {
        Log::add(w.get<Log>(), "Неудачная работа с зарядом! Никто не пострадал");
      } else {
        c.lose_one("Неудачная работа с зарядом! Ребенок погиб");
      }
    }
    n -= lost;
  }

  if (e.has<CanRadiate>() && !research_in_force<ResearchRadiationProtect>(w)) {
    int32_t irradiated = 0;
    bool felt = false;
    for (int32_t i = 0; i < n; ++i) {
      if (!chance_per_mille(k.work_radiate_chance)) continue;
      ++irradiated;
      if (chance_per_mille(100)) felt = true;
    }
    if (felt) Log::add(w.get<Log>(), "Ребенок чувствует странное недомогание");
    c.reserves().add(ReserveKind::radiated, irradiated);
  }

  std::string made;
  for (const auto& [item, count] : *r.outputs) {
    const int32_t units = mul32(count, n);
    store.set(item, add32(store.get(item), units));
    if (!made.empty()) made += ", ";
    made += item.get<LootItem>().name + " - " + std::to_string(units);
  }
  Log::add(w.get<Log>(), "Создано: " + (r.outputs->empty() ? std::string("ничего") : made));

  if (const CanKill* kill = e.try_get<CanKill>()) {
    const CanKill hazard = *kill;
    for (int32_t i = 0; i < n; ++i) {
      if (chance_per_mille(hazard.chance)) c.lose_one("Ребенок " + hazard.death_text);
    }
  }
}

// --- the list of works --------------------------------------------------------------------

bool all_complete(const std::vector<ECS::Entity>& research) {
  return std::all_of(research.begin(), research.end(),
                     [](ECS::Entity r) { return r.has<ResearchComplete>(); });
}

// The crafts whose research is done; with the cave known, none that makes things to hide.
std::vector<ECS::Entity> craft_rows(ECS::World& w, const ECS::CountMap& store) {
  const bool cave = research_in_force<ResearchCave>(w);
  std::vector<std::pair<int32_t, ECS::Entity>> keyed;
  for (int32_t id : w.pool<Recipe>().dense_entities()) {
    const ECS::Entity e{id, &w};
    const Recipe& r = e.get<Recipe>();
    if (!all_complete(*r.research)) continue;
    const auto hides = [](const auto& out) { return out.first.template has<SaveItems>(); };
    if (cave && std::any_of(r.outputs->begin(), r.outputs->end(), hides)) continue;
    // What can be made first, each group in the order of its first product's picture.
    const bool missing = std::any_of(r.inputs->begin(), r.inputs->end(), [&](const auto& in) {
      return store.get(in.first) < in.second;
    });
    const int32_t tile = r.outputs->empty() ? -1 : item_tile(r.outputs->begin()->first);
    keyed.emplace_back((missing ? 1000 : 0) + tile, e);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ECS::Entity> rows;
  for (const auto& [key, e] : keyed) rows.push_back(e);
  return rows;
}

std::vector<ChildrenWork> work_list(ECS::World& w) {
  std::vector<ChildrenWork> list;
  for (int32_t id : w.pool<SeekRecipe>().dense_entities()) {
    const ECS::Entity e{id, &w};
    const SeekRecipe& r = e.get<SeekRecipe>();
    if (place_has_finds(w, place_component(r.place), r.min_rarity))
      list.push_back({ChildrenWork::Seek, e});
  }
  if (w.has<FireBurning>()) {
    for (ECS::Entity e : craft_rows(w, *w.get<LootStored>().stored)) {
      list.push_back({ChildrenWork::Craft, e});
    }
  } else {
    for (int32_t id : w.pool<FireRecipe>().dense_entities()) {
      const ECS::Entity e{id, &w};
      if (e.get<FireRecipe>().research.has<ResearchComplete>())
        list.push_back({ChildrenWork::Fire, e});
    }
  }
  return list;
}

std::string_view work_name(const ChildrenWork& work) {
  switch (work.kind) {
    case ChildrenWork::Seek:
      return work.recipe.get<SeekRecipe>().name;
    case ChildrenWork::Fire:
      return work.recipe.get<FireRecipe>().name;
    default:
      return work.recipe.get<Recipe>().name;
  }
}

}  // namespace

void RenderFire::execute() {
  framed(kChildrenWindow, [&] {
    ECS::World& w = world();
    if (!research_in_force<ResearchFire>(w)) {
      panel_text(text_font(), "Дети бегают и играют, заставить их что-то делать невозможно",
                 Align::Centre, Align::Centre);
      return;
    }
    header();
    stock.draw(
        w, [](ECS::Entity) { return true; }, true);
    const std::vector<ChildrenWork> works = work_list(w);
    left_list(static_cast<int32_t>(works.size()), [&](int32_t position) {
      return row(works[static_cast<std::size_t>(position)], position);
    });
  });
}

RowEnd RenderFire::row(const ChildrenWork& work, int32_t position) {
  ECS::World& w = world();
  const Children c{w};
  draw_label(work_name(work), text_font(), 8, 16);
  const Plan plan = work.kind == ChildrenWork::Seek   ? seek_plan(c)
                    : work.kind == ChildrenWork::Fire ? fire_plan(c, work.recipe.get<FireRecipe>())
                                                      : craft_plan(c, work.recipe);
  draw_strip(plan.strip, plan.bound > 0);
  int32_t* value = value_at(position);
  if (plan.bound <= 0 || value == nullptr) return RowEnd::Next;
  if (const auto v = window_spinner(w, *value, plan.bound, text_font(), 224, 53, 104, 38)) {
    *value = *v;
  }
  OpenPanel send(336, 53, 106, 38, Anchor::Offset, Anchor::Offset);
  fill_panel(true, Colour::kBlack);
  panel_text(text_font(), "Отправить", Align::Centre, Align::Centre);
  if (!panel_clicked() || just_shown(w)) return RowEnd::Next;
  // The bound of this frame: a number set before the stock or the children dropped is cut
  // to what can be done now.
  const int32_t n = std::min(*value, plan.bound);
  clear_values();
  if (n < 1) return RowEnd::EndFrame;
  switch (work.kind) {
    case ChildrenWork::Seek:
      seek(c, work.recipe.get<SeekRecipe>(), n);
      break;
    case ChildrenWork::Fire:
      light_fire(c, work.recipe.get<FireRecipe>());
      break;
    case ChildrenWork::Craft:
      craft(c, work.recipe, n);
      break;
  }
  return RowEnd::Next;
}

void RenderFire::header() {
  const Children c{world()};
  const int32_t f = text_font();
  draw_label("Детей: " + std::to_string(c.total()), f, 480, 24);
  draw_label("Свободно: " + std::to_string(c.free()), f, 480, 60);
  if (c.work_power() > c.free()) {
    draw_label("       (" + std::to_string(c.work_power()) + " ребенколет с учетом копалок)", f,
               480, 80);
  }
  draw_label("В наличии предметы:", f, 480, 100);
}

}  // namespace Management

#include "screens/children_window.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "camp/children_work.hpp"
#include "camp/research_effects.hpp"
#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"
#include "shell/pack.hpp"

namespace Management {
namespace {

int32_t text_font() { return font(kDefaultFont).id; }

// The entries of a row's picture line: the interface icons, by their tile, and the two item
// pictures, by codes the icon sheet leaves blank.
enum Icon : int32_t {
  kMark = Pack::kArrowIcon,                 // between what goes in and what comes out
  kChild = Pack::kChildIcon,                // a child who can work
  kSearchEnd = Pack::kSearchIcon,           // the end of a search
  kFireEnd = Pack::kFireIcon,               // the end of lighting the fire
  kItem = 5,                                // an item picture
  kMissingItem = 6,                         // an item picture in red: the item is missing
  kMissingChild = Pack::kMissingChildIcon,  // a child who is missing
  kNothing = Pack::kNothingIcon,            // a craft that makes nothing
};
static_assert(Pack::is_blank_icon(kItem) && Pack::is_blank_icon(kMissingItem));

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

Strip seek_strip(const Children& c) {
  Strip s;
  s.icon(c.free() > 0 ? kChild : kMissingChild);
  s.icon(kMark);
  s.icon(kSearchEnd);
  return s;
}

Strip fire_strip(const Children& c, const FireRecipe& r) {
  Strip s;
  s.icon(c.free() > 0 ? kChild : kMissingChild);
  s.icon(c.store().get(r.fuel) > 0 ? kItem : kMissingItem, item_tile(r.fuel));
  s.icon(kMark);
  s.icon(kFireEnd);
  return s;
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

Strip craft_strip(const Children& c, const Recipe& r) {
  const ECS::CountMap& store = c.store();
  Strip s;
  for (const auto& [item, count] : *r.inputs) counted_items(s, item, count, store.get(item));
  // A negative work power shows no more missing children than the work needs.
  const int32_t workers = std::min(std::max(c.work_power(), 0), std::max(r.work, 0));
  s.icon(kChild, 0, workers);
  s.icon(kMissingChild, 0, int64_t{r.work} - workers);
  s.icon(kMark);
  for (const auto& [item, count] : *r.outputs) {
    if (count > 4) {
      s.icon(kItem, item_tile(item));
      s.text("x" + std::to_string(count));
    } else {
      s.icon(kItem, item_tile(item), count);
    }
  }
  if (r.outputs->empty()) s.icon(kNothing);
  return s;
}

Strip work_strip(const Children& c, const ChildrenWork& work) {
  switch (work.kind) {
    case ChildrenWork::Seek:
      return seek_strip(c);
    case ChildrenWork::Fire:
      return fire_strip(c, work.recipe.get<FireRecipe>());
    default:
      return craft_strip(c, work.recipe.get<Recipe>());
  }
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
    if (e.icon == kItem || e.icon == kMissingItem) {
      panel_tile(Pack::kItemSheet, e.tile, e.icon == kItem ? Colour::kWhite : Colour::kRed);
    } else {
      panel_tile(Pack::kIconSheet, e.icon);
    }
  }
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
    const std::vector<ChildrenWork> works = children_works(w);
    left_list(static_cast<int32_t>(works.size()), [&](int32_t position) {
      return row(works[static_cast<std::size_t>(position)], position);
    });
  });
}

RowEnd RenderFire::row(const ChildrenWork& work, int32_t position) {
  ECS::World& w = world();
  const Children c{w};
  draw_label(work_name(work), text_font(), 8, 16);
  const int32_t bound = work_bound(c, work);
  draw_strip(work_strip(c, work), bound > 0);
  int32_t* value = value_at(position);
  if (bound <= 0 || value == nullptr) return RowEnd::Next;
  if (const auto v = window_spinner(w, *value, bound, text_font(), 224, 53, 104, 38)) {
    *value = *v;
  }
  OpenPanel send(336, 53, 106, 38, Anchor::Offset, Anchor::Offset);
  fill_panel(true, Colour::kBlack);
  panel_text(text_font(), "Отправить", Align::Centre, Align::Centre);
  if (!panel_clicked() || just_shown(w)) return RowEnd::Next;
  // The bound of this frame: a number set before the stock or the children dropped is cut
  // to what can be done now.
  const int32_t n = std::min(*value, bound);
  clear_values();
  if (n < 1) return RowEnd::EndFrame;
  do_work(c, work, n);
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

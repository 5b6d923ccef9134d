/*
 * Draws the camp menu and acts on its clicks in the same pass, each button being tested right
 * after it is drawn. The parts share state through the world: a card click changes `CurWindow` and
 * adds `JustShown`, and the gathering row and the year button, which run later, check both before
 * they take a click. Work that outlasts the pass is handed on as components or done by calls such
 * as `gather` and `save_game`. Only the chosen gatherer counts stay in the system itself.
 */
#include "screens/camp_menu.hpp"

#include <algorithm>
#include <string>

#include "camp/gathering.hpp"
#include "camp/research_effects.hpp"
#include "ecs/checked.hpp"
#include "ecs/world.hpp"
#include "engine/engine.hpp"
#include "engine/float_cast.hpp"
#include "save/save_game.hpp"
#include "screens/window_with_scroll.hpp"
#include "shell/constants.hpp"
#include "shell/division.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"
#include "shell/pack.hpp"

namespace Management {
namespace {

using ECS::checked_at;

using Engine::f;

int32_t text_font() { return font(kDefaultFont).id; }

const std::vector<int32_t>& totals(const ECS::World& w) { return *w.get<Population>().total; }
const std::vector<int32_t>& frees(const ECS::World& w) { return *w.get<Population>().free; }

bool menu_has_focus(const ECS::World& w) { return w.get<CurWindow>().window == kMenuWindow; }
// The menu's buttons take a click while it has the focus and no screen opened in this frame.
bool menu_buttons_live(const ECS::World& w) { return menu_has_focus(w) && !just_shown(w); }

// A text boxed in the whole screen.
void screen_text(const std::string& text, Align h_align, Align v_align) {
  DrawTextBoxed(text_font(), text.c_str(), 0, 0, f(EngineGet(Engine::kGetWidth)),
                f(EngineGet(Engine::kGetHeight)), Engine::code(h_align), Engine::code(v_align));
}

// One group card of the menu.
struct Card {
  // Index into `totals` and `frees`, so it must be a group that both vectors hold.
  int32_t group;
  double x;
  std::string_view title;
  int32_t tile;
  std::string_view count_text;  // before the head count
  std::string_view free_text;   // before the free count
  int32_t window;               // the window the card opens
};

// The cards are 240 wide and stand 320 apart, which leaves gaps of 80. `gathering_row` works out
// the same x values by formula, so a card moved here must be moved there too.
constexpr Card kCards[] = {
    {kChildren, 100, "Дети", Pack::kFireCard, "детей ", ", играют ", kChildrenWindow},
    {kHunters, 420, "Вождь", Pack::kChiefCard, "охотников ", ", готовы ", kHuntersWindow},
    {kElders, 740, "Шаман", Pack::kShamanCard, "стариков ", ", отдыхают ", kEldersWindow},
};

// Once the tribe knows fire, the children's card shows the camp fire, with its picture.
std::string_view card_title(const ECS::World& w, const Card& card, bool fire_known) {
  if (card.group != kChildren || !fire_known) return card.title;
  return w.has<FireBurning>() ? "Костер" : "Костер (не горит)";
}
// Only the children's card can lack a picture: it has none until fire is known.
bool card_has_picture(const Card& card, bool fire_known) {
  return card.group != kChildren || fire_known;
}

}  // namespace

void RenderMenu::execute() {
  food_indicator();
  cards();
  gathering_row();
  countdown();
  end_of_year();
  // Runs after `end_of_year`, so the click that removes `ShowPromo` changes this line in the same
  // pass.
  top_line();
  if (constants().debug_mode) {
    screen_text(std::to_string(world().live_count()), Align::End, Align::End);
  }
}

// What the tribe eats in a year beside what it has: hunters eat twice.
void RenderMenu::food_indicator() {
  const ECS::World& w = world();
  int32_t need = 0;
  for (int32_t n : totals(w)) need = ECS::add32(need, n);
  // The sum already holds the hunters once; this adds their second share. With totals of 3
  // children, 4 hunters and 2 elders, need is 9 + 4 = 13.
  need = ECS::add32(need, checked_at(totals(w), kHunters));
  const int32_t food = w.get<Reserves>().values->get(ReserveKind::total_food);
  // Zero food is tested first, so it is black even when need is 0 too. For a need of 13, food 12
  // is red and 13 is green.
  const uint32_t colour = food == 0 ? Colour::kBlack : food < need ? Colour::kRed : Colour::kGreen;
  {
    OpenPanel icon(0, 0, 90, 50, Anchor::Offset, Anchor::Offset);
    fill_panel(true, colour);
    const GuiRect& r = panel_rect();
    // The picture 50 pixels high, in the middle of the panel.
    const double scale = 50 / Pack::picture_width(Pack::kFoodPicture);
    Sprite(Pack::kFoodPicture, f(r.x + r.w / 2), f(r.y + r.h / 2), f(scale), f(scale), 0,
           Colour::kWhite);
  }
  OpenPanel count(0, 50, 90, 50, Anchor::Offset, Anchor::Offset);
  fill_panel(true, colour);
  panel_text(text_font(), std::to_string(food) + "/" + std::to_string(need), Align::Centre,
             Align::Centre);
}

void RenderMenu::cards() {
  ECS::World& w = world();
  // Asked once before the loop, so the title and the picture of the children's card agree.
  const bool fire_known = research_in_force<ResearchFire>(w);
  for (const Card& card : kCards) {
    OpenPanel panel(card.x, 30, 240, 470, Anchor::Offset, Anchor::Offset);
    fill_panel(true, Colour::kBlack);
    panel_text(text_font(), card_title(w, card, fire_known), Align::Centre, Align::Centre);
    const int32_t free = checked_at(frees(w), card.group);
    if (card_has_picture(card, fire_known)) {
      // The inner panel lasts only to the end of this block, so the count text and the click test
      // below belong to the whole card again.
      OpenPanel picture(56, 272, 128, 128, Anchor::Offset, Anchor::Offset);
      panel_tile(Pack::kCardSheet, card.tile, free >= 1 ? Colour::kWhite : Colour::kGrey);
    }
    panel_text(text_font(),
               std::string(card.count_text) + std::to_string(checked_at(totals(w), card.group)) +
                   std::string(card.free_text) + std::to_string(free),
               Align::Centre, Align::End);
    if (panel_clicked() && menu_buttons_live(w)) {
      // Taking the focus from the menu here also stops the remaining cards, the gathering row and
      // the year button from acting on the same click.
      w.set(CurWindow{.window = card.window});
      w.new_entity().add(JustShown{});
    }
  }
}

void RenderMenu::gathering_row() {
  ECS::World& w = world();
  const int32_t room = gathering_room(w);
  if (room < 1 || !menu_has_focus(w)) {
    // Choices do not survive a loss of focus or of room: opening a card's window clears them, and
    // the row starts from zero when it is shown again.
    seek_counts.fill(0);
    return;
  }
  for (int32_t g = kChildren; g <= kElders; ++g) {
    const int32_t free = checked_at(frees(w), g);
    if (free == 0) continue;
    int32_t& chosen = seek_counts[static_cast<std::size_t>(g)];
    // Gives 100, 420 and 740 for groups 0, 1 and 2, which puts each spinner under its group's
    // card.
    const double x = 100 + 320 * g;
    // The upper limit is the smaller of the free people and the room: 7 free with room for 4
    // allows 4. The result is empty when there is no new value, and the earlier choice then
    // stands.
    if (const auto v =
            window_spinner(w, chosen, std::min(free, room), text_font(), x, 504, 92, 32)) {
      chosen = *v;
    }
    // Starts 4 past the 92 wide spinner and ends at x + 240, level with the card's right edge.
    OpenPanel button(x + 96, 504, 144, 32, Anchor::Offset, Anchor::Offset);
    fill_panel(true, Colour::kBlack);
    panel_text(text_font(), "Искать еду", Align::Centre, Align::Centre);
    if (!panel_clicked() || !menu_buttons_live(w)) continue;
    gather(w, g, chosen, room);
    seek_counts.fill(0);
  }
}

// Shown once the elders can tell the aliens' patience.
void RenderMenu::countdown() {
  ECS::World& w = world();
  const ReserveTable& reserves = *w.get<Reserves>().values;
  const int32_t hate = reserves.get(ReserveKind::hate);
  // The test of `hate` also guards the division below, whose divisor is then at least 1.
  if (hate < 1 || !research_in_force<ResearchDetectPatience>(w)) return;
  OpenPanel panel(0, 180, 300, 40, Anchor::Start, Anchor::End);
  // Whole years, rounded down: patience 17 with hate 5 shows 3, and patience below hate shows 0.
  panel_text(text_font(),
             "До нападения: " +
                 std::to_string(floor_div(reserves.get(ReserveKind::patience), hate)) + " лет",
             Align::Centre, Align::Centre);
}

// The year ends: the game is saved first, so that a game loaded from the file starts
// before the yearly turn.
void RenderMenu::end_of_year() {
  ECS::World& w = world();
  OpenPanel button(0, 180, 400, 40, Anchor::Centre, Anchor::End);
  fill_panel(true, Colour::kBlack);
  panel_text(text_font(), "Следующий год", Align::Centre, Align::Centre);
  if (!panel_clicked() || !menu_buttons_live(w)) return;
  // Must stay ahead of the two changes below: the image then holds no `NextMonth` from this click
  // and still holds `ShowPromo` if it was set. If the save raises, neither change is made and the
  // year does not end.
  Save::save_game(w);
  w.new_entity().add(NextMonth{});
  if (w.has<ShowPromo>()) w.remove<ShowPromo>();
}

void RenderMenu::top_line() {
  screen_text(std::string(world().has<ShowPromo>() ? kPromoLine : "F10 - НАЧАТЬ ИГРУ ЗАНОВО"),
              Align::End, Align::Start);
}

}  // namespace Management

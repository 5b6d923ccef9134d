/*
 * Runs the game's root tree one frame at a time against a script of input events and answers
 * questions about what the last frame drew. Input calls turn a target into window coordinates, add
 * events for the coming frames to script_, hand the script to the engine and execute the tree
 * once. Lookups then read the engine's current frame record, so a search made after an input call
 * sees the result of that input. References returned by lookups point into that record; copy what
 * must outlast the next frame.
 */
#include "tests/support/screen_harness.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/game_systems.hpp"
#include "engine/backend.hpp"
#include "engine/headless.hpp"
#include "save/save_game.hpp"

namespace test {
namespace {

using Engine::InputEvent;
using Engine::InputType;
using Engine::PanelCall;

// Multiplied as doubles, so large panels compare without loss.
double area(const PanelCall& p) { return double{p.rect.w} * double{p.rect.h}; }

// All four edges count as inside, so a point on an edge shared by two panels lies in both.
bool holds_point(const PanelCall& p, double x, double y) {
  return x >= p.rect.x && x <= p.rect.x + p.rect.w && y >= p.rect.y && y <= p.rect.y + p.rect.h;
}

// Two opposite corners are enough, as both shapes are upright rectangles.
bool holds_box(const PanelCall& p, const Engine::TextCall& t) {
  return holds_point(p, t.x, t.y) && holds_point(p, t.x + t.w, t.y + t.h);
}

// Exact equality is meant here: only a rectangle drawn with the panel's own numbers counts as its
// background or outline.
bool same_rect(const PanelCall& p, const Engine::RectCall& r) {
  return r.x == p.rect.x && r.y == p.rect.y && r.w == p.rect.w && r.h == p.rect.h;
}

// Goes into the exceptions of failed lookups, so the test's message shows what was on the screen
// instead.
std::string describe(const Engine::FrameRecord& frame) {
  std::string out = "frame " + std::to_string(frame.number) + " drew:";
  for (const auto& t : frame.texts()) out += " \"" + t.text + "\"";
  return out;
}

// The smallest of the panels that pass `keep`; the first opened of equal ones.
template <class Keep>
const PanelCall* smallest(const Engine::FrameRecord& frame, Keep&& keep) {
  const PanelCall* best = nullptr;
  for (const auto& p : frame.panels) {
    // The strict comparison keeps the earlier panel when two have the same area.
    if (keep(p) && (best == nullptr || area(p) < area(*best))) best = &p;
  }
  return best;
}

}  // namespace

double centre_x(const PanelCall& p) { return double{p.rect.x} + double{p.rect.w} / 2; }
double centre_y(const PanelCall& p) { return double{p.rect.y} + double{p.rect.h} / 2; }

std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

ScreenHarness::ScreenHarness() {
  // The services come first, then the world, then the tree that refers to it; init runs once all
  // of them exist.
  start_headless_shell();
  world_ = std::make_unique<ECS::World>();
  root_ = make_root_systems(*world_);
  root_->init();
}

ScreenHarness::~ScreenHarness() {
  // The script is held by the engine, not by this object, so it is emptied here lest its events
  // reach whatever runs next.
  Engine::set_input_script({});
  root_.reset();  // the tree goes before its world
  world_.reset();
}

// --- frames -------------------------------------------------------------------------------

void ScreenHarness::frame() { run_with({}); }

void ScreenHarness::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void ScreenHarness::new_game() {
  // The mark is set before the frame so that this same run of the tree picks it up.
  Save::mark_new_game(*world_);
  frame();
}

// Here frames_ahead = 1 means the frame that runs next, and 2 the one after it.
void ScreenHarness::schedule(InputEvent event, int64_t frames_ahead) {
  const int64_t at = Engine::Headless::frames() + frames_ahead;
  // The script is kept in frame order; events of one frame keep the order they were given.
  auto it = script_.begin();
  while (it != script_.end() && it->frame <= at) ++it;
  // Going after the events of the same frame matters for two clicks in a row. With 10 frames run,
  // the first click presses in frame 11 and releases in 12; the second adds its press to frame 12,
  // behind that release, so the button goes up before it goes down again.
  script_.insert(it, Engine::ScriptedEvent{at, event});
}

// Puts the given events in the coming frame in the order of the list, so a move listed before a
// press sets the position first. The engine gets the whole script each time, including releases
// planned earlier.
void ScreenHarness::run_with(std::vector<InputEvent> now) {
  for (const auto& e : now) schedule(e, 1);
  Engine::set_input_script(script_);
  root_->execute();
}

// --- input --------------------------------------------------------------------------------

namespace {
InputEvent move_to(double x, double y) {
  return {.type = InputType::Move, .x = static_cast<float>(x), .y = static_cast<float>(y)};
}
InputEvent button(InputType type) { return {.type = type, .code = Engine::kMouseLeft}; }
}  // namespace

void ScreenHarness::click(double x, double y) {
  // While mouse_down holds the button, no release is planned, so a click in between does not end
  // the hold.
  if (!button_down_) schedule(button(InputType::ButtonUp), 2);
  run_with({move_to(x, y), button(InputType::ButtonDown)});
}

void ScreenHarness::click_text(std::string_view t, int nth) {
  const Engine::TextCall& c = text(t, nth);
  // The coordinates are worked out before click runs its frame, while c still describes the
  // drawing that was searched.
  click(double{c.x} + double{c.w} / 2, double{c.y} + double{c.h} / 2);
}

void ScreenHarness::click_panel(const PanelCall& panel) { click(centre_x(panel), centre_y(panel)); }

void ScreenHarness::click_in(const PanelCall& panel, std::string_view t) {
  // Searching inside the panel picks out one row's button when several rows draw the same text.
  const Engine::TextCall& c = text_in(panel, t);
  click(double{c.x} + double{c.w} / 2, double{c.y} + double{c.h} / 2);
}

void ScreenHarness::click_cell(int32_t x, int32_t y) {
  const Combat::MapCoords* at = world_->try_get<Combat::MapCoords>();
  if (at == nullptr) throw std::runtime_error("no battle map was placed");
  // Half a cell is added to reach the centre: with left = 100 and cell_size = 40, cell 2 gives 100
  // + 2.5 * 40 = 200.
  click(at->left + (x + 0.5) * at->cell_size, at->top + (y + 0.5) * at->cell_size);
}

void ScreenHarness::hover(double x, double y) { run_with({move_to(x, y)}); }

void ScreenHarness::hover_text(std::string_view t, int nth) {
  const Engine::TextCall& c = text(t, nth);
  hover(double{c.x} + double{c.w} / 2, double{c.y} + double{c.h} / 2);
}

void ScreenHarness::mouse_down(double x, double y) {
  // Set so that later clicks leave the release to mouse_up.
  button_down_ = true;
  run_with({move_to(x, y), button(InputType::ButtonDown)});
}

void ScreenHarness::mouse_up() {
  button_down_ = false;
  run_with({button(InputType::ButtonUp)});
}

void ScreenHarness::press_key(int32_t key) {
  // The release is planned before the press runs, so the next frame delivers it whichever call
  // runs that frame.
  schedule({.type = InputType::KeyUp, .code = key}, 2);
  run_with({{.type = InputType::KeyDown, .code = key}});
}

// --- the last frame -----------------------------------------------------------------------

const Engine::FrameRecord& ScreenHarness::last() const { return Engine::Headless::current(); }

std::vector<std::string> ScreenHarness::strings() const { return last().strings(); }

bool ScreenHarness::has_text(std::string_view t) const { return count_text(t) > 0; }

int ScreenHarness::count_text(std::string_view t) const {
  int n = 0;
  for (const auto& c : last().texts()) n += c.text == t ? 1 : 0;
  return n;
}

const Engine::TextCall& ScreenHarness::text(std::string_view t, int nth) const {
  int seen = 0;
  for (const auto& call : last().calls) {
    const auto* c = std::get_if<Engine::TextCall>(&call);
    // The counter grows only on a match, since && stops at the first false part. For nth = 1 the
    // first match compares 0 and moves on, and the second one is returned.
    if (c != nullptr && c->text == t && seen++ == nth) return *c;
  }
  throw std::runtime_error("no text \"" + std::string(t) + "\" number " + std::to_string(nth) +
                           "; " + describe(last()));
}

const Engine::TextCall& ScreenHarness::text_in(const PanelCall& panel, std::string_view t) const {
  for (const auto& call : last().calls) {
    const auto* c = std::get_if<Engine::TextCall>(&call);
    // The whole box must lie in the panel, so text that sticks out over an edge is not found.
    if (c != nullptr && c->text == t && holds_box(panel, *c)) return *c;
  }
  throw std::runtime_error("no text \"" + std::string(t) + "\" in panel " +
                           std::to_string(panel.id) + "; " + describe(last()));
}

std::vector<Engine::TextCall> ScreenHarness::texts_starting(std::string_view prefix) const {
  std::vector<Engine::TextCall> out;
  for (const auto& c : last().texts()) {
    if (c.text.starts_with(prefix)) out.push_back(c);
  }
  return out;
}

const PanelCall& ScreenHarness::panel_of_text(std::string_view t, int nth) const {
  const Engine::TextCall& c = text(t, nth);
  // A text in a button on a card lies inside the button, the card and the window alike; the
  // smallest of them is the button.
  const PanelCall* p = smallest(last(), [&](const PanelCall& q) { return holds_box(q, c); });
  if (p == nullptr) throw std::runtime_error("no panel holds \"" + std::string(t) + "\"");
  return *p;
}

const PanelCall& ScreenHarness::panel_at(double x, double y) const {
  const PanelCall* p = smallest(last(), [&](const PanelCall& q) { return holds_point(q, x, y); });
  if (p == nullptr) {
    throw std::runtime_error("no panel at " + std::to_string(x) + ", " + std::to_string(y));
  }
  return *p;
}

std::vector<PanelCall> ScreenHarness::panels_sized(double w, double h) const {
  std::vector<PanelCall> out;
  for (const auto& p : last().panels) {
    // Sizes must match exactly, with no tolerance for rounding.
    if (p.rect.w == w && p.rect.h == h) out.push_back(p);
  }
  return out;
}

std::vector<PanelCall> ScreenHarness::children(const PanelCall& parent) const {
  std::vector<PanelCall> out;
  for (const auto& p : last().panels) {
    // Only direct children have this id as their parent; panels nested deeper are left out.
    if (p.parent == parent.id) out.push_back(p);
  }
  return out;
}

const PanelCall& ScreenHarness::child(const PanelCall& parent, int index) const {
  int seen = 0;
  for (const auto& p : last().panels) {
    // Siblings are counted in the order of the frame's panel list, and panels of other parents do
    // not use up a number.
    if (p.parent == parent.id && seen++ == index) return p;
  }
  throw std::runtime_error("panel " + std::to_string(parent.id) + " has no child number " +
                           std::to_string(index));
}

std::vector<Engine::RectCall> ScreenHarness::rects_of(const PanelCall& panel) const {
  std::vector<Engine::RectCall> out;
  for (const auto& r : last().rects()) {
    if (same_rect(panel, r)) out.push_back(r);
  }
  return out;
}

std::optional<uint32_t> ScreenHarness::fill_of(const PanelCall& panel) const {
  std::optional<uint32_t> colour;
  for (const auto& r : rects_of(panel)) {
    // Later rectangles overwrite the result, because what is drawn last covers the rest. Only the
    // first entry of colours is reported, and no match leaves the optional empty.
    if (r.filled) colour = r.colours[0];
  }
  return colour;
}

std::optional<uint32_t> ScreenHarness::outline_of(const PanelCall& panel) const {
  std::optional<uint32_t> colour;
  for (const auto& r : rects_of(panel)) {
    if (!r.filled) colour = r.colours[0];
  }
  return colour;
}

std::vector<Engine::TextCall> ScreenHarness::texts_in(const PanelCall& panel) const {
  std::vector<Engine::TextCall> out;
  for (const auto& t : last().texts()) {
    if (holds_box(panel, t)) out.push_back(t);
  }
  return out;
}

std::vector<Engine::TileCall> ScreenHarness::tiles_in(const PanelCall& panel) const {
  std::vector<Engine::TileCall> out;
  for (const auto& t : last().tiles()) {
    // Tests the position alone, so a tile that reaches over the panel's edge still counts when its
    // point is inside.
    if (holds_point(panel, t.x, t.y)) out.push_back(t);
  }
  return out;
}

std::vector<Engine::SpriteCall> ScreenHarness::sprites_in(const PanelCall& panel) const {
  std::vector<Engine::SpriteCall> out;
  for (const auto& s : last().sprites()) {
    if (holds_point(panel, s.x, s.y)) out.push_back(s);
  }
  return out;
}

// --- files --------------------------------------------------------------------------------

std::string ScreenHarness::save_bytes() const {
  // Binary mode keeps the bytes unchanged on every platform. If the file cannot be opened, the
  // iterator is at its end at once and the result is an empty string.
  std::ifstream in(cwd_.dir() / "save", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace test

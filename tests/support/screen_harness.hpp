#pragma once
// The screen harness: screen tests drive the real root tree, frame by frame, as the program
// runs it, on the headless engine over the real resource pack, and find their targets by what
// the last frame drew, not by typed-in pixels.
//
//   test::ScreenHarness h;           // the tree started: the engine, the constants, the fonts
//   h.new_game();                    // one frame with a `NewGame`: the tribe of year one
//   h.world().set(FireBurning{});    // shape the world by hand between frames
//   h.click_text("Дети");            // one frame in which the left button goes down there
//   EXPECT_TRUE(h.has_text("Назад"));
//   h.frame();                       // the next frame (the button is released in it)
//
// Input. Every input call runs the frame that receives the input and returns after it, so
// the test reads that frame's drawing and its effects on the world at once. A click presses
// the left button in its frame and releases it in the next one; a key likewise. The mouse
// stays where it was last moved, as with a real mouse, so the next frames hover there.
//
// The frame. One frame is one run of the root tree: the engine shows the drawing of the
// frame before and reads the new input, then the game's systems draw. `last()` is what the
// systems drew in the last frame run, in call order and with its panels.
//
// Finding. Texts are found by their exact bytes; a text that is drawn several times is picked
// by its number in call order (`nth`, from 0). The panel of a text is the smallest panel
// whose rectangle holds the text's whole box: the button, card or row it was drawn in.
// Colours of a panel are those of the rectangles drawn exactly over it.
//
// Files. The harness works in a fresh working directory of its own, removed at the end, so
// the game's ./save of a test is the test's own; `save_bytes()` reads it.
//
// Lookups that find nothing throw a std::runtime_error naming what was looked for and
// what the frame drew, which fails the test with that text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/system.hpp"
#include "ecs/world.hpp"
#include "engine/draw_list.hpp"
#include "engine/input_script.hpp"
#include "tests/support/shell_fixture.hpp"

namespace test {

class ScreenHarness {
 public:
  // The headless engine and the run-wide services as at program start, the generator on a
  // fixed seed, the real root tree made and started. Nothing is drawn yet.
  ScreenHarness();
  ~ScreenHarness();
  ScreenHarness(const ScreenHarness&) = delete;
  ScreenHarness& operator=(const ScreenHarness&) = delete;

  ECS::World& world() { return *world_; }
  ECS::Systems& root() { return *root_; }

  // --- frames ---------------------------------------------------------------------------
  // One frame without new input.
  void frame();
  void frames(int n);
  // Marks a new game, as the program does without a save, and runs its frame.
  void new_game();

  // --- input (each runs the frame that receives it) ---------------------------------------
  // The mouse moves to (x, y), window pixels, and the left button goes down there.
  void click(double x, double y);
  // A click on the centre of the nth drawing of `text` in the last frame.
  void click_text(std::string_view text, int nth = 0);
  // A click on the centre of a panel of the last frame.
  void click_panel(const Engine::PanelCall& panel);
  // A click on the centre of the first drawing of `text` inside the panel: a button of one
  // row of a list whose rows all draw the same buttons.
  void click_in(const Engine::PanelCall& panel, std::string_view text);
  // A click on the centre of the battle map's cell (x, y), where the last battle frame placed
  // the map (`Combat::MapCoords`).
  void click_cell(int32_t x, int32_t y);
  // The mouse moves to (x, y) without a button.
  void hover(double x, double y);
  void hover_text(std::string_view text, int nth = 0);
  // The left button goes down at (x, y) and stays down until `mouse_up`.
  void mouse_down(double x, double y);
  void mouse_up();
  // A key (engine/keys.hpp) goes down in the frame and up in the next one.
  void press_key(int32_t key);

  // --- the last frame ---------------------------------------------------------------------
  const Engine::FrameRecord& last() const;
  // Every text of the last frame, in call order.
  std::vector<std::string> strings() const;
  bool has_text(std::string_view text) const;
  int count_text(std::string_view text) const;
  // The nth drawing of `text`; throws when there is none.
  const Engine::TextCall& text(std::string_view text, int nth = 0) const;
  // The first drawing of `text` inside the panel; throws when there is none.
  const Engine::TextCall& text_in(const Engine::PanelCall& panel, std::string_view text) const;
  // The texts that begin with `prefix`, in call order.
  std::vector<Engine::TextCall> texts_starting(std::string_view prefix) const;

  // The smallest panel that holds the whole box of the nth drawing of `text`.
  const Engine::PanelCall& panel_of_text(std::string_view text, int nth = 0) const;
  // The smallest panel that holds the point; throws when none does.
  const Engine::PanelCall& panel_at(double x, double y) const;
  // The panels of the given size, in the order they were opened.
  std::vector<Engine::PanelCall> panels_sized(double w, double h) const;
  // The panel opened as child number `index` (from 0) of `parent`.
  const Engine::PanelCall& child(const Engine::PanelCall& parent, int index) const;
  std::vector<Engine::PanelCall> children(const Engine::PanelCall& parent) const;

  // The colour of the last filled rectangle / outline drawn exactly over the panel, if any.
  std::optional<uint32_t> fill_of(const Engine::PanelCall& panel) const;
  std::optional<uint32_t> outline_of(const Engine::PanelCall& panel) const;
  // The rectangles drawn exactly over the panel, in call order.
  std::vector<Engine::RectCall> rects_of(const Engine::PanelCall& panel) const;
  // The calls whose position lies inside the panel: texts by their whole box, tiles and
  // sprites by their centre.
  std::vector<Engine::TextCall> texts_in(const Engine::PanelCall& panel) const;
  std::vector<Engine::TileCall> tiles_in(const Engine::PanelCall& panel) const;
  std::vector<Engine::SpriteCall> sprites_in(const Engine::PanelCall& panel) const;

  // --- files ------------------------------------------------------------------------------
  const std::filesystem::path& dir() const { return cwd_.dir(); }
  // The bytes of ./save; empty when there is none.
  std::string save_bytes() const;

 private:
  void schedule(Engine::InputEvent event, int64_t frames_ahead);
  void run_with(std::vector<Engine::InputEvent> now);

  TempCwd cwd_;
  std::unique_ptr<ECS::World> world_;
  std::unique_ptr<ECS::Systems> root_;
  Engine::InputScript script_;
  bool button_down_ = false;
};

// A panel's centre.
double centre_x(const Engine::PanelCall& p);
double centre_y(const Engine::PanelCall& p);

// `piece` written `times` over: the arrows of the lists' scroll buttons and the like.
std::string repeated(std::string_view piece, int times);

}  // namespace test

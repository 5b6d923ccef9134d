#pragma once
// A chief of the camp on the screen harness: the few moves every scripted player of a whole
// game makes through the real screens, as a person clicks them. The elders' research, the
// free people sent out to gather, the work windows' rows, the end of the year.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/components/research.hpp"
#include "ecs/world.hpp"
#include "tests/support/screen_harness.hpp"

namespace test {

class CampChief {
 public:
  // A new game on the generator seeded with `seed`.
  explicit CampChief(uint64_t seed);

  ScreenHarness& h() { return h_; }
  ECS::World& world() { return h_.world(); }

  // The head counts (children, hunters, elders) and the free ones among them.
  std::vector<int32_t> population();
  int32_t free_of(int32_t group);
  ECS::Entity research_of(ResearchKey key);

  // Clicks `text` in the open window's row that shows `row` (the row must be drawn).
  void click_in_row(const std::string& row, std::string_view text);
  // In the open window's left list: `n` set on the row that shows `row` and "Отправить"
  // clicked. False, with nothing done, when the list has no such row.
  bool send_in_row(const std::string& row, int32_t n);

  // From the camp menu: every free elder set on the research of `path`, on each as many as
  // the elders' window lets the chief add (within the largest team, and no more than finish
  // it this year), in that order; back to the menu.
  void research(std::span<const ResearchKey> path);
  // Whether the elders' window offers the research now.
  bool open(ECS::Entity research);

  // From the camp menu: the free people of the groups, in order, sent to gather as much as
  // the land still gives.
  void gather(std::span<const int32_t> groups);

  // "Следующий год", and the menu the new year shows. The log lines the year wrote.
  std::vector<std::string> end_year();

 private:
  int32_t room_on(ECS::Entity research);

  ScreenHarness h_;
};

}  // namespace test

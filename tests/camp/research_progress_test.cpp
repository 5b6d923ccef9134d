// The elders' research: which entries may be chosen, the progress of a year, and what a
// completed research raises or unlocks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camp/research_systems.hpp"
#include "ecs/system.hpp"
#include "engine/headless.hpp"
#include "tests/camp/camp_fixture.hpp"
#include "tests/camp/catalogue_fixture.hpp"
#include "tests/support/error_text.hpp"

namespace {

// Tests the research rules twice: on small hand-made entries, and on the entries of a new game. A
// test sets elders on an entry, runs a year, and reads back progress, completion, locks, the
// global speed and the log lines. The first fixture runs the year system by system and clears its
// marks by hand; the second leaves both to a system tree. The order within a year matters: work is
// added first, then completions raise the speed, then they unlock other entries. A year takes the
// elders off open entries, so a test sets them again before each further year of work.
class ResearchTest : public test::CampTest {
 protected:
  // The research systems of a yearly turn, in their order in the camp tree, with the
  // removers of the turn's events after them.
  std::vector<std::string> year() {
    // The mark is taken before anything runs, so the result holds just the lines of this year,
    // however many years the test has run already.
    const std::size_t mark = log_mark();
    const ECS::Entity event = w.new_entity().add(Management::NextMonth{});
    run<UpdateResearch>();
    // The speed is raised only after the work of the year is added. In the other order a
    // completion would already speed up work of its own year.
    run<UpdateResearchMultiplier>();
    run<UnlockResearchByResearch>();
    // The completion marks last for one year. Left in place, they would present an old completion
    // to the next call as a new one.
    w.pool<ResearchJustComplete>().each([](ECS::Entity e) { e.remove<ResearchJustComplete>(); });
    event.destroy();
    return log_since(mark);
  }

  // Whether the entry is possible in a frame: the check, read, then the frame's remover.
  bool possible(ECS::Entity research) {
    run<CheckResearchPossible>();
    // The mark has to be read before the next line, which takes it off every entry and not just
    // this one. Each call therefore starts without marks, and a true answer comes from its own
    // check.
    const bool marked = research.has<ResearchPossible>();
    w.pool<ResearchPossible>().each([](ECS::Entity e) { e.remove<ResearchPossible>(); });
    return marked;
  }

  static void set_workers(ECS::Entity research, int32_t workers) {
    research.set(ResearchWorkers{workers});
  }
  static int32_t progress(ECS::Entity research) {
    return research.get<ResearchProgress>().progress;
  }
  ECS::Entity requiring(const std::string& name, ECS::EntityList required) {
    // The entry is made by the fixture first, and then the list that its area points to is
    // replaced as a whole by the given requirements.
    const ECS::Entity r = research(name);
    *r.get<ResearchArea>().required = std::move(required);
    return r;
  }
};

TEST_F(ResearchTest, ProgressIsWorkersTimesTheSpeedUpToTheCost) {
  struct Case {
    const char* name;
    int32_t speed;
    int32_t workers;
    int32_t years;
    std::vector<int32_t> progress;  // after each year
  };
  // The work of a year is workers times speed, capped at the cost of 10. In the last case 2 elders
  // at speed 4 give 8, and the second year would reach 16 but stops at 10.
  const std::vector<Case> cases = {
      {"ten elders for one year", 1, 10, 1, {10}},
      {"three elders for four years", 1, 3, 4, {3, 6, 9, 10}},
      {"the speed multiplies, work beyond the cost is lost", 4, 2, 2, {8, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.set(GlobalResearchMultiplier{.speed = c.speed, .max_team = 10});
    const ECS::Entity fire = research("Огонь", 10);
    for (int32_t y = 0; y < c.years; ++y) {
      // The elders are set inside the loop because the year before has reset them to 0; set once,
      // three elders would stop at a progress of 3.
      set_workers(fire, c.workers);
      // Each case is long enough to reach the cost in its final year, so completion and its log
      // line are expected then and in no earlier year.
      const bool last = y + 1 == c.years;
      const std::vector<std::string> lines = year();
      EXPECT_EQ(progress(fire), c.progress[static_cast<std::size_t>(y)]);
      EXPECT_EQ(fire.get<ResearchWorkers>().workers, 0);
      EXPECT_EQ(fire.has<ResearchComplete>(), last);
      EXPECT_EQ(lines, last ? std::vector<std::string>{"Старики открыли \"Огонь\". Огонь текст"}
                            : std::vector<std::string>{});
    }
    EXPECT_FALSE(fire.has<ResearchJustComplete>());
    // The entry goes before the next case makes another of the same name, so that one entry at
    // most is worked on and logged.
    fire.destroy();
  }
}

TEST_F(ResearchTest, EveryOpenEntryLosesItsEldersAndDoneEntriesAreLeftAlone) {
  const ECS::Entity idle = research("Простой");
  const ECS::Entity done = research("Готово").add(ResearchComplete{});
  const ECS::Entity worked = research("Дело", 100);
  // A finished entry is skipped as a whole: its 5 elders are neither counted as work nor taken
  // away, while the open entries end the year with 0.
  set_workers(done, 5);
  set_workers(worked, 3);
  year();
  EXPECT_EQ(idle.get<ResearchWorkers>().workers, 0);
  EXPECT_EQ(progress(idle), 0);
  EXPECT_EQ(worked.get<ResearchWorkers>().workers, 0);
  EXPECT_EQ(progress(worked), 3);
  EXPECT_EQ(done.get<ResearchWorkers>().workers, 5);
  EXPECT_EQ(progress(done), 0);
}

TEST_F(ResearchTest, TwoCompletionsAreToldInCatalogueOrderAndTheFasterSpeedWins) {
  // Both creation orders are run. The log follows the order of creation, while the speed ends at 4
  // whether the slower entry is handled before or after the faster one.
  for (const bool faster_first : {false, true}) {
    SCOPED_TRACE(faster_first);
    // Goes back to the default speed, since the 4 and 30 left by the first pass would otherwise
    // satisfy the check of the second pass by themselves.
    w.set(GlobalResearchMultiplier{});
    const ECS::Entity a = research(faster_first ? "Общение" : "Поклонение", 10);
    const ECS::Entity b = research(faster_first ? "Поклонение" : "Общение", 10);
    const ECS::Entity slow = faster_first ? b : a;
    const ECS::Entity fast = faster_first ? a : b;
    slow.add(ResearchMultiplier{.speed = 2, .max_team = 20});
    fast.add(ResearchMultiplier{.speed = 4, .max_team = 30});
    set_workers(a, 10);
    set_workers(b, 10);
    const std::string first = faster_first ? "Общение" : "Поклонение";
    const std::string second = faster_first ? "Поклонение" : "Общение";
    EXPECT_EQ(year(), (std::vector<std::string>{
                          "Старики открыли \"" + first + "\". " + first + " текст",
                          "Старики открыли \"" + second + "\". " + second + " текст"}));
    EXPECT_EQ(w.get<GlobalResearchMultiplier>(),
              (GlobalResearchMultiplier{.speed = 4, .max_team = 30}));
    a.destroy();
    b.destroy();
  }
}

TEST_F(ResearchTest, ASpeedOnlyRisesAndItsTeamComesWithIt) {
  struct Case {
    ResearchMultiplier done;
    GlobalResearchMultiplier after;
  };
  // The speeds alone are compared with the current 4. A speed of 2 changes nothing, an equal speed
  // does not bring its larger team of 50, and a speed of 8 brings its team of 25 although that is
  // below 30.
  for (const Case& c : {Case{{2, 20}, {4, 30}}, Case{{4, 50}, {4, 30}}, Case{{8, 25}, {8, 25}}}) {
    SCOPED_TRACE(c.done.speed);
    w.set(GlobalResearchMultiplier{.speed = 4, .max_team = 30});
    const ECS::Entity r = research("Духи").add(c.done);
    set_workers(r, 10);
    year();
    EXPECT_EQ(w.get<GlobalResearchMultiplier>(), c.after);
    r.destroy();
  }
}

TEST_F(ResearchTest, ThisYearsCompletionsWorkAtTheSpeedBeforeThem) {
  const ECS::Entity spirits =
      research("Духи", 1).add(ResearchMultiplier{.speed = 8, .max_team = 40});
  const ECS::Entity later = research("Потом", 100);
  set_workers(spirits, 1);
  set_workers(later, 5);
  year();
  EXPECT_EQ(progress(later), 5);  // at speed 1; the speed of 8 counts from next year
  // The same 5 elders now work at speed 8, so the second year adds 40 to the 5 already there.
  set_workers(later, 5);
  year();
  EXPECT_EQ(progress(later), 45);
}

TEST_F(ResearchTest, AnEntryIsPossibleOnceItsRequirementsAreDoneAndNothingBarsIt) {
  const ECS::Entity fire = research("Огонь");
  const ECS::Entity spirits = requiring("Духи", {fire});
  EXPECT_TRUE(possible(fire));
  EXPECT_FALSE(possible(spirits));
  // One completion changes both answers: it closes the entry itself and fulfils the requirement of
  // the other.
  fire.add(ResearchComplete{});
  EXPECT_FALSE(possible(fire));  // done entries are not offered
  EXPECT_TRUE(possible(spirits));
  EXPECT_TRUE(possible(spirits));  // marked again in every frame while the tests pass
  // A lock outweighs fulfilled requirements; nothing else about the entry has changed since it was
  // possible.
  spirits.add(ResearchLocked{});
  EXPECT_FALSE(possible(spirits));
}

TEST_F(ResearchTest, ALockPartnerThatWasTouchedBarsTheOtherForGood) {
  for (const bool healing_first : {true, false}) {
    SCOPED_TRACE(healing_first);
    const ECS::Entity healing = research("Лечение травами");
    const ECS::Entity cannibalism = research("Каннибализм");
    // The check of an entry looks at the partner named in its own lock, so a pair that excludes
    // each other needs the link in both directions.
    healing.add(ResearchLocks{cannibalism});
    cannibalism.add(ResearchLocks{healing});
    const ECS::Entity chosen = healing_first ? healing : cannibalism;
    const ECS::Entity other = healing_first ? cannibalism : healing;
    EXPECT_TRUE(possible(other));
    // Elders alone already bar the partner, while the progress of the chosen entry is still 0.
    set_workers(chosen, 1);  // one elder, set in the window of this frame
    EXPECT_FALSE(possible(other));
    EXPECT_TRUE(possible(chosen));
    // After the year the chosen entry has 0 elders again but a progress of 1, and that progress is
    // what keeps the partner barred from now on.
    year();  // the elder's work stays as progress
    EXPECT_EQ(progress(chosen), 1);
    EXPECT_FALSE(possible(other));
    healing.destroy();
    cannibalism.destroy();
  }
}

TEST_F(ResearchTest, ShieldUnlocksRechargeWhichStillNeedsItsRequirements) {
  const ECS::Entity fire = research("Огонь").add(ResearchComplete{});
  const ECS::Entity spirits2 = research("Общение", 100);
  // The target is held back twice, by its lock and by an open requirement, so the test can lift
  // one without the other.
  const ECS::Entity recharge = requiring("Перезарядка", {fire, spirits2}).add(ResearchLocked{});
  const ECS::Entity shield =
      research("Щит", 50).add(ResearchLocked{}).add(ResearchUnlocks{recharge});
  const ECS::Entity blaster =
      research("Бласта", 50).add(ResearchLocked{}).add(ResearchUnlocks{recharge});
  shield.remove<ResearchLocked>();  // as a stored shield unlocks it
  // 50 elders meet the cost of 50 within a single year, which is what sets off the unlock.
  set_workers(shield, 50);
  year();
  EXPECT_TRUE(shield.has<ResearchComplete>());
  EXPECT_FALSE(recharge.has<ResearchLocked>());
  EXPECT_TRUE(blaster.has<ResearchLocked>());
  EXPECT_FALSE(possible(recharge));
  spirits2.add(ResearchComplete{});
  EXPECT_TRUE(possible(recharge));

  // A second unlock of the same target changes nothing.
  blaster.remove<ResearchLocked>();
  // By now the target carries no lock, so the unlock must cope with a lock that is already gone.
  set_workers(blaster, 50);
  year();
  EXPECT_FALSE(recharge.has<ResearchLocked>());
}

TEST_F(ResearchTest, MissingRecordsAndOverflowsAreTheGamesErrors) {
  // The partner has elders but no progress record, and the check reports the missing record by
  // entity instead of taking it as untouched.
  const ECS::Entity partner = w.new_entity().add(ResearchWorkers{});
  const ECS::Entity r = research("Одна").add(ResearchLocks{partner});
  EXPECT_EQ(test::error_of([&] { run<CheckResearchPossible>(); }),
            "ResearchProgress not present on entity " + partner.to_string());
  r.remove<ResearchLocks>();
  set_workers(r, 1 << 20);
  // The product is 2^20 * 2^12 = 2^32, which does not fit into 32 bits. The error comes before the
  // progress is written, so it stays at 0.
  w.set(GlobalResearchMultiplier{.speed = 1 << 12, .max_team = 10});
  EXPECT_EQ(test::error_of([&] { year(); }), "Arithmetic overflow");
  EXPECT_EQ(progress(r), 0);
}

// The same rules on the research of a new game.
class CatalogueResearchTest : public test::CatalogueTest {
 protected:
  CatalogueResearchTest() {
    // These are the three kinds that the removers added below take away again.
    for (int32_t kind : {Management::NextMonth::kKindIndex, ResearchPossible::kKindIndex,
                         ResearchJustComplete::kKindIndex}) {
      w.pool_for(kind).mark_remover();
    }
    year_tree.add<CheckResearchPossible>().add(ECS::RemoveAllOf::of<ResearchPossible>(w));
    // The systems keep the order of a year, with the removers of the completion marks and of the
    // year's event behind them. The tree is initialised once it is fully built.
    year_tree.add<UpdateResearch>().add<UpdateResearchMultiplier>().add<UnlockResearchByResearch>();
    year_tree.add(ECS::RemoveAllOf::of<ResearchJustComplete>(w));
    year_tree.add(ECS::RemoveAllOf::of<Management::NextMonth>(w));
    year_tree.init();
  }
  void work(ResearchKey key, int32_t workers) const { research(key).set(ResearchWorkers{workers}); }
  std::vector<std::string> year() {
    const std::size_t mark = Engine::Headless::log().size();
    // The event is not destroyed here, because the last node of the tree removes it.
    w.new_entity().add(Management::NextMonth{});
    year_tree.execute();
    const auto& all = Engine::Headless::log();
    return {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()};
  }
  bool possible(ResearchKey key) {
    CheckResearchPossible check(w);
    check.process(research(key));
    const bool marked = research(key).has<ResearchPossible>();
    // An entry that failed the check has no mark to remove, so the removal has to accept its
    // absence.
    research(key).remove_if_present<ResearchPossible>();
    return marked;
  }

  ECS::Systems year_tree{w};
};

TEST_F(CatalogueResearchTest, AtTheStartOnlyFireIsPossible) {
  std::vector<std::string> open;
  w.pool<ResearchArea>().each([&](ECS::Entity r) {
    CheckResearchPossible(w).process(r);
    if (r.has<ResearchPossible>()) open.push_back(r.get<ResearchArea>().name);
  });
  // Comparing the whole list also fails the test if a second entry of the catalogue is open at the
  // start.
  EXPECT_EQ(open, std::vector<std::string>{"Приручение огня"});
}

TEST_F(CatalogueResearchTest, TheSpiritsOfOneYearLeaveTheFasterSpeed) {
  complete(ResearchKey::fire);
  // The elders are put on spirits2 first, yet spirits1 is expected first in the log: the order of
  // the catalogue decides, not that of the assignment.
  work(ResearchKey::spirits2, 10);  // both started in earlier years
  work(ResearchKey::spirits1, 10);
  research(ResearchKey::spirits1).set(ResearchProgress{15});
  research(ResearchKey::spirits2).set(ResearchProgress{95});
  EXPECT_EQ(year(), (std::vector<std::string>{
                        "Старики открыли \"Поклонение духам\". Можно не просто плясать с бубном, "
                        "а просить духов о помощи. Ускоряет исследование х2, открывает новые "
                        "иследования",
                        "Старики открыли \"Общение с духами\". Можно входить в транс, чтобы "
                        "слышать ответы духов. Ускоряет исследование х2, открывает новые "
                        "иследования."}));
  EXPECT_EQ(w.get<GlobalResearchMultiplier>(),
            (GlobalResearchMultiplier{.speed = 4, .max_team = 30}));
}

TEST_F(CatalogueResearchTest, HealingAndCannibalismExcludeEachOther) {
  complete(ResearchKey::fire);
  EXPECT_TRUE(possible(ResearchKey::cannibalism));
  work(ResearchKey::healing, 1);
  EXPECT_FALSE(possible(ResearchKey::cannibalism));
  year();
  EXPECT_FALSE(possible(ResearchKey::cannibalism));
  EXPECT_TRUE(possible(ResearchKey::healing));
}

TEST_F(CatalogueResearchTest, ShieldUnlocksRecharge) {
  complete(ResearchKey::fire);
  complete(ResearchKey::spirits1);
  // The shield is locked in a new game too, so its lock is taken off by hand before it is worked
  // on.
  research(ResearchKey::shield).remove<ResearchLocked>();
  work(ResearchKey::shield, 50);
  year();
  EXPECT_FALSE(research(ResearchKey::recharge).has<ResearchLocked>());
  EXPECT_FALSE(possible(ResearchKey::recharge));  // spirits2 is not done
  complete(ResearchKey::spirits2);
  EXPECT_TRUE(possible(ResearchKey::recharge));
}

}  // namespace

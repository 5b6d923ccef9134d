/*
 * Tests how a Systems tree drives its children: init once, then for each execute a child's
 * preprocess, process per matching entity, and execute, before the next child starts. Spy children
 * write their steps to one journal, whose order the tests compare. The later tests cover
 * RemoveAllOf, the system that clears a kind at its place in the frame and thereby permits that
 * kind to be added at all.
 */
#include "ecs/system.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ecs/errors.hpp"
#include "ecs/world.hpp"
#include "tests/support/error_text.hpp"

namespace {

using ECS::Entity;
using ECS::Filter;
using ECS::System;
using ECS::Systems;
using ECS::World;
using test::error_of;

// Writes every step it runs into a shared journal, as "<tag>.<step>".
class Spy : public System {
 public:
  // A negative kind means no filter, and an empty name falls back to the base class's name. The
  // journal is held by reference, so it must outlive the spy.
  Spy(World& w, std::vector<std::string>& journal, std::string tag, std::string name = "",
      int32_t kind = -1)
      : System(w), journal_(journal), tag_(std::move(tag)), name_(std::move(name)), kind_(kind) {}

  std::string_view class_name() const override {
    // The view points into name_, so it is good only while this spy lives and name_ is unchanged.
    return name_.empty() ? System::class_name() : std::string_view(name_);
  }
  void init() override { note("init"); }
  std::optional<Filter> filter(World& w) override {
    // Without a filter the tree has no entities to hand over, so such a spy logs "pre" and "exec"
    // but no "process".
    if (kind_ < 0) return std::nullopt;
    return Filter::of(w, kind_);
  }
  void preprocess() override { note("pre"); }
  void process(Entity e) override { note("process " + std::to_string(e.id)); }
  void execute() override {
    // Noted before the hook runs, so a hook that throws still leaves "exec" in the journal.
    note("exec");
    if (on_execute) on_execute();
  }

  // Optional; calling an empty std::function would throw, hence the test in execute().
  std::function<void()> on_execute;

 private:
  void note(const std::string& step) { journal_.push_back(tag_ + "." + step); }
  std::vector<std::string>& journal_;
  std::string tag_;
  std::string name_;
  int32_t kind_;
};

// Fails in init, which a started tree calls during add; that makes the add itself fail partway.
class Throwing : public System {
 public:
  using System::System;
  void init() override { throw ECS::Error("init failed"); }
  std::optional<Filter> filter(World& w) override { return Filter::of<RenderSprite>(w); }
};

// World and journal are fixture members, so they outlive the trees and spies that each test body
// creates. Note that spy() takes the kind before the name, the reverse of Spy's constructor.
struct SystemTest : ::testing::Test {
  World w;
  std::vector<std::string> journal;
  std::unique_ptr<Spy> spy(std::string tag, int32_t kind = -1, std::string name = "") {
    return std::make_unique<Spy>(w, journal, std::move(tag), std::move(name), kind);
  }
};

TEST_F(SystemTest, TreeRunsEachChildsStepsBeforeTheNextChildDepthFirst) {
  Systems root(w);
  auto inner = std::make_unique<Systems>(w);
  inner->add(spy("b", RenderSprite::kKindIndex));
  root.add(spy("a")).add(std::move(inner)).add(spy("c"));
  // Entity 0 matches b's filter and entity 1 does not, so b processes only entity 0.
  w.new_entity().add(RenderSprite{});
  w.new_entity().add(RenderTile{});

  root.init();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.init", "b.init", "c.init"}));
  journal.clear();
  root.execute();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.pre", "a.exec", "b.pre", "b.process 0", "b.exec",
                                               "c.pre", "c.exec"}));
}

TEST_F(SystemTest, InactiveChildIsSkipped) {
  Systems root(w);
  root.add(spy("a")).add(spy("b"));
  root.children()[0]->active = false;
  root.init();
  journal.clear();
  root.execute();
  EXPECT_EQ(journal, (std::vector<std::string>{"b.pre", "b.exec"}));
}

TEST_F(SystemTest, LifecycleFailureTexts) {
  Systems root(w);
  // The text lists the children's class names, which for an empty tree leaves "[]".
  EXPECT_EQ(error_of([&] { root.execute(); }), "[] wasn't initialized");
  root.add(spy("e", -1, "EngineSystem")).add(spy("q", -1, "ShouldQuitSystem"));
  root.add(spy("x"));
  EXPECT_EQ(error_of([&] { root.execute(); }),
            "[EngineSystem, ShouldQuitSystem, ECS::System] wasn't initialized");
  EXPECT_EQ(error_of([&] { root.teardown(); }), "ECS::Systems not initialized");
  root.init();
  EXPECT_EQ(error_of([&] { root.init(); }), "ECS::Systems already initialized");

  auto started = std::make_unique<Systems>(w);
  started->init();
  // A tree that is already running cannot be hung into another one; the refused child must not
  // stay behind in the lists checked next.
  EXPECT_EQ(error_of([&] { root.add(std::move(started)); }), "ECS::Systems already initialized");
  EXPECT_EQ(root.children().size(), 3u);
  // None of the three spies has a filter, yet the count is 3: it keeps one slot per child, in step
  // with children().
  EXPECT_EQ(root.filter_count(), 3u);
}

TEST_F(SystemTest, TeardownStopsChildTreesAndInitStartsAgain) {
  Systems root(w);
  auto inner = std::make_unique<Systems>(w);
  // Ownership moves to root below; the raw pointer stays good because root keeps the child through
  // teardown.
  Systems* inner_ptr = inner.get();
  inner->add(spy("b"));
  root.add(std::move(inner));
  root.init();
  root.teardown();
  EXPECT_FALSE(root.started());
  EXPECT_FALSE(inner_ptr->started());
  EXPECT_EQ(error_of([&] { root.execute(); }), "[ECS::Systems] wasn't initialized");
  journal.clear();
  root.init();
  EXPECT_EQ(journal, (std::vector<std::string>{"b.init"}));
  root.execute();
}

TEST_F(SystemTest, AddToAStartedTreeSetsTheChildUpAtOnce) {
  Systems root(w);
  root.init();
  // Created before the system is added, to show that a late filter also finds entities that
  // already exist.
  w.new_entity().add(RenderSprite{});
  root.add(spy("late", RenderSprite::kKindIndex));
  EXPECT_EQ(journal, (std::vector<std::string>{"late.init"}));
  ASSERT_NE(root.filter_of(0), nullptr);
  EXPECT_EQ(root.filter_of(0)->all_of(), (std::vector<int32_t>{RenderSprite::kKindIndex}));
  journal.clear();
  root.execute();
  EXPECT_EQ(journal, (std::vector<std::string>{"late.pre", "late.process 0", "late.exec"}));
}

TEST_F(SystemTest, FailedAddLeavesTheTreeAsItWas) {
  Systems root(w);
  root.add(spy("a"));
  root.init();
  EXPECT_EQ(error_of([&] { root.add(std::make_unique<Throwing>(w)); }), "init failed");
  EXPECT_EQ(root.children().size(), 1u);
  EXPECT_EQ(root.filter_count(), 1u);
  root.execute();  // still runs
}

TEST_F(SystemTest, FailureInAStepEndsTheRun) {
  Systems root(w);
  auto boom = spy("a");
  // The hook is set before the move into the tree, after which boom is null.
  boom->on_execute = [] { throw ECS::Error("boom"); };
  root.add(std::move(boom)).add(spy("b"));
  root.init();
  journal.clear();
  EXPECT_EQ(error_of([&] { root.execute(); }), "boom");
  // The exception leaves execute at once: b logs nothing, not even "b.pre".
  EXPECT_EQ(journal, (std::vector<std::string>{"a.pre", "a.exec"}));
}

TEST_F(SystemTest, RemoverMarksItsKindAndBoundsTheEventsLifetime) {
  const Entity bare = w.new_entity();  // id 0
  EXPECT_EQ(error_of([&] { bare.add(NewGame{}); }), "NewGame is created but never deleted");
  Systems root(w);
  bool add_before = false;
  bool add_after = false;
  auto before = spy("before", NewGame::kKindIndex);
  auto after = spy("after");
  // The flags are captured by reference, so the test can switch the adding on and off between
  // frames.
  before->on_execute = [&] {
    if (add_before) w.new_entity().add(NewGame{});
  };
  after->on_execute = [&] {
    if (add_after) w.new_entity().add(NewGame{});
  };
  // Building the remover marks NewGame's pool, which lifts the refusal checked above.
  root.add(std::move(before)).add(ECS::RemoveAllOf::of<NewGame>(w)).add(std::move(after));
  root.init();
  EXPECT_EQ(root.children()[1]->class_name(), "ECS::RemoveAllOf");

  // Added in front of the remover: gone within the frame, its entity with it.
  add_before = true;
  root.execute();
  EXPECT_EQ(w.pool<NewGame>().count(), 0);
  EXPECT_EQ(w.live_count(), 1);  // `bare` alone

  // Added behind it: seen in the next frame up to the remover's place.
  add_before = false;
  add_after = true;
  root.execute();
  EXPECT_EQ(w.pool<NewGame>().count(), 1);
  add_after = false;
  journal.clear();
  root.execute();
  // Id 1 was freed in the first frame and reused by `after` in the second. In this third frame
  // `before` processes it, then the remover clears it.
  EXPECT_EQ(journal, (std::vector<std::string>{"before.pre", "before.process 1", "before.exec",
                                               "after.pre", "after.exec"}));
  EXPECT_EQ(w.pool<NewGame>().count(), 0);
}

TEST_F(SystemTest, RemoverVisitsEveryEntityAsItsEntitiesDie) {
  Systems root(w);
  root.add(ECS::RemoveAllOf::of<Combat::EndTurn>(w));
  root.init();
  std::vector<Entity> events;
  for (int i = 0; i < 5; ++i) events.push_back(w.new_entity().add(Combat::EndTurn{}));
  // The other four hold only EndTurn and die as it is removed, during the walk over that same
  // pool; this one survives through its sprite.
  events[1].add(RenderSprite{});
  root.execute();
  EXPECT_EQ(w.pool<Combat::EndTurn>().count(), 0);
  EXPECT_EQ(w.live_count(), 1);
  EXPECT_TRUE(events[1].has<RenderSprite>());
}

TEST_F(SystemTest, RemoverOfASingletonKindClearsNothing) {
  ECS::RemoveAllOf remover(w, Combat::InCombat::kKindIndex);
  EXPECT_TRUE(w.pool<Combat::InCombat>().has_remover());
  // The pool is marked all the same, but with no filter there are no entities to process, so the
  // singleton stays.
  EXPECT_FALSE(remover.filter(w).has_value());
}

}  // namespace

/*
 * Pins down the order and filters of the systems a frame runs, and how the battle gate picks
 * between the battle and the camp. The real trees are built, initialised and flattened to text
 * lines, which must equal the golden lists, so a system that is added, dropped, moved or given
 * another filter shows up as a changed line. The gate is then tried on a small tree of spies that
 * write their names to a shared journal, with Combat::InCombat in the world as the switch. The
 * last tests run engine frames on the headless backend.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/basic_systems.hpp"
#include "app/camp_tree.hpp"
#include "app/combat_tree.hpp"
#include "app/game_systems.hpp"
#include "app/key_react_system.hpp"
#include "combat/battle_gate.hpp"
#include "ecs/world.hpp"
#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/keys.hpp"
#include "shell/gui_state.hpp"
#include "tests/support/error_text.hpp"
#include "tests/support/shell_fixture.hpp"

namespace {

using ECS::Systems;
using ECS::World;
using test::error_of;

// Keeps the order in which the filter holds its kinds, so that order is part of the golden lines
// too.
std::string kinds_text(const std::vector<int32_t>& kinds) {
  std::string text;
  for (int32_t k : kinds) text += (text.empty() ? "" : ", ") + std::string(ECS::kind_info(k).name);
  return text;
}

// The clauses come in a fixed order and an empty one is left out. All of {RenderPosition} with any
// of {RenderSprite, RenderTile} gives "all of RenderPosition; any of RenderSprite, RenderTile".
std::string filter_text(const ECS::Filter& f) {
  std::vector<std::string> parts;
  if (!f.all_of().empty()) parts.push_back("all of " + kinds_text(f.all_of()));
  for (const auto& g : f.any_of_groups()) parts.push_back("any of " + kinds_text(g));
  if (!f.excluded().empty()) parts.push_back("none of " + kinds_text(f.excluded()));
  std::string text;
  for (const auto& p : parts) text += (text.empty() ? "" : "; ") + p;
  return text;
}

// One line per system, depth first: its class name, a remover's kind, its filter.
void list_tree(const Systems& tree, const std::string& indent, std::vector<std::string>& out) {
  // The filter belongs to the parent's slot and not to the child, so the same index has to address
  // both children() and filter_of().
  for (std::size_t i = 0; i < tree.children().size(); ++i) {
    const ECS::System& child = *tree.children()[i];
    std::string line = indent + std::string(child.class_name());
    // Tested before the filter: every remover has the same class name, and only the kind tells one
    // from another in the list.
    if (const auto* remover = dynamic_cast<const ECS::RemoveAllOf*>(&child)) {
      line += " " + std::string(ECS::kind_info(remover->kind()).name);
    } else if (const ECS::Filter* f = tree.filter_of(i)) {
      line += " | " + filter_text(*f);
    }
    // Pushed before the descent, so a tree's own line stands above those of its children, which
    // are indented two spaces more.
    out.push_back(line);
    if (const auto* sub = dynamic_cast<const Systems*>(&child)) list_tree(*sub, indent + "  ", out);
  }
}

// One entry per system in running order, with the indentation as part of the text. Neighbouring
// literals without a comma between them join into one entry, as in the line of
// Combat::GenerateMoveStats, so a comma forgotten between two systems would merge them.
const std::vector<std::string> kGameSystemsLines = {
    "GameSystems",
    "  Combat::AllSystems",
    "    Combat::GenerateMoveStats | all of Combat::Unit; none of Combat::MoveStats, "
    "Combat::Flying",
    "    Combat::CacheUnits | all of Combat::Unit",
    "    Combat::CacheLoot | all of Combat::Loot",
    "    Combat::CacheAttacks | all of Combat::Attacker; none of Combat::Stunned",
    "    Combat::ProcessDeferredEndTurn | all of Combat::DeferredEndTurn",
    "    ECS::RemoveAllOf Combat::DeferredEndTurn",
    "    Combat::GenerateAttackStats | all of Combat::Equip",
    "    Combat::RenderMap",
    "    Combat::RenderLoot | all of Combat::Loot",
    "    Combat::RenderUnits | all of Combat::Unit",
    "    Combat::RenderCanAttack | all of Combat::Enemy",
    "    Combat::RenderAttacks",
    "    Combat::ProcessAI | any of Combat::Wolf, Combat::AutoMove",
    "    Combat::ProcessKeys",
    "    Combat::ProcessClicks | all of Combat::CellClick",
    "    Combat::RenderHUD",
    "    Combat::MoveAttackers | all of Combat::EndTurn",
    "    Combat::ProcessShields | all of Combat::EndTurn",
    "    Combat::NextTurnActivate | all of Combat::EndTurn",
    "    Combat::CheckCombatEnd",
    "    ECS::RemoveAllOf Combat::CellClick",
    "    ECS::RemoveAllOf Combat::EndTurn",
    "  Management::AllSystems",
    "    InitResearch | all of NewGame",
    "    InitRecipes | all of NewGame",
    "    Combat::InitScenarios | all of NewGame",
    "    Management::ProcessDebugMode | all of NewGame",
    "    ECS::RemoveAllOf NewGame",
    "    Management::CountFood | all of FoodValue",
    "    CheckResearchPossible | all of ResearchArea; none of ResearchComplete",
    "    Management::RenderMenu",
    "    Management::RenderLeader",
    "    Management::RenderShaman",
    "    Management::RenderFire",
    "    Management::RenderInventory",
    "    ECS::RemoveAllOf Management::JustShown",
    "    ECS::RemoveAllOf ResearchPossible",
    "    Management::ScrollMonth | all of Management::NextMonth",
    "    UpdateResearch | all of Management::NextMonth",
    "    UpdateResearchMultiplier | all of ResearchJustComplete, ResearchMultiplier",
    "    UnlockResearchByResearch | all of ResearchJustComplete, ResearchUnlocks",
    "    ECS::RemoveAllOf ResearchJustComplete",
    "    ECS::RemoveAllOf Management::NextMonth",
    "    Combat::StartMap | all of Combat::InitiateScenario",
    "    ECS::RemoveAllOf Combat::InitiateScenario",
    "    UnlockResearchByItem | all of UnlocksResearch",
    "    Management::CalculateTotalWorkpower | all of Management::RecalculateTotalWorkpower",
    "    ECS::RemoveAllOf Management::RecalculateTotalWorkpower",
    "  ShowLog",
    "  Management::RenderWin",
};

// Kept apart from the game's list because the two roots place different systems around it.
const std::vector<std::string> kBasicSystemsLines = {
    "BasicSystems",
    "  EngineSystem",
    "  ShouldQuitSystem",
    "  CameraSystem",
    "  RenderSystem | all of RenderPosition; any of RenderSprite, RenderTile",
};

std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct TreeTest : ::testing::Test {
  void SetUp() override { test::start_headless_shell(); }
  World w;
};

// Before init() the root refuses to run, and the error names its direct children only, not the
// systems nested in them.
TEST_F(TreeTest, RootTreeGoldenList) {
  auto root = make_root_systems(w);
  EXPECT_EQ(error_of([&] { root->execute(); }),
            "[Management::StartNewGame, BasicSystems, GameSystems] wasn't initialized");
  root->init();
  std::vector<std::string> lines;
  list_tree(*root, "", lines);
  EXPECT_EQ(lines, concat({{"Management::StartNewGame | all of NewGame"},
                           kBasicSystemsLines,
                           kGameSystemsLines}));
}

// Here Management::StartNewGame comes after the basic systems and the key reactions, while in the
// usual root it comes first.
TEST_F(TreeTest, TreeAfterAFailedLoadHoldsTheKeyReactions) {
  auto root = make_root_systems_after_failed_load(w);
  root->init();
  std::vector<std::string> lines;
  list_tree(*root, "", lines);
  EXPECT_EQ(lines, concat({kBasicSystemsLines,
                           {"KeyReactSystem", "Management::StartNewGame | all of NewGame"},
                           kGameSystemsLines}));
  // Index 1 is the place right after BasicSystems. The cast is to a reference, so another type
  // there throws and fails the test instead of yielding a null pointer.
  const auto& keys = dynamic_cast<const KeyReactSystem&>(*root->children()[1]);
  EXPECT_EQ(keys.entity().id, 0);  // the fresh world's first entity
  EXPECT_EQ(w.counter(0), 1);
  EXPECT_TRUE(keys.press().empty());
  EXPECT_TRUE(keys.hold().empty());
}

// Building the tree is enough to register the removers, as init() is not called here. The
// comparison works both ways: an event kind without a remover fails, and so does a remover for a
// kind that is not an event.
TEST_F(TreeTest, EveryEventKindHasItsRemoverOnceTheTreesExist) {
  for (int32_t k = 0; k < ECS::kKindCount; ++k) {
    EXPECT_FALSE(w.pool_for(k).has_remover()) << k;
  }
  auto root = make_root_systems(w);
  for (int32_t k = 0; k < ECS::kKindCount; ++k) {
    EXPECT_EQ(w.pool_for(k).has_remover(), ECS::kind_info(k).event) << k;
  }
}

// ----- the battle gate --------------------------------------------------------------------

class Spy : public ECS::System {
 public:
  // The journal is held by reference and must outlive the spy.
  Spy(World& w, std::vector<std::string>& journal, std::string name,
      std::function<void()> act = nullptr)
      : System(w), journal_(journal), name_(std::move(name)), act_(std::move(act)) {}
  void execute() override {
    // Written before the action, so a spy that changes the world still stands in the journal at
    // its own place.
    journal_.push_back(name_);
    if (act_) act_();
  }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
  std::function<void()> act_;
};

using Gate = Combat::GatedSystems::RunsWhen;

// The battle tree, then the camp tree, then what runs in every frame, as in GameSystems.
struct GateTest : ::testing::Test {
  // The world and the journal are declared before the root, whose systems refer to both, so they
  // are built earlier and destroyed later.
  World w;
  std::vector<std::string> journal;
  bool end_battle = false;
  bool start_battle = false;
  Systems root{w};

  // The actions capture the fixture and read the flags when they run, so a test can set a flag
  // after the tree is built.
  GateTest() {
    auto battle = std::make_unique<Combat::GatedSystems>(w, Gate::InBattle);
    battle->add<Spy>(journal, "battle");
    battle->add<Spy>(journal, "battle ends", [this] {
      if (end_battle) w.remove<Combat::InCombat>();
    });
    auto camp = std::make_unique<Combat::GatedSystems>(w, Gate::OutOfBattle);
    camp->add<Spy>(journal, "camp starts", [this] {
      if (start_battle) w.set(Combat::InCombat{});
    });
    camp->add<Spy>(journal, "camp");
    root.add(std::move(battle)).add(std::move(camp)).add<Spy>(journal, "always");
    root.init();
  }
  // Clearing first makes the result the journal of this one frame.
  std::vector<std::string> frame() {
    journal.clear();
    root.execute();
    return journal;
  }
};

TEST_F(GateTest, ExactlyOneGameTreeRunsBesidesWhatAlwaysRuns) {
  EXPECT_EQ(frame(), (std::vector<std::string>{"camp starts", "camp", "always"}));
  w.set(Combat::InCombat{});
  EXPECT_EQ(frame(), (std::vector<std::string>{"battle", "battle ends", "always"}));
}

// The camp's gate is tested when the root reaches it, not at the start of the frame. The battle's
// second spy has removed InCombat by then, so the camp runs as well.
TEST_F(GateTest, FrameInWhichABattleEndsRunsBothTrees) {
  w.set(Combat::InCombat{});
  end_battle = true;
  EXPECT_EQ(frame(),
            (std::vector<std::string>{"battle", "battle ends", "camp starts", "camp", "always"}));
  EXPECT_EQ(frame(), (std::vector<std::string>{"camp starts", "camp", "always"}));
}

// A gate is tested once, on entering its tree: "camp" still runs after the spy before it set
// InCombat. The battle tree had already been passed, so it first runs in the next frame.
TEST_F(GateTest, FrameInWhichABattleStartsRunsTheCampToItsEnd) {
  start_battle = true;
  EXPECT_EQ(frame(), (std::vector<std::string>{"camp starts", "camp", "always"}));
  start_battle = false;
  EXPECT_EQ(frame(), (std::vector<std::string>{"battle", "battle ends", "always"}));
}

// A shut gate comes before the started check; an open one does not hide it.
TEST_F(TreeTest, GateIsTestedBeforeTheStartedCheck) {
  // Neither tree is initialised, so execute() returns quietly behind a shut gate and throws behind
  // an open one. Without InCombat that is the camp, with it the battle.
  Combat::AllSystems battle(w);
  Management::AllSystems camp(w);
  EXPECT_NO_THROW(battle.execute());
  EXPECT_EQ(error_of([&] { camp.execute(); }).substr(0, 30), "[InitResearch, InitRecipes, Co");
  w.set(Combat::InCombat{});
  EXPECT_NO_THROW(camp.execute());
  // The message holds class names alone, so the three removers look alike in it, unlike in the
  // golden list.
  EXPECT_EQ(error_of([&] { battle.execute(); }),
            "[Combat::GenerateMoveStats, Combat::CacheUnits, Combat::CacheLoot, "
            "Combat::CacheAttacks, Combat::ProcessDeferredEndTurn, ECS::RemoveAllOf, "
            "Combat::GenerateAttackStats, Combat::RenderMap, Combat::RenderLoot, "
            "Combat::RenderUnits, Combat::RenderCanAttack, Combat::RenderAttacks, "
            "Combat::ProcessAI, Combat::ProcessKeys, Combat::ProcessClicks, Combat::RenderHUD, "
            "Combat::MoveAttackers, Combat::ProcessShields, Combat::NextTurnActivate, "
            "Combat::CheckCombatEnd, ECS::RemoveAllOf, ECS::RemoveAllOf] wasn't initialized");
}

// ----- the engine frame and the quit request ----------------------------------------------

TEST_F(TreeTest, EngineFrameProcessesTheEngineAndResetsThePanelState) {
  EngineSystem engine(w);
  // Nonzero values everywhere, so that the zeros checked below can only come from the frame.
  gui_state() = GuiState{7, 3, {1, 2, 3, 4, 5, 6}};
  const int64_t before = Engine::Headless::frames();
  engine.execute();
  EXPECT_EQ(Engine::Headless::frames(), before + 1);
  EXPECT_EQ(gui_state().last_panel_id, 0);
  EXPECT_EQ(gui_state().parent_panel_id, 0);
  EXPECT_EQ(gui_state().rect, GuiRect{});
}

// The spy placed after ShouldQuitSystem shows that a quit request does not cut the frame short.
TEST_F(TreeTest, EachCloseRequestFrameAddsOneQuitEventAndTheFrameRunsOn) {
  Engine::close_in_frame(2);
  std::vector<std::string> journal;
  Systems root(w);
  root.add<EngineSystem>().add<ShouldQuitSystem>().add<Spy>(journal, "after");
  root.init();
  for (int frame = 1; frame <= 4; ++frame) {
    // Each frame is compared with the count just before it, so events left from earlier frames do
    // not matter.
    const int32_t before = w.pool<QuitEvent>().count();
    journal.clear();
    root.execute();
    const int32_t added = KeyState(Engine::kKeyClose) != Engine::kUp ? 1 : 0;
    EXPECT_EQ(w.pool<QuitEvent>().count(), before + added) << "frame " << frame;
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    // Ties the key state to the requested frame: nothing in frame 1, one event in frame 2. Later
    // frames are only held to agree with the key state.
    if (frame <= 2) {
      EXPECT_EQ(added, frame == 2 ? 1 : 0);
    }
  }
}

}  // namespace

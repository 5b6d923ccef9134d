#include "combat/turn_systems.hpp"

#include <array>
#include <limits>
#include <string>

#include "camp/homecoming.hpp"
#include "combat/action_rules.hpp"
#include "combat/item_use.hpp"
#include "combat/resolve_attack.hpp"
#include "combat/stats_systems.hpp"
#include "ecs/checked.hpp"
#include "ecs/components/scenarios.hpp"
#include "ecs/world.hpp"
#include "engine/codes.hpp"
#include "engine/engine.hpp"
#include "engine/keys.hpp"
#include "shell/event_log.hpp"
#include "shell/random.hpp"

namespace Combat {

namespace {

struct ArrowStep {
  int32_t key;
  ECS::v2i step;
};
// In this order: several arrows pressed in one frame act in it.
constexpr std::array<ArrowStep, 4> kArrowSteps = {{
    {Engine::kKeyUp, {0, -1}},
    {Engine::kKeyDown, {0, 1}},
    {Engine::kKeyLeft, {-1, 0}},
    {Engine::kKeyRight, {1, 0}},
}};

bool pressed(int32_t key) { return KeyState(key) == Engine::kPressed; }

int32_t turn_actions(ECS::Entity warrior) { return warrior.has<DoubleSpeed>() ? 2 : 1; }

bool anyone_ready(const ECS::World& world) {
  for (const Warrior& w : world.pool<Warrior>().dense_values()) {
    if (w.actions_left > 0) return true;
  }
  return false;
}

// When no fighter has an action left the turn ends in the next frame. Two fighters that
// finish in one frame must not end it twice (the enemies would act twice), so an end that
// is pending already is not asked for again.
void end_turn_when_all_spent(ECS::World& world) {
  if (!anyone_ready(world) && world.pool<DeferredEndTurn>().is_empty()) {
    world.new_entity().add(DeferredEndTurn{});
  }
}

void spend_action(ECS::Entity warrior) {
  Warrior* w = warrior.get_ptr<Warrior>();
  w->actions_left = ECS::sub32(w->actions_left, 1);
}

// Whoever selects a fighter, a click or a new turn, selects it alone: the map outlines every
// holder of the tag, while a click acts for the first of them only.
void select_only(ECS::Entity fighter) {
  for (ECS::Entity holder : fighter.world->pool<SelectedWarrior>().entities()) {
    if (holder != fighter) holder.remove<SelectedWarrior>();
  }
  if (!fighter.has<SelectedWarrior>()) fighter.add(SelectedWarrior{});
}

// A click on a fighter of the tribe: the selected one is let go, another one with actions
// left becomes the only selected one, one without actions is left alone.
void click_fighter(ECS::Entity fighter) {
  if (fighter.has<SelectedWarrior>()) {
    fighter.remove<SelectedWarrior>();
    return;
  }
  if (fighter.get<Warrior>().actions_left <= 0) return;
  select_only(fighter);
}

// A move that needs the jump uses up a unit of the first jump item carried, unless the
// charge economy keeps its charge; the fighter's movement follows the changed equipment at
// once, so a second click in the same frame sees it. One that carries no jump item (its
// statistics let it jump all the same) moves without using anything.
void use_jump(ECS::Entity by) {
  const Equip* equip = by.try_get<Equip>();
  if (!equip) return;
  std::vector<ECS::ItemStack>& items = *equip->items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const AllowJump* jump = items[i].item.try_get<AllowJump>();
    if (!jump) continue;
    const ECS::World& world = *by.world;
    if (items[i].item.has<AmmoCharge>() && charge_economy_known(world) &&
        chance_per_mille(kChargeKeptPerMille)) {
      Log::add(world.get<Log>(), kChargeKeptText);
      return;
    }
    use_one_unit(items, i, jump->spent_item);
    by.set(move_stats_for(by));
    return;
  }
}

// The grid of loot is rebuilt once a frame, so within a frame it may name a piece that was
// picked up already (and whose id went to another entity): only a live piece lying on the
// cell is taken.
void pick_up_loot(ECS::Entity by, ECS::MaybeEntity lying, int32_t x, int32_t y) {
  if (!lying) return;
  const Loot* loot = lying->try_get<Loot>();
  if (!loot || loot->x != x || loot->y != y) return;
  Log::add(by.world->get<Log>(), by.get<Unit>().name + " подбирает добычу");
  Warrior* w = by.get_ptr<Warrior>();
  w->loot_carried = ECS::add32(w->loot_carried, 1);
  lying->destroy();
}

// The fighter leaves the battle through an exit: it is counted as home, with the loot it
// carries, and its items go back to the camp. While the aliens raid the camp the items are
// kept apart in the raid's savings, which the end of the raid settles; counting them in the
// store as well would give them back twice.
void flee(ECS::Entity by) {
  const ECS::World& world = *by.world;
  Log::add(world.get<Log>(), by.get<Unit>().name + " убегает с поля боя");
  const CombatResults& results = world.get<CombatResults>();
  ECS::CountMap& home = results.scenario == kRaidBattle ? *world.get<RaidSavings>().items
                                                        : *world.get<LootStored>().stored;
  Management::Homecoming back;
  Management::come_home(by, home, back);
  results.tally->add(TallySlot::hunters_home, back.hunters);
  results.tally->add(TallySlot::children_home, back.children);
  results.tally->add(TallySlot::elders_home, back.elders);
  results.tally->add(TallySlot::loot_home, back.loot);
  Management::return_equipment(by, home);
}

// Moves `by` onto the cell, picking up the loot there and fleeing from an exit; whether it
// fled. A unit's old cell stays in the grid of units until the grid is rebuilt next frame.
bool move_to(ECS::Entity by, const MapData& map, int32_t x, int32_t y) {
  Unit* unit = by.get_ptr<Unit>();
  unit->x = x;
  unit->y = y;
  pick_up_loot(by, map.loot->at(x, y), x, y);
  if (map.exits->at(x, y)) {
    flee(by);
    return true;
  }
  map.units->at(x, y) = by;
  return false;
}

}  // namespace

void act_on_cell(ECS::World& world, ECS::v2i cell, ECS::Entity by) {
  world.new_entity().add(CellClick{.x = cell.x, .y = cell.y, .selected = by});
}

void select_first_ready(ECS::World& world) {
  auto& pool = world.pool<Warrior>();
  const auto ids = pool.dense_entities();
  const auto values = pool.dense_values();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (values[i].actions_left <= 0) continue;
    select_only(ECS::Entity{ids[i], &world});
    return;
  }
}

// An automatic fighter is never selected, so the selection is let go only when held.
void end_action(ECS::Entity by, bool fled) {
  ECS::World& world = *by.world;
  spend_action(by);
  end_turn_when_all_spent(world);
  by.remove_if_present<SelectedWarrior>();
  if (fled) by.destroy();
  select_first_ready(world);
}

std::optional<ECS::Filter> ProcessDeferredEndTurn::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::DeferredEndTurn>(world);
}

void ProcessDeferredEndTurn::process(ECS::Entity e) { e.add(EndTurn{}); }

// The arrows and F act for the fighter selected when the frame's keys are read, also when
// Space let it go in the same frame.
void ProcessKeys::execute() {
  ECS::World& w = world();
  const std::optional<ECS::Entity> selected = w.pool<SelectedWarrior>().first_entity();
  if (pressed(Engine::kKeySpace)) {
    if (selected) {
      spend_action(*selected);
      selected->remove<SelectedWarrior>();
      end_turn_when_all_spent(w);
    }
    select_first_ready(w);
  }
  if (!selected) return;

  const Unit at = selected->get<Unit>();
  for (const ArrowStep& arrow : kArrowSteps) {
    if (!pressed(arrow.key)) continue;
    const ECS::v2i target{at.x + arrow.step.x, at.y + arrow.step.y};
    const MapData& map = w.get<MapData>();
    if (target.x >= 0 && target.x < map.width && target.y >= 0 && target.y < map.height) {
      act_on_cell(w, target, *selected);
    }
  }

  if (pressed(Engine::kKeyF)) {
    std::optional<ECS::Entity> nearest;
    int32_t nearest_distance = std::numeric_limits<int32_t>::max();
    for (ECS::Entity enemy : w.pool<Enemy>().entities()) {
      if (!can_attack(*selected, enemy)) continue;
      const int32_t d = chebyshev_distance(*selected, enemy);
      if (!nearest || d < nearest_distance) {
        nearest = enemy;
        nearest_distance = d;
      }
    }
    if (nearest) {
      const Unit& target = nearest->get<Unit>();
      act_on_cell(w, {target.x, target.y}, *selected);
    }
  }
}

std::optional<ECS::Filter> ProcessClicks::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::CellClick>(world);
}

void ProcessClicks::process(ECS::Entity e) {
  const CellClick click = e.get<CellClick>();
  const MapData& map = world().get<MapData>();
  const ECS::MaybeEntity standing = map.units->at(click.x, click.y);
  if (standing && standing->has<Warrior>()) {
    click_fighter(*standing);
    return;
  }
  // A fighter that fled earlier in the frame acts no more.
  ECS::MaybeEntity by = click.selected;
  if (by && !by->has<Warrior>()) by.reset();
  if (!by) return;

  bool attacked = false;
  if (standing) {
    if (!standing->has<Enemy>() || !can_attack(*by, *standing)) return;
    resolve_attack(*by, *standing);
    attacked = true;
  }
  // After an attack the target's cell still holds it in the grid of units, killed or not,
  // so the fighter stays where it is.
  if (!can_move_to(map, *by, click.x, click.y, true)) {
    if (attacked) end_action(*by, false);
    return;
  }
  if (!can_move_to(map, *by, click.x, click.y, false)) use_jump(*by);
  end_action(*by, move_to(*by, map, click.x, click.y));
}

std::optional<ECS::Filter> NextTurnActivate::filter(ECS::World& world) {
  return ECS::Filter::of<Combat::EndTurn>(world);
}

void NextTurnActivate::process(ECS::Entity) {
  ECS::World& w = world();
  w.pool<Warrior>().each(
      [&](ECS::Entity e) { e.get_ptr<Warrior>()->actions_left = turn_actions(e); });
  select_first_ready(w);
}

}  // namespace Combat

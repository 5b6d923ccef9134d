#pragma once
// Battle units: the people, wolves and enemies on the map, the loot, and what the units can
// do. No field has a meaningful default: every add gives all of them.

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/entity.hpp"
#include "ecs/kind.hpp"
#include "ecs/shared.hpp"
#include "ecs/text.hpp"
#include "ecs/values.hpp"

namespace Combat {

// What is drawn and where: the tile of the units' tile set, the names for the battle log
// (subject and object), the cell (x, y).
struct Unit {
  ECS_NORMAL(15, "Combat::Unit");
  int32_t picture = 0;
  ECS::Text name{};
  ECS::Text name_accusative{};
  int32_t x = 0;
  int32_t y = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("picture", s.picture);
    v("name", s.name);
    v("name_accusative", s.name_accusative);
    v("x", s.x);
    v("y", s.y);
  }
  bool operator==(const Unit&) const = default;
};

// A piece of loot lying on cell (x, y).
struct Loot {
  ECS_NORMAL(16, "Combat::Loot");
  int32_t x = 0;
  int32_t y = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("x", s.x);
    v("y", s.y);
  }
  bool operator==(const Loot&) const = default;
};

struct Warrior {
  ECS_NORMAL(17, "Combat::Warrior");
  int32_t actions_left = 0;
  int32_t loot_carried = 0;  // loot pieces picked up
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("actions_left", s.actions_left);
    v("loot_carried", s.loot_carried);
  }
  bool operator==(const Warrior&) const = default;
};

// A wolf, made from an item that it gives back to the camp.
struct Wolf {
  ECS_NORMAL(18, "Combat::Wolf");
  ECS::Entity item{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("item", s.item);
  }
  bool operator==(const Wolf&) const = default;
};

struct IsWoman {
  ECS_NORMAL(19, "Combat::IsWoman");
  ECS_NO_FIELDS;
  bool operator==(const IsWoman&) const = default;
};

// A camp member who is no hunter, in the defence of the camp: group 0 a child, 2 an elder.
struct Civilian {
  ECS_NORMAL(20, "Combat::Civilian");
  int32_t group = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("group", s.group);
  }
  bool operator==(const Civilian&) const = default;
};

// What a person carries: (item, count) entries in order; an item may appear more than once.
struct Equip {
  ECS_NORMAL(21, "Combat::Equip");
  ECS::Shared<std::vector<ECS::ItemStack>> items{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("items", s.items);
  }
  bool operator==(const Equip&) const = default;
};

// The shield item in the warrior's equipment that protects it.
struct Shielded {
  ECS_NORMAL(23, "Combat::Shielded");
  ECS::Entity shield_item{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("shield_item", s.shield_item);
  }
  bool operator==(const Shielded&) const = default;
};

struct ShieldGoingToBreak {
  ECS_NORMAL(24, "Combat::ShieldGoingToBreak");
  ECS_NO_FIELDS;
  bool operator==(const ShieldGoingToBreak&) const = default;
};

struct MoveStats {
  ECS_NORMAL(25, "Combat::MoveStats");
  int32_t range = 0;      // cells of one move in a straight line
  bool can_jump = false;  // any free cell may be reached
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("range", s.range);
    v("can_jump", s.can_jump);
  }
  bool operator==(const MoveStats&) const = default;
};

struct AttackStats {
  ECS_NORMAL(26, "Combat::AttackStats");
  static constexpr int32_t kNoWeapon = -1;  // weapon_icon without a launcher: nothing drawn
  int32_t range = 0;
  int32_t weapon_icon = 0;  // the icon of the chosen launcher item
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("range", s.range);
    v("weapon_icon", s.weapon_icon);
  }
  bool operator==(const AttackStats&) const = default;
};

// The attack against flying units.
struct UFOAttackStats {
  ECS_NORMAL(27, "Combat::UFOAttackStats");
  int32_t range = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("range", s.range);
  }
  bool operator==(const UFOAttackStats&) const = default;
};

struct OnlyMelee {
  ECS_NORMAL(28, "Combat::OnlyMelee");
  ECS_NO_FIELDS;
  bool operator==(const OnlyMelee&) const = default;
};

struct DoubleSpeed {
  ECS_NORMAL(29, "Combat::DoubleSpeed");
  ECS_NO_FIELDS;
  bool operator==(const DoubleSpeed&) const = default;
};

struct AutoMove {
  ECS_NORMAL(30, "Combat::AutoMove");
  ECS_NO_FIELDS;
  bool operator==(const AutoMove&) const = default;
};

struct Enemy {
  ECS_NORMAL(31, "Combat::Enemy");
  int32_t health = 0;
  int32_t max_health = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("health", s.health);
    v("max_health", s.max_health);
  }
  bool operator==(const Enemy&) const = default;
};

struct Attacker {
  ECS_NORMAL(32, "Combat::Attacker");
  ECS_NO_FIELDS;
  bool operator==(const Attacker&) const = default;
};

struct Flying {
  ECS_NORMAL(33, "Combat::Flying");
  ECS_NO_FIELDS;
  bool operator==(const Flying&) const = default;
};

struct Stunned {
  ECS_NORMAL(34, "Combat::Stunned");
  ECS_NO_FIELDS;
  bool operator==(const Stunned&) const = default;
};

struct SelectedWarrior {
  ECS_NORMAL(35, "Combat::SelectedWarrior");
  ECS_NO_FIELDS;
  bool operator==(const SelectedWarrior&) const = default;
};

}  // namespace Combat

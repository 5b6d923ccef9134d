#pragma once
// Battle units.

#include <cstdint>

#include "ecs/kind.hpp"

namespace Combat {

struct Unit {
  ECS_NORMAL(15, "Combat::Unit");
  ECS_NO_FIELDS;
  bool operator==(const Unit&) const = default;
};

struct Loot {
  ECS_NORMAL(16, "Combat::Loot");
  ECS_NO_FIELDS;
  bool operator==(const Loot&) const = default;
};

struct Warrior {
  ECS_NORMAL(17, "Combat::Warrior");
  ECS_NO_FIELDS;
  bool operator==(const Warrior&) const = default;
};

struct Wolf {
  ECS_NORMAL(18, "Combat::Wolf");
  ECS_NO_FIELDS;
  bool operator==(const Wolf&) const = default;
};

struct IsWoman {
  ECS_NORMAL(19, "Combat::IsWoman");
  ECS_NO_FIELDS;
  bool operator==(const IsWoman&) const = default;
};

struct Civilian {
  ECS_NORMAL(20, "Combat::Civilian");
  ECS_NO_FIELDS;
  bool operator==(const Civilian&) const = default;
};

struct Equip {
  ECS_NORMAL(21, "Combat::Equip");
  ECS_NO_FIELDS;
  bool operator==(const Equip&) const = default;
};

struct Shielded {
  ECS_NORMAL(23, "Combat::Shielded");
  ECS_NO_FIELDS;
  bool operator==(const Shielded&) const = default;
};

struct ShieldGoingToBreak {
  ECS_NORMAL(24, "Combat::ShieldGoingToBreak");
  ECS_NO_FIELDS;
  bool operator==(const ShieldGoingToBreak&) const = default;
};

struct MoveStats {
  ECS_NORMAL(25, "Combat::MoveStats");
  ECS_NO_FIELDS;
  bool operator==(const MoveStats&) const = default;
};

struct AttackStats {
  ECS_NORMAL(26, "Combat::AttackStats");
  ECS_NO_FIELDS;
  bool operator==(const AttackStats&) const = default;
};

struct UFOAttackStats {
  ECS_NORMAL(27, "Combat::UFOAttackStats");
  ECS_NO_FIELDS;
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
  ECS_NO_FIELDS;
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

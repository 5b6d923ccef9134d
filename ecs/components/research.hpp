#pragma once
// Research. A research effect kind is in force while one of its entities also holds
// `ResearchComplete`.

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/entity.hpp"
#include "ecs/keys.hpp"
#include "ecs/kind.hpp"
#include "ecs/shared.hpp"
#include "ecs/text.hpp"
#include "ecs/values.hpp"

// A research entry: its title and text, the progress it costs, and the research that must
// all be complete before it can be started. The last field is the game's `requires`, a C++
// keyword, so the member is `required`; its field list keeps the name.
struct ResearchArea {
  ECS_NORMAL(90, "ResearchArea");
  ECS::Text name{};
  ECS::Text description{};
  int32_t cost = 0;
  ECS::Shared<ECS::EntityList> required{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("name", s.name);
    v("description", s.description);
    v("cost", s.cost);
    v("requires", s.required);
  }
  bool operator==(const ResearchArea&) const = default;
};

struct ResearchComplete {
  ECS_NORMAL(91, "ResearchComplete");
  ECS_NO_FIELDS;
  bool operator==(const ResearchComplete&) const = default;
};

struct ResearchJustComplete {
  ECS_EVENT(92, "ResearchJustComplete");
  ECS_NO_FIELDS;
  bool operator==(const ResearchJustComplete&) const = default;
};

// Elders working on the research this year.
struct ResearchWorkers {
  ECS_NORMAL(93, "ResearchWorkers");
  int32_t workers = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("workers", s.workers);
  }
  bool operator==(const ResearchWorkers&) const = default;
};

// Progress gathered, at most the cost.
struct ResearchProgress {
  ECS_NORMAL(94, "ResearchProgress");
  int32_t progress = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("progress", s.progress);
  }
  bool operator==(const ResearchProgress&) const = default;
};

struct ResearchPossible {
  ECS_EVENT(95, "ResearchPossible");
  ECS_NO_FIELDS;
  bool operator==(const ResearchPossible&) const = default;
};

// The research that excludes this one; the pairs are mutual.
struct ResearchLocks {
  ECS_NORMAL(96, "ResearchLocks");
  ECS::Entity other{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("other", s.other);
  }
  bool operator==(const ResearchLocks&) const = default;
};

// Completing this research removes `ResearchLocked` from `target`.
struct ResearchUnlocks {
  ECS_NORMAL(97, "ResearchUnlocks");
  ECS::Entity target{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("target", s.target);
  }
  bool operator==(const ResearchUnlocks&) const = default;
};

struct ResearchLocked {
  ECS_NORMAL(98, "ResearchLocked");
  ECS_NO_FIELDS;
  bool operator==(const ResearchLocked&) const = default;
};

struct ResearchEvil {
  ECS_NORMAL(99, "ResearchEvil");
  ECS_NO_FIELDS;
  bool operator==(const ResearchEvil&) const = default;
};

// The research speed and team size the whole tree gets when this one completes, if the speed
// beats the current one.
struct ResearchMultiplier {
  ECS_NORMAL(100, "ResearchMultiplier");
  int32_t speed = 0;
  int32_t max_team = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("speed", s.speed);
    v("max_team", s.max_team);
  }
  bool operator==(const ResearchMultiplier&) const = default;
};

struct ResearchFire {
  ECS_NORMAL(101, "ResearchFire");
  ECS_NO_FIELDS;
  bool operator==(const ResearchFire&) const = default;
};

struct ResearchCannibalism {
  ECS_NORMAL(102, "ResearchCannibalism");
  ECS_NO_FIELDS;
  bool operator==(const ResearchCannibalism&) const = default;
};

struct ResearchSafeCharge {
  ECS_NORMAL(103, "ResearchSafeCharge");
  ECS_NO_FIELDS;
  bool operator==(const ResearchSafeCharge&) const = default;
};

// Per mille factor on the chance that charge work fails.
struct ResearchChargeChance {
  ECS_NORMAL(104, "ResearchChargeChance");
  int32_t factor = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("factor", s.factor);
  }
  bool operator==(const ResearchChargeChance&) const = default;
};

struct ResearchRadiationProtect {
  ECS_NORMAL(105, "ResearchRadiationProtect");
  ECS_NO_FIELDS;
  bool operator==(const ResearchRadiationProtect&) const = default;
};

struct ResearchEconomy {
  ECS_NORMAL(106, "ResearchEconomy");
  ECS_NO_FIELDS;
  bool operator==(const ResearchEconomy&) const = default;
};

struct ResearchDetectPatience {
  ECS_NORMAL(107, "ResearchDetectPatience");
  ECS_NO_FIELDS;
  bool operator==(const ResearchDetectPatience&) const = default;
};

// Per mille of the stored items offered every year.
struct ResearchSacrificeItems {
  ECS_NORMAL(108, "ResearchSacrificeItems");
  int32_t rate = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("rate", s.rate);
  }
  bool operator==(const ResearchSacrificeItems&) const = default;
};

// Per mille of the children and hunters offered every year.
struct ResearchSacrificePeople {
  ECS_NORMAL(109, "ResearchSacrificePeople");
  int32_t rate = 0;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("rate", s.rate);
  }
  bool operator==(const ResearchSacrificePeople&) const = default;
};

struct ResearchCave {
  ECS_NORMAL(110, "ResearchCave");
  ECS_NO_FIELDS;
  bool operator==(const ResearchCave&) const = default;
};

// Progress one worker adds per year, and the largest team on one research. A default-built
// value is the one a new game starts with.
struct GlobalResearchMultiplier {
  ECS_SINGLETON(111, "GlobalResearchMultiplier");
  int32_t speed = 1;
  int32_t max_team = 10;
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("speed", s.speed);
    v("max_team", s.max_team);
  }
  bool operator==(const GlobalResearchMultiplier&) const = default;
};

// Research key to research entity, in the order of the catalogue.
struct ResearchTable {
  ECS_SINGLETON(112, "ResearchTable");
  ECS::Shared<ECS::KeyMap<ResearchKey>> entries{};
  template <class S, class V>
  static void fields(S& s, V&& v) {
    v("entries", s.entries);
  }
  bool operator==(const ResearchTable&) const = default;
};

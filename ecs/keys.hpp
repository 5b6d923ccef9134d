#pragma once
// The research keys and the item keys: the symbols by which `ResearchTable` and `LootTable`
// find their entities. The save file stores a key as its number, so the numbers never change.
//
// The research keys are 15 to 63. An item key named like a research key (`fire`, `flint`,
// ...) is the same symbol and shares its number; the other item keys are 73 upwards, in the
// order of the item catalogue.

#include <array>
#include <cstdint>
#include <string_view>

// X(key, number), in number order.
#define TRIBE_RESEARCH_KEYS(X) \
  X(skywatch, 15)              \
  X(wiman, 16)                 \
  X(fire, 17)                  \
  X(spirits1, 18)              \
  X(spirits2, 19)              \
  X(spirits3, 20)              \
  X(spirits4, 21)              \
  X(flint, 22)                 \
  X(spear, 23)                 \
  X(flint_weapon, 24)          \
  X(copper, 25)                \
  X(copper_weapon, 26)         \
  X(iron, 27)                  \
  X(iron_weapon, 28)           \
  X(plastal, 29)               \
  X(plastal_weapon, 30)        \
  X(cannibalism, 31)           \
  X(berserk, 32)               \
  X(healing, 33)               \
  X(poison, 34)                \
  X(deadly_poison, 35)         \
  X(care, 36)                  \
  X(cook, 37)                  \
  X(jerky, 38)                 \
  X(house, 39)                 \
  X(dugout, 40)                \
  X(cave, 41)                  \
  X(boots, 42)                 \
  X(vampire, 43)               \
  X(wolf, 44)                  \
  X(riding, 45)                \
  X(sling, 46)                 \
  X(bow, 47)                   \
  X(ellerium, 48)              \
  X(plastal_scrap, 49)         \
  X(grenade, 50)               \
  X(radiation, 51)             \
  X(recharge, 52)              \
  X(shield, 53)                \
  X(blaster, 54)               \
  X(jetpack, 55)               \
  X(rocket, 56)                \
  X(create_charge, 57)         \
  X(safe_recharge, 58)         \
  X(effective_recharge, 59)    \
  X(unload_charge, 60)         \
  X(economy, 61)               \
  X(astrology, 62)             \
  X(wheel, 63)

// X(key, number), in the order of the item catalogue.
#define TRIBE_ITEM_KEYS(X)       \
  X(fire, 17)                    \
  X(stick, 73)                   \
  X(flint, 22)                   \
  X(copper, 25)                  \
  X(iron, 27)                    \
  X(raw_meat, 74)                \
  X(sinew, 75)                   \
  X(skin, 76)                    \
  X(herbal, 77)                  \
  X(mushroom, 78)                \
  X(snake, 79)                   \
  X(frog, 80)                    \
  X(spice, 81)                   \
  X(gem, 82)                     \
  X(plastal_chunk, 83)           \
  X(plastal_slice, 84)           \
  X(ellerium_vial, 85)           \
  X(ellerium_barrel, 86)         \
  X(small_wolf, 87)              \
  X(wild_horse, 88)              \
  X(cooked_meat, 89)             \
  X(jerky_meat, 90)              \
  X(dish, 91)                    \
  X(unloaded_shield, 92)         \
  X(unloaded_blaster, 93)        \
  X(unloaded_jetpack, 94)        \
  X(unloaded_rocket, 95)         \
  X(loaded_shield, 96)           \
  X(loaded_blaster, 97)          \
  X(loaded_jetpack, 98)          \
  X(loaded_rocket, 99)           \
  X(grenade, 50)                 \
  X(charge, 100)                 \
  X(handmade_charge, 101)        \
  X(handmade_rocketcharge, 102)  \
  X(bone_spear, 103)             \
  X(flint_head, 104)             \
  X(flint_spear, 105)            \
  X(flint_arrow, 106)            \
  X(copper_head, 107)            \
  X(copper_spear, 108)           \
  X(copper_arrow, 109)           \
  X(iron_head, 110)              \
  X(iron_spear, 111)             \
  X(iron_arrow, 112)             \
  X(plastal_head, 113)           \
  X(plastal_spear, 114)          \
  X(plastal_arrow, 115)          \
  X(flint_digger, 116)           \
  X(copper_digger, 117)          \
  X(iron_digger, 118)            \
  X(plastal_digger, 119)         \
  X(house, 39)                   \
  X(bunker, 120)                 \
  X(bone_spear_poisoned, 121)    \
  X(flint_spear_poisoned, 122)   \
  X(flint_arrow_poisoned, 123)   \
  X(copper_spear_poisoned, 124)  \
  X(copper_arrow_poisoned, 125)  \
  X(iron_spear_poisoned, 126)    \
  X(iron_arrow_poisoned, 127)    \
  X(plastal_spear_poisoned, 128) \
  X(plastal_arrow_poisoned, 129) \
  X(bone_spear_deadly, 130)      \
  X(flint_spear_deadly, 131)     \
  X(flint_arrow_deadly, 132)     \
  X(copper_spear_deadly, 133)    \
  X(copper_arrow_deadly, 134)    \
  X(iron_spear_deadly, 135)      \
  X(iron_arrow_deadly, 136)      \
  X(plastal_spear_deadly, 137)   \
  X(plastal_arrow_deadly, 138)   \
  X(warrior_wolf, 139)           \
  X(warrior_horse, 140)          \
  X(boots, 42)                   \
  X(medicine, 141)               \
  X(crunch, 142)                 \
  X(vampire_vial, 143)           \
  X(poison, 34)                  \
  X(deadly_poison, 35)           \
  X(lasso, 144)                  \
  X(harness, 145)                \
  X(bone, 146)                   \
  X(needle, 147)                 \
  X(bow, 47)                     \
  X(sling, 46)                   \
  X(longbow, 148)

enum class ResearchKey : int32_t {
#define TRIBE_KEY_ENUMERATOR(key, number) key = number,
  TRIBE_RESEARCH_KEYS(TRIBE_KEY_ENUMERATOR)
};

enum class ItemKey : int32_t {
  TRIBE_ITEM_KEYS(TRIBE_KEY_ENUMERATOR)
#undef TRIBE_KEY_ENUMERATOR
};

// Every research key, in number order.
inline constexpr std::array kResearchKeys = {
#define TRIBE_KEY_ELEMENT(key, number) ResearchKey::key,
    TRIBE_RESEARCH_KEYS(TRIBE_KEY_ELEMENT)
#undef TRIBE_KEY_ELEMENT
};

// Every item key, in the order of the item catalogue.
inline constexpr std::array kItemKeys = {
#define TRIBE_KEY_ELEMENT(key, number) ItemKey::key,
    TRIBE_ITEM_KEYS(TRIBE_KEY_ELEMENT)
#undef TRIBE_KEY_ELEMENT
};

inline constexpr int32_t number_of(ResearchKey key) { return static_cast<int32_t>(key); }
inline constexpr int32_t number_of(ItemKey key) { return static_cast<int32_t>(key); }

// Whether `number` is the number of a research key, resp. of an item key: the save reader
// turns a number into a key only after this check.
constexpr bool is_valid_research_key(int32_t number) {
  switch (number) {
#define TRIBE_KEY_CASE(key, n) case n:
    TRIBE_RESEARCH_KEYS(TRIBE_KEY_CASE)
    return true;
    default:
      return false;
  }
}
constexpr bool is_valid_item_key(int32_t number) {
  switch (number) {
    TRIBE_ITEM_KEYS(TRIBE_KEY_CASE)
#undef TRIBE_KEY_CASE
    return true;
    default:
      return false;
  }
}

// The key's symbol name ("fire", "raw_meat"); the empty text for a value that is no key.
constexpr std::string_view key_name(ResearchKey key) {
  switch (key) {
#define TRIBE_KEY_NAME(k, n) \
  case decltype(key)::k:     \
    return #k;
    TRIBE_RESEARCH_KEYS(TRIBE_KEY_NAME)
  }
  return {};
}
constexpr std::string_view key_name(ItemKey key) {
  switch (key) {
    TRIBE_ITEM_KEYS(TRIBE_KEY_NAME)
#undef TRIBE_KEY_NAME
  }
  return {};
}

#pragma once
// What a fighter's carried items do in battle, as the attack statistics, the attack itself,
// the jump and the shields all see them: which ammunition a launcher can fire, how one unit
// of a stack is used up, and whether the charge economy is known.

#include <cstddef>
#include <vector>

#include "ecs/entity.hpp"
#include "ecs/values.hpp"

namespace ECS {
class World;
}

namespace Combat {

// Whether `item` is ammunition that a launcher of `ammo_type` fires at a target that flies
// (`at_flyer`) or walks: ammunition for flyers hits only flyers and the rest only walkers,
// and a fighter who may only strike in melee (`only_melee`) uses only what can be struck with.
bool ammo_fits(ECS::Entity item, int32_t ammo_type, bool at_flyer, bool only_melee);

// Whether some stack of `items`, wherever it lies in the list, fits as above.
bool carries_ammo_for(const std::vector<ECS::ItemStack>& items, int32_t ammo_type, bool at_flyer,
                      bool only_melee);

// Uses one unit of stack `index`: its count drops by one, and a stack of its last unit
// leaves the list. When the item turns into another item as it is used (`spent` given), one
// unit of that one is appended at the end of the list, never merged with an equal stack.
void use_one_unit(std::vector<ECS::ItemStack>& items, std::size_t index,
                  ECS::MaybeEntity spent = std::nullopt);

// Whether the charge economy is researched: some research of it is complete.
bool charge_economy_known(const ECS::World& world);

// The per-mille chance that the charge economy keeps a charge.
inline constexpr int32_t kChargeKeptPerMille = 500;

// The line the log shows when the charge economy keeps a charge.
inline constexpr const char* kChargeKeptText = "заряд сохраняется благодаря экономии заряда!";

}  // namespace Combat

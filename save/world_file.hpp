#pragma once
// The save file's writer and reader of the whole world: the entity store section, then one
// section per component kind in index order.

#include <cstdint>
#include <span>
#include <vector>

#include "ecs/world.hpp"
#include "save/bytes.hpp"

namespace Save {

// Appends the image of `world` to `out`; changes nothing in the world. A pool whose sparse
// index disagrees with its count fails with "BUG: failed to encode sparse".
void save(const ECS::World& world, ByteWriter& out);

// What a load requires of the world in the file.
enum class Loading {
  // A world the game can run (save/game_checks.hpp): what the game loads.
  kGame,
  // Any world the store can hold whose records pass their own checks: the file format's
  // tools and tests, whose worlds hold a few records only.
  kAnyWorld,
};

// Reads an image into `world`, the load target, replacing its ids, counters and the
// contents of all its pools (the pools themselves and their remover flags stay). The whole
// image is read and checked before the world is touched: a failure leaves it as it was.
// Bytes after the last section are not read.
void load(ECS::World& world, ByteReader& in, Loading loading = Loading::kGame);

// The same on whole images.
std::vector<uint8_t> save(const ECS::World& world);
void load(ECS::World& world, std::span<const uint8_t> image, Loading loading = Loading::kGame);

}  // namespace Save

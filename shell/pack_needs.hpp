#pragma once
// What the game draws from its resource pack, for the engine to check when it starts.

#include "engine/resource_pack.hpp"

// Font 0 in the sizes of the font table (the event log's fonts have the default font's size),
// pictures 0 to 5 in their sizes and tile sheets 0 to 4 in theirs: their tiles in rows as the
// art is drawn, no row or column more or less.
Engine::PackNeeds game_pack_needs();

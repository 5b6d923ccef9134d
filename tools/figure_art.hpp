#pragma once
// The people of the tribe, drawn for the figure sheet and for the camp menu's cards.

#include "tools/glyphs.hpp"
#include "tools/image.hpp"

namespace art {

enum class Build { kAdult, kChild, kElder };

// A person of the tribe: the face of an emoji over a fur-clad body, so that a weapon drawn
// over the middle of the cell sits in the hands.
Image person(Glyphs& g, const char* face, Build build, Colour tunic, Colour trim);

}  // namespace art

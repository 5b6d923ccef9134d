#pragma once
// Text helpers of the core: UTF-8 repair and alignment in a box.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// `bytes` as valid UTF-8: every ill-formed sequence (a stray continuation byte, a cut
// sequence, an overlong form, a surrogate, a value above U+10FFFF) becomes one U+FFFD for
// each maximal ill-formed part.
std::string repair_utf8(std::string_view bytes);

// The number of code points of valid UTF-8.
std::size_t code_point_count(std::string_view utf8);

// The start of an extent `extent` long placed in [start, start + size): 0 and 1 at the start,
// 2 centred, 3 at the end; any other code counts as the start. Extents larger than the box
// stick out of it (nothing is clipped).
float align_in_box(float start, float size, float extent, int32_t mode);

}  // namespace Engine

// Any bytes given as the constants resource either convert or fail with a ConstantsError.

#include <cstddef>
#include <cstdint>
#include <limits>

#include "shell/constants.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return 0;
  try {
    load_constants(data, static_cast<int32_t>(size));
  } catch (const ConstantsError&) {
  }
  return 0;
}

#include "engine/text.hpp"

#include "engine/codes.hpp"
#include "engine/float_cast.hpp"

namespace Engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed sequence at `s[i]`, or 0 with `bad` set to the length of
// its maximal ill-formed part (the lead byte and the continuation bytes that fitted).
std::size_t sequence_length(std::string_view s, std::size_t i, std::size_t* bad) {
  const auto c = static_cast<unsigned char>(s[i]);
  *bad = 1;
  if (c < 0x80) return 1;
  std::size_t need;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    need = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    need = 3;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < need; ++k) {
    if (i + k >= s.size()) return 0;
    const auto b = static_cast<unsigned char>(s[i + k]);
    const bool ok = k == 1 ? (b >= lo && b <= hi) : is_continuation(b);
    if (!ok) return 0;
    *bad = k + 1;
  }
  return need;
}

}  // namespace

std::string repair_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t bad;
    const std::size_t n = sequence_length(bytes, i, &bad);
    if (n > 0) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      // The byte that broke the sequence starts the next part.
      out.append(kReplacement);
      i += bad;
    }
  }
  return out;
}

std::size_t code_point_count(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += is_continuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return n;
}

float align_in_box(float start, float size, float extent, int32_t mode) {
  const double s = start, w = size, e = extent;
  switch (mode) {
    case code(Align::Centre):
      return to_float(s + (w - e) / 2.0);
    case code(Align::End):
      return to_float(s + w - e);
    default:
      return start;
  }
}

}  // namespace Engine

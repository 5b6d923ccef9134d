#pragma once
// The event log's text side: how a message is wrapped and added to the `Log`.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/components/camp.hpp"

// The log strip keeps at most this many lines.
inline constexpr std::size_t kLogLines = 6;
// Messages are wrapped to this width, in pixels.
inline constexpr float kLogWidth = 800.0f;

// Greedy word wrap: the text is split at every single space, and words are joined while the
// line, measured with `font`, is at most `width` wide. Lines are trimmed of surrounding
// blanks; a word too wide on its own stands alone on its line.
std::vector<std::string> wrap_text(std::string_view text, int32_t font, float width);

// `Log::add` (declared with the record) tells the player what happened: the whole text goes
// to the engine log, its lines wrapped with the default font are appended to the log, and
// only the newest six are kept.

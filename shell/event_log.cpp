/*
 * Turns a message into log lines: the text is cut at spaces, measured by the engine and regrouped
 * into lines that fit, then appended to the log's shared list, which is trimmed from the front.
 * The font table must exist before a message is added, since the font lookup throws otherwise.
 */
#include "shell/event_log.hpp"

#include <string>

#include "engine/engine.hpp"
#include "shell/fonts.hpp"

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string trimmed(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && is_blank(s[b])) ++b;
  while (e > b && is_blank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

float width_of(int32_t font, const std::string& text) {
  float w = 0.0f;
  float h = 0.0f;
  MeasureText(font, text.c_str(), &w, &h);
  return w;
}

}  // namespace

std::vector<std::string> wrap_text(std::string_view text, int32_t font, float width) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = text.find(' ', start);
    const std::string_view word = text.substr(
        start, space == std::string_view::npos ? std::string_view::npos : space - start);
    std::string candidate = current;
    // The joining blank is measured too, even before the first word. Two spaces in a row give an
    // empty word, so both stay inside a line.
    candidate.append(" ").append(word);
    if (width_of(font, candidate) > width) {
      lines.push_back(trimmed(current));
      current.assign(word);
    } else {
      current = std::move(candidate);
    }
    // Must come before the step below: npos + 1 wraps to 0 and the scan would start over forever.
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  if (!current.empty()) lines.push_back(trimmed(current));
  return lines;
}

void Log::add(const Log& log, std::string_view text) {
  const int32_t font = ::font(kDefaultFont).id;
  const std::string whole(text);
  EngineLog(whole.c_str());
  std::vector<std::string>& lines = *log.lines;
  for (std::string& line : wrap_text(text, font, kLogWidth)) lines.push_back(std::move(line));
  // The size test keeps end() - kLogLines inside the vector. With 5 old lines and 3 new ones, the
  // oldest 2 go.
  if (lines.size() > kLogLines) lines.erase(lines.begin(), lines.end() - kLogLines);
}

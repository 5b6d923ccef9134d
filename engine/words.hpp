#pragma once
// The words of a line of the engine's text files (the resource manifest, input scripts).

#include <string_view>
#include <vector>

namespace Engine {

// The line's words, separated by runs of blanks, tabs and carriage returns.
inline std::vector<std::string_view> split_words(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    std::size_t j = i;
    while (j < line.size() && !blank(line[j])) ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

}  // namespace Engine

/*
 * Turns a script text into a list of input events sorted by frame. load_input_script() reads the
 * whole file under a size limit and hands the text to parse_input_script(), which cuts it into
 * lines, drops comments and gives each line's words to a LineParser. That appends one to three
 * events per line, and a sort at the end puts them in playing order. The first error is thrown and
 * ends the work, so a caller never gets half a script.
 */
#include "engine/input_script.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/errors.hpp"
#include "engine/keys.hpp"
#include "engine/words.hpp"

namespace Engine {
namespace {

// Succeeds only if the whole word is a number in [lo, hi]: "12x" fails because from_chars stops
// before the x. On failure *out is untouched.
bool parse_int(std::string_view word, int64_t lo, int64_t hi, int64_t* out) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size() || v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool parse_coordinate(std::string_view word, float* out) {
  float v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // from_chars also accepts words such as "inf" and "nan", hence the test for a finite value.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// The keys the game reacts to, then the letters and the digits, by name.
std::optional<int32_t> key_by_name(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, int32_t>, 8> kNamed = {{
      {"Escape", kKeyEscape},
      {"F5", kKeyF5},
      {"F10", kKeyF10},
      {"Space", kKeySpace},
      {"Up", kKeyUp},
      {"Down", kKeyDown},
      {"Left", kKeyLeft},
      {"Right", kKeyRight},
  }};
  for (const auto& [name, code] : kNamed) {
    if (word == name) return code;
  }
  // Codes run on from the first letter and digit: "C" gives 0 + 2 = 2, and "Num5" below gives 26 +
  // 5 = 31. Lower case matches nothing.
  if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z') return kKeyA + (word[0] - 'A');
  if (word.size() == 4 && word.starts_with("Num") && word[3] >= '0' && word[3] <= '9') {
    return kKeyNum0 + (word[3] - '0');
  }
  return std::nullopt;
}

// A file descriptor, closed at the end of its scope.
struct OpenFile {
  explicit OpenFile(int f) : fd(f) {}
  ~OpenFile() { ::close(fd); }
  // A copy would close the same descriptor twice.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd;
};

// Parses the words of one line. The words are views into the script text, which must outlive the
// parser; the events it adds hold no views.
class LineParser {
 public:
  LineParser(int64_t line_number, std::vector<std::string_view> words)
      : line_(line_number), words_(std::move(words)) {}

  void parse(InputScript* out) {
    int64_t frame = 0;
    // The caller skips blank lines, so words_[0] exists. The upper bound leaves room for frame + 1
    // in the int64_t.
    if (!parse_int(words_[0], 1, std::numeric_limits<int32_t>::max(), &frame)) {
      fail(errors::script_bad_frame(words_[0]));
    }
    if (words_.size() < 2) fail(errors::script_missing_event());
    const std::string_view event = words_[1];
    auto add = [&](int64_t f, InputEvent e) { out->push_back({f, e}); };
    if (event == "key" || event == "down" || event == "up") {
      // The count is checked before words_[2] is read; each branch does so before it touches its
      // values.
      expect(event, 1);
      const int32_t code = key(words_[2]);
      if (event != "up") add(frame, {InputType::KeyDown, code});
      // The release lies a frame ahead of lines that may follow: "3 key A" then "3 down B" adds
      // frames 3, 4, 3, which the final sort puts right.
      if (event == "key") add(frame + 1, {InputType::KeyUp, code});
      if (event == "up") add(frame, {InputType::KeyUp, code});
    } else if (event == "mousedown" || event == "mouseup") {
      expect(event, 1);
      const auto b = static_cast<int32_t>(button(words_[2]));
      add(frame, {event == "mousedown" ? InputType::ButtonDown : InputType::ButtonUp, b});
    } else if (event == "move" || event == "click") {
      expect(event, 2);
      InputEvent move{InputType::Move};
      move.x = coordinate(words_[2]);
      move.y = coordinate(words_[3]);
      // The move goes in before the button, so the mouse is already in place when the press
      // arrives.
      add(frame, move);
      if (event == "click") {
        add(frame, {InputType::ButtonDown, 0});
        add(frame + 1, {InputType::ButtonUp, 0});
      }
    } else if (event == "close") {
      expect(event, 0);
      add(frame, {InputType::Close});
    } else {
      fail(errors::script_unknown_event(event));
    }
  }

 private:
  // Adds the line number to the message. As it never returns, key() can end with a call to it and
  // needs no return value there.
  [[noreturn]] void fail(const std::string& what) const { throw errors::script_line(line_, what); }

  void expect(std::string_view event, int values) const {
    // The 2 stands for the frame and the event word: a click with its 2 values has 4 words.
    if (words_.size() != static_cast<std::size_t>(values) + 2) {
      fail(errors::script_field_count(event, values));
    }
  }

  int32_t key(std::string_view word) const {
    int64_t v = 0;
    if (parse_int(word, 0, kKeyCount - 1, &v)) return static_cast<int32_t>(v);
    if (const auto named = key_by_name(word)) return *named;
    fail(errors::script_bad_key(word));
  }

  int64_t button(std::string_view word) const {
    int64_t v = 0;
    if (!parse_int(word, 0, kMouseButtonCount - 1, &v)) fail(errors::script_bad_button(word));
    return v;
  }

  float coordinate(std::string_view word) const {
    float v = 0;
    if (!parse_coordinate(word, &v)) fail(errors::script_bad_coordinate(word));
    return v;
  }

  int64_t line_;
  std::vector<std::string_view> words_;
};

}  // namespace

InputScript parse_input_script(std::string_view text) {
  InputScript events;
  int64_t line_number = 0;
  std::size_t start = 0;
  // At the last line end is text.size(), so start becomes one more and the loop ends. A text
  // ending in a newline gets one more, empty line, which adds nothing.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++line_number;
    if (const auto hash = line.find('#'); hash != std::string_view::npos) {
      // Cut before the split, so a comment may touch a word: "3 down A#jump" still presses A.
      line = line.substr(0, hash);
    }
    auto words = split_words(line);
    if (!words.empty()) {
      LineParser(line_number, std::move(words)).parse(&events);
    }
    start = end + 1;
  }
  // Events were added in line order, so a stable sort keeps that order within a frame.
  std::stable_sort(
      events.begin(), events.end(),
      [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
  return events;
}

InputScript load_input_script(const std::string& path) {
  // Opened without waiting, so that a pipe cannot hold up the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw errors::script_unreadable(path);
  // Owns the descriptor from here on, so the throws below close it too.
  const OpenFile file{fd};
  struct stat st {};
  // Asks about the open descriptor, not the path, so the file tested is the file read.
  if (::fstat(fd, &st) != 0) throw errors::script_unreadable(path);
  if (!S_ISREG(st.st_mode)) throw errors::script_not_a_file(path);
  if (static_cast<uint64_t>(st.st_size) > kMaxScriptBytes) {
    throw errors::script_too_large(path, kMaxScriptBytes);
  }
  std::string text;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal interrupted the read before any data came; it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw errors::script_unreadable(path);
    if (n == 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
    // A file that grows while it is read is held to the same limit.
    if (text.size() > kMaxScriptBytes) throw errors::script_too_large(path, kMaxScriptBytes);
  }
  return parse_input_script(text);
}

}  // namespace Engine

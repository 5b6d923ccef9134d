#include "app/command_line.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>
#include <string_view>

#include "app/basic_systems.hpp"
#include "app/program.hpp"
#include "app/shell_errors.hpp"
#include "engine/backend.hpp"
#include "engine/errors.hpp"
#include "engine/headless.hpp"
#include "engine/input_script.hpp"
#include "shell/random.hpp"

namespace {

// A whole decimal number, nothing around it.
template <class T>
std::optional<T> number(std::string_view text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "A:B" split at its first colon.
std::optional<std::pair<std::string_view, std::string_view>> pair_of(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return std::pair{text.substr(0, colon), text.substr(colon + 1)};
}

// Arms the engine with the next screenshot after every frame: it keeps one at a time. A
// screenshot that could not be written ends the run as a failure, and so does one of a frame
// the run never showed (it quit before, by --frames, the script or the player), so that a run
// missing a picture asked for does not report success.
class ScreenshotQueue {
 public:
  explicit ScreenshotQueue(std::vector<Screenshot> shots) : shots_(std::move(shots)) {}
  void arm() {
    if (const std::string& failure = Engine::screenshot_failure(); !failure.empty()) {
      throw shell_text::screenshot_not_written(failure);
    }
    const int64_t done = Engine::Headless::frames();  // the calls so far, whatever the backend
    while (next_ < shots_.size() && shots_[next_].frame < done) ++next_;
    if (next_ < shots_.size()) Engine::screenshot_frame(shots_[next_].frame, shots_[next_].path);
  }
  // After the run's last frame was armed for: the first picture left.
  void check_all_taken() const {
    if (next_ < shots_.size()) {
      throw shell_text::screenshot_not_reached(shots_[next_].path, shots_[next_].frame,
                                               Engine::Headless::frames());
    }
  }

 private:
  std::vector<Screenshot> shots_;
  std::size_t next_ = 0;
};

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine cl;
  // Every option but --screenshot is given once: a second value would silently replace the
  // first, and a second flag is as likely a slip of the hand, so both are refused alike.
  std::set<std::string_view> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    const bool flag = option == "--help" || option == "--headless";
    const bool takes_value = option == "--input" || option == "--frames" || option == "--seed" ||
                             option == "--screenshot" || option == "--resources";
    if (!flag && !takes_value) throw shell_text::unknown_option(option);
    if (takes_value && i + 1 == args.size()) throw shell_text::missing_value(option);
    if (option != "--screenshot" && !given.insert(option).second) {
      throw shell_text::given_twice(option);
    }
    if (flag) {
      (option == "--help" ? cl.help : cl.headless) = true;
      continue;
    }
    const std::string& value = args[++i];
    const auto bad = [&] { return shell_text::bad_value(option, value); };
    if (option == "--input" || option == "--resources") {
      if (value.empty()) throw bad();
      (option == "--input" ? cl.input : cl.resources) = value;
    } else if (option == "--frames") {
      const auto n = number<int64_t>(value);
      if (!n || *n < 1) throw bad();
      cl.frames = *n;
    } else if (option == "--seed") {
      const auto parts = pair_of(value);
      const auto state = parts ? number<uint64_t>(parts->first) : std::nullopt;
      const auto sequence = parts ? number<uint64_t>(parts->second) : std::nullopt;
      if (!state || !sequence) throw bad();
      cl.seed = std::pair{*state, *sequence};
    } else {
      const auto parts = pair_of(value);
      const auto frame = parts ? number<int64_t>(parts->first) : std::nullopt;
      if (!frame || *frame < 0 || parts->second.empty()) throw bad();
      const bool taken = std::any_of(cl.screenshots.begin(), cl.screenshots.end(),
                                     [&](const Screenshot& s) { return s.frame == *frame; });
      if (taken) throw bad();
      cl.screenshots.push_back({*frame, std::string(parts->second)});
    }
  }
  if (cl.headless && !cl.screenshots.empty()) throw shell_text::screenshots_need_window();
  std::sort(cl.screenshots.begin(), cl.screenshots.end(),
            [](const Screenshot& a, const Screenshot& b) { return a.frame < b.frame; });
  return cl;
}

int tribe_main(int argc, char** argv) {
  CommandLine cl;
  Engine::InputScript script;
  try {
    cl = parse_command_line(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (!cl.input.empty()) script = Engine::load_input_script(cl.input);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tribe: %s\n%s", e.what(), shell_text::usage().c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(shell_text::usage().c_str(), stdout);
    return 0;
  }

  Engine::use_backend(cl.headless ? Engine::Backend::Headless : Engine::Backend::Window);
  Engine::set_log_echo(cl.headless);
  if (!cl.resources.empty()) Engine::set_resource_folder(cl.resources);
  // Headless, nobody is there to quit: without --frames the run ends after its script.
  int64_t close_frame = cl.frames;
  if (cl.headless && close_frame == 0) close_frame = script.empty() ? 1 : script.back().frame + 1;
  Engine::set_input_script(std::move(script));
  Engine::close_in_frame(close_frame);
  if (cl.seed) {
    Random::seed(cl.seed->first, cl.seed->second);
  } else {
    Random::seed_from_os();
  }
  ScreenshotQueue shots(std::move(cl.screenshots));
  shots.arm();
  set_after_frame([&shots] { shots.arm(); });
  const int status = run_program(cl.resources, [&shots] { shots.check_all_taken(); });
  set_after_frame({});
  return status;
}

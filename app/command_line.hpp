#pragma once
// The command line of `tribe`, and the program around the run.
//
//   tribe [--headless] [--input FILE] [--frames N] [--seed STATE:SEQ]
//         [--screenshot FRAME:FILE.png]... [--resources DIR]

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Screenshot {
  int64_t frame = 0;  // the picture drawn after `frame` engine frames; 0 is the first
  std::string path;
  bool operator==(const Screenshot&) const = default;
};

struct CommandLine {
  bool help = false;
  bool headless = false;
  std::string input;   // an input script; empty: none
  int64_t frames = 0;  // the close request arrives in this frame; 0: never (headless: see usage)
  std::optional<std::pair<uint64_t, uint64_t>> seed;  // initial state and sequence
  std::vector<Screenshot> screenshots;                // by frame
  std::string resources;                              // the pack folder; empty: the default
  bool operator==(const CommandLine&) const = default;
};

// The arguments after the program's name; fails with a UsageError.
CommandLine parse_command_line(const std::vector<std::string>& args);

// The whole program: exit status 0 after a quit, 1 after a failure of the run, 2 for a
// command line it cannot run with (the usage goes to standard error).
int tribe_main(int argc, char** argv);

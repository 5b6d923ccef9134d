#pragma once
// The shell's tests: the headless engine over the real resource pack, the run-wide state as
// at program start, and a working directory of their own (the run reads and writes ./save).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/basic_systems.hpp"
#include "app/program.hpp"
#include "engine/backend.hpp"
#include "engine/headless.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"

namespace test {

// The build folder: the test programs live in its tests/ folder, the game and the pack at
// its top.
inline std::filesystem::path build_dir() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
}
inline std::filesystem::path pack_dir() { return build_dir() / "resources"; }
inline std::filesystem::path tribe_exe() { return build_dir() / "tribe"; }

inline void start_headless_shell() {
  Engine::Headless::start_fresh();
  Engine::set_resource_folder(pack_dir().string());
  reset_run_services();
}

// A fresh empty directory as the working directory, removed with everything in it at the end.
class TempCwd {
 public:
  TempCwd() : old_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tribe_test_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  ~TempCwd() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  TempCwd(const TempCwd&) = delete;
  TempCwd& operator=(const TempCwd&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path old_;
  std::filesystem::path dir_;
};

}  // namespace test

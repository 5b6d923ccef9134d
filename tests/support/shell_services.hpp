#pragma once
// The shell on the headless engine over the real resource pack, for the tests of the layers
// below the program: the build folder's game and pack, and the shell's services as at start.
// (The program's own tests start from `start_headless_shell` in shell_fixture.hpp, which also
// resets the program's run-wide state.)

#include <filesystem>
#include <string>

#include "engine/backend.hpp"
#include "engine/headless.hpp"
#include "shell/run_state.hpp"

namespace test {

// The build folder: the test programs live in its tests/ folder, the game and the pack at
// its top.
inline std::filesystem::path build_dir() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
}
inline std::filesystem::path pack_dir() { return build_dir() / "resources"; }
inline std::filesystem::path tribe_exe() { return build_dir() / "tribe"; }

// A copy of the real pack in `folder` of the working directory, for a test to damage; its
// absolute path.
inline std::filesystem::path copy_of_pack(const std::string& folder) {
  std::filesystem::copy(pack_dir(), folder, std::filesystem::copy_options::recursive);
  return std::filesystem::absolute(folder);
}

inline void start_shell_services() {
  Engine::Headless::start_fresh();
  Engine::set_resource_folder(pack_dir().string());
  reset_shell_services();
}

}  // namespace test

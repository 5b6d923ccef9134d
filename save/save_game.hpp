#pragma once
// Saving the game to `./save`, and loading it when the program starts.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ecs/world.hpp"
#include "save/files.hpp"

namespace Save {

inline constexpr std::string_view kSavePath = "./save";

// Removes every `QuitEvent` and every `NewGame` (an event entity left without components is
// freed), writes the whole world to `./save` and puts the quit request back, so a save in
// the middle of a frame does not lose a quit asked for earlier in it. The file is replaced
// in one step (replace_file): a failed save leaves the previous file as it was and raises, and
// a `./save` that leads to anything but a regular file (or to nothing yet) is refused.
void save_game(ECS::World& world, FileSystem& files = real_files(),
               const std::string& path = std::string(kSavePath));

// The saves save_game has made in this process, counted once the world is in its image: by it
// the program tells whether the game has saved since it loaded `./save`. A save whose file
// then cannot be written counts as well: the disk failed, not the world, and the file on disk
// is still the game the player loaded, which the next start should find again.
uint64_t saves_made();

// What the start found in `./save`.
enum class StartState {
  kNewGame,     // no file, or an empty one: nothing was logged
  kLoaded,      // the saved game is in the world and simply continues
  kUnreadable,  // logged and kept as `./save.bad`; the world is as it was before the load
};

// Writes one line to the engine log.
using LogLine = std::function<void(const std::string&)>;
// The full text of a failure, as the log gives it; without one, its message.
using DescribeFailure = std::function<std::string(const std::exception_ptr&)>;

// Loads `./save` (resolved through links; a dangling link is no save yet) into `world`, the
// load target. A file that cannot be read logs "Сейв испорчен: " and then the error's full
// text, and is copied to `./save.bad` (next to the resolved file) with a line naming the copy.
// Only the reading of the world is guarded: a `./save` that leads to anything but a regular
// file (save_target), a file that exists but cannot be opened or read, or a failed copy,
// raises, and the file stays as it is.
//
// The caller starts a new game (`mark_new_game`) on kNewGame in this world, and on
// kUnreadable in a new world with a new system tree.
StartState load_at_start(ECS::World& world, const LogLine& log,
                         const DescribeFailure& describe = {}, FileSystem& files = real_files(),
                         const std::string& path = std::string(kSavePath));

// Asks for a new game: an entity holding `NewGame`. Its remover must exist.
void mark_new_game(ECS::World& world);

// Sets the file `path` leads to aside as `<file>.bad` (replacing an older one), as a file that
// cannot be read is kept, when a loaded game failed before it saved: the next start finds no
// save and begins a new game instead of meeting the same failure. A link `./save` is left
// dangling, so the next save writes the file it names again. Returns the line that says where
// the file is; nothing when there is no file. A `./save` or `.bad` that leads to anything but
// a regular file (save_target), or a failed rename, raises, and the file stays as it is.
std::optional<std::string> set_aside(FileSystem& files = real_files(),
                                     const std::string& path = std::string(kSavePath));

}  // namespace Save

#pragma once
// The few file operations that saving and loading use, behind one interface, so that a test
// can make any step fail; and the safe way to replace a file with a new image.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Save {

// What stands at a path.
enum class FileKind : uint8_t { kMissing, kRegular, kLink, kFolder, kDevice, kPipe, kSocket };

// Where a path's links lead.
struct Resolved {
  std::string path;  // the file at the end of the links; for a dangling link, the file it names
  FileKind kind = FileKind::kMissing;  // never kLink
  bool operator==(const Resolved&) const = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Follows the links of `path`. A path without links is its own end; an existing file's path
  // comes back absolute, with every link resolved. Fails when the links go round in a loop.
  virtual Resolved resolve(const std::string& path) = 0;
  // What stands at `path` itself, a link not followed.
  virtual FileKind kind_of(const std::string& path) = 0;
  // The size of an existing file in bytes.
  virtual std::uintmax_t size(const std::string& path) = 0;
  // The whole contents of a regular file.
  virtual std::vector<uint8_t> read(const std::string& path) = 0;

  // Writing a new file: create it, write, flush it to the disk, close it. Each step fails with
  // an error; `discard` closes a file after a failure and never fails. `create_new` makes the
  // file only where nothing stands yet, and never through a link: nothing when the name is
  // taken.
  virtual std::optional<int> create_new(const std::string& path) = 0;
  virtual void write(int file, std::span<const uint8_t> bytes) = 0;
  virtual void sync(int file) = 0;
  virtual void close(int file) = 0;
  virtual void discard(int file) noexcept = 0;
  // Puts `from` in the place of `to` in one step.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Removes the name `path` (a link, not what it names) if it is there; never fails.
  virtual void remove(const std::string& path) noexcept = 0;
};

// The real files of the machine.
FileSystem& real_files();

// Where `path` leads, when a save may be written and read there: a regular file, or nothing
// yet. Anything else (a folder, a device, a pipe, a socket) fails with a message naming it,
// and is never opened, renamed over or deleted.
Resolved save_target(FileSystem& files, const std::string& path);

// Replaces the file `path` leads to with `bytes` (see save_target; a dangling link gets the
// file it names, and stays a link). The image goes to a new temporary file beside that file,
// which is synced, closed and renamed over it. The temporary file is `<file>.tmp`: a stale
// file or a link under that name is removed first (never what a link names), and a folder
// there makes way for `<file>.tmp.1` to `<file>.tmp.3`. A failure at any step removes the
// temporary file, leaves the file as it was, and raises.
void replace_file(FileSystem& files, const std::string& path, std::span<const uint8_t> bytes);

}  // namespace Save

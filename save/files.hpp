#pragma once
// The few file operations that saving and loading use, behind one interface, so that a test
// can make any step fail; and the safe way to replace a file with a new image.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Save {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The path with every link resolved, or nothing when it cannot be resolved (a missing
  // file, a dangling link).
  virtual std::optional<std::string> resolve(const std::string& path) = 0;
  // The size of an existing file in bytes.
  virtual std::uintmax_t size(const std::string& path) = 0;
  // The whole contents of a file.
  virtual std::vector<uint8_t> read(const std::string& path) = 0;

  // Writing a new file: create (or truncate) it, write, flush it to the disk, close it.
  // Each step fails with an error; `discard` closes a file after a failure and never fails.
  virtual int create(const std::string& path) = 0;
  virtual void write(int file, std::span<const uint8_t> bytes) = 0;
  virtual void sync(int file) = 0;
  virtual void close(int file) = 0;
  virtual void discard(int file) noexcept = 0;
  // Puts `from` in the place of `to` in one step.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Removes a file if it is there; never fails.
  virtual void remove(const std::string& path) noexcept = 0;
};

// The real files of the machine.
FileSystem& real_files();

// Replaces the file at `path` with `bytes`: the image goes to a temporary file next to it,
// which is synced, closed and renamed over `path`. A failure at any step removes the
// temporary file, leaves `path` as it was, and raises.
void replace_file(FileSystem& files, const std::string& path, std::span<const uint8_t> bytes);

}  // namespace Save

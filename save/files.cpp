#include "save/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "save/errors.hpp"

namespace Save {
namespace {

// A loop of links ends the walk after this many, as the system's own lookup does.
constexpr int kMaxLinks = 40;

FileKind kind_of_mode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISLNK(mode)) return FileKind::kLink;
  if (S_ISDIR(mode)) return FileKind::kFolder;
  if (S_ISFIFO(mode)) return FileKind::kPipe;
  if (S_ISSOCK(mode)) return FileKind::kSocket;
  return FileKind::kDevice;
}

// The kinds that cannot hold a save, as the messages name them.
const char* kind_word(FileKind kind) {
  switch (kind) {
    case FileKind::kFolder:
      return "a folder";
    case FileKind::kDevice:
      return "a device";
    case FileKind::kPipe:
      return "a pipe";
    case FileKind::kSocket:
      return "a socket";
    default:
      return "not a regular file";
  }
}

class RealFiles final : public FileSystem {
 public:
  Resolved resolve(const std::string& path) override {
    std::string p = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
      const FileKind kind = kind_of(p);
      if (kind == FileKind::kMissing) return {p, kind};
      if (kind != FileKind::kLink) return {absolute(p), kind};
      const std::filesystem::path target = read_link(p);
      p = target.is_absolute() ? target.string()
                               : (std::filesystem::path(p).parent_path() / target).string();
    }
    throw errors::file_failed("resolve", path, ELOOP);
  }

  // A missing folder on the way counts as a missing file: creating it then says why it fails.
  FileKind kind_of(const std::string& path) override {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return kind_of_mode(st.st_mode);
    if (errno == ENOENT || errno == ENOTDIR) return FileKind::kMissing;
    throw errors::file_failed("examine", path, errno);
  }

  std::uintmax_t size(const std::string& path) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw errors::file_failed("read the size of", path, errno);
    return static_cast<std::uintmax_t>(st.st_size);
  }

  // Opened without waiting, so that a pipe put in the file's place cannot hang the start.
  std::vector<uint8_t> read(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw errors::file_failed("open", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      const int e = errno;
      ::close(fd);
      throw errors::file_failed("read", path, e);
    }
    if (!S_ISREG(st.st_mode)) {
      ::close(fd);
      throw errors::not_a_regular_file(path, path, kind_word(kind_of_mode(st.st_mode)));
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int e = errno;
        ::close(fd);
        throw errors::file_failed("read", path, e);
      }
      if (n == 0) break;
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
  }

  std::optional<int> create_new(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EEXIST || errno == ELOOP)) return std::nullopt;
    if (fd < 0) throw errors::file_failed("create", path, errno);
    open_[fd] = path;
    return fd;
  }

  void write(int file, std::span<const uint8_t> bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::write(file, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw errors::file_failed("write", path_of(file), n < 0 ? errno : EIO);
      bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
  }

  void sync(int file) override {
    if (::fsync(file) != 0) throw errors::file_failed("sync", path_of(file), errno);
  }

  // The descriptor is released whatever close reports.
  void close(int file) override {
    const std::string path = path_of(file);
    open_.erase(file);
    if (::close(file) != 0) throw errors::file_failed("close", path, errno);
  }

  void discard(int file) noexcept override {
    open_.erase(file);
    ::close(file);
  }

  void rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) throw errors::file_failed("rename", from, errno);
  }

  void remove(const std::string& path) noexcept override { ::unlink(path.c_str()); }

 private:
  static std::string absolute(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
  }

  static std::filesystem::path read_link(const std::string& path) {
    std::error_code ec;
    std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) throw errors::file_failed("read the link", path, ec.value());
    return target;
  }

  std::string path_of(int fd) const {
    auto it = open_.find(fd);
    return it == open_.end() ? std::string() : it->second;
  }
  std::map<int, std::string> open_;  // the files being written, for the error texts
};

struct Temporary {
  std::string path;
  int file = -1;
};

// A new file beside `target`, made exclusively. What stands under its name cannot redirect the
// save: a file left by a crash, or a link put in its place, is removed (the link itself, never
// what it names), so such files never pile up; anything else there is not ours to remove, and
// the next name is tried.
Temporary new_temporary(FileSystem& files, const std::string& target) {
  constexpr int kNames = 4;
  for (int n = 0; n < kNames; ++n) {
    const std::string name = target + ".tmp" + (n == 0 ? "" : "." + std::to_string(n));
    if (const auto file = files.create_new(name)) return {name, *file};
    const FileKind kind = files.kind_of(name);
    if (kind != FileKind::kRegular && kind != FileKind::kLink) continue;
    files.remove(name);
    if (const auto file = files.create_new(name)) return {name, *file};
  }
  throw errors::no_temporary_name(target + ".tmp");
}

}  // namespace

FileSystem& real_files() {
  static RealFiles files;
  return files;
}

Resolved save_target(FileSystem& files, const std::string& path) {
  Resolved target = files.resolve(path);
  if (target.kind != FileKind::kMissing && target.kind != FileKind::kRegular) {
    throw errors::not_a_regular_file(path, target.path, kind_word(target.kind));
  }
  return target;
}

void replace_file(FileSystem& files, const std::string& path, std::span<const uint8_t> bytes) {
  const std::string target = save_target(files, path).path;
  const auto [temporary, file] = new_temporary(files, target);
  bool open = true;
  try {
    files.write(file, bytes);
    files.sync(file);
    open = false;
    files.close(file);
    files.rename(temporary, target);
  } catch (...) {
    if (open) files.discard(file);
    files.remove(temporary);
    throw;
  }
}

}  // namespace Save

#include "save/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>

#include "save/errors.hpp"

namespace Save {
namespace {

class RealFiles final : public FileSystem {
 public:
  std::optional<std::string> resolve(const std::string& path) override {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
  }

  std::uintmax_t size(const std::string& path) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw errors::file_failed("read the size of", path, errno);
    return static_cast<std::uintmax_t>(st.st_size);
  }

  std::vector<uint8_t> read(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw errors::file_failed("open", path, errno);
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

  int create(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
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
  std::string path_of(int fd) const {
    auto it = open_.find(fd);
    return it == open_.end() ? std::string() : it->second;
  }
  std::map<int, std::string> open_;  // the files being written, for the error texts
};

}  // namespace

FileSystem& real_files() {
  static RealFiles files;
  return files;
}

void replace_file(FileSystem& files, const std::string& path, std::span<const uint8_t> bytes) {
  const std::string temporary = path + ".tmp";
  const int file = files.create(temporary);
  bool open = true;
  try {
    files.write(file, bytes);
    files.sync(file);
    open = false;
    files.close(file);
    files.rename(temporary, path);
  } catch (...) {
    if (open) files.discard(file);
    files.remove(temporary);
    throw;
  }
}

}  // namespace Save

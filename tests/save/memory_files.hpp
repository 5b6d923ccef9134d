#pragma once
// A file system in memory for the save tests: files, links, and one step that fails.

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "save/errors.hpp"
#include "save/files.hpp"

namespace test {

class MemoryFiles final : public Save::FileSystem {
 public:
  std::map<std::string, std::vector<uint8_t>> files;
  std::map<std::string, std::string> links;      // a link and the path it names
  std::map<std::string, Save::FileKind> others;  // folders, devices, pipes
  std::string fail_at;  // "size", "read", "create", "write", "sync", "close" or "rename"

  Save::Resolved resolve(const std::string& path) override {
    std::string p = path;
    for (int hops = 0; links.count(p); ++hops) {
      if (hops == 8) throw Save::errors::file_failed("resolve", path, ELOOP);
      p = links.at(p);
    }
    return {p, kind_of(p)};
  }
  Save::FileKind kind_of(const std::string& path) override {
    if (links.count(path)) return Save::FileKind::kLink;
    if (files.count(path)) return Save::FileKind::kRegular;
    if (others.count(path)) return others.at(path);
    return Save::FileKind::kMissing;
  }
  std::uintmax_t size(const std::string& path) override {
    fail("size", path);
    return files.at(path).size();
  }
  std::vector<uint8_t> read(const std::string& path) override {
    fail("read", path);
    return files.at(path);
  }
  std::optional<int> create_new(const std::string& path) override {
    fail("create", path);
    if (kind_of(path) != Save::FileKind::kMissing) return std::nullopt;
    files[path].clear();
    open_[next_] = path;
    return next_++;
  }
  // A failing write gets half of the bytes out first.
  void write(int file, std::span<const uint8_t> bytes) override {
    auto& f = files.at(open_.at(file));
    if (fail_at == "write") {
      f.insert(f.end(), bytes.begin(),
               bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
      fail("write", open_.at(file));
    }
    f.insert(f.end(), bytes.begin(), bytes.end());
  }
  void sync(int file) override { fail("sync", open_.at(file)); }
  void close(int file) override {
    const std::string path = open_.at(file);
    open_.erase(file);
    fail("close", path);
  }
  void discard(int file) noexcept override { open_.erase(file); }
  // Like the system's rename, a file put over a link replaces the link.
  void rename(const std::string& from, const std::string& to) override {
    fail("rename", from);
    links.erase(to);
    files[to] = files.at(from);
    files.erase(from);
  }
  void remove(const std::string& path) noexcept override {
    files.erase(path);
    links.erase(path);
  }

  bool all_closed() const { return open_.empty(); }

 private:
  void fail(const std::string& step, const std::string& path) {
    if (fail_at == step) throw Save::errors::file_failed(step, path, ENOSPC);
  }

  std::map<int, std::string> open_;
  int next_ = 3;
};

}  // namespace test

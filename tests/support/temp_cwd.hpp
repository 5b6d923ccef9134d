#pragma once
// A fresh empty directory as the working directory of a test, for the tests that read and
// write ./save.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test {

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

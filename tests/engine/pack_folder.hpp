#pragma once
// A resource pack folder made by a test, removed again at the end of the test.

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace engine_test {

class PackFolder {
 public:
  explicit PackFolder(std::string_view name)
      : path_(std::filesystem::temp_directory_path() /
              ("tribe_engine_" + std::string(name) + "_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~PackFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  PackFolder(const PackFolder&) = delete;
  PackFolder& operator=(const PackFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void write(const std::string& name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }

  // A w x h PNG filled with `rgba`; the top-left pixel is `corner`.
  void write_png(const std::string& name, int w, int h, uint32_t rgba, uint32_t corner) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_FillRect(s, nullptr, rgba);
    SDL_Rect one{0, 0, 1, 1};
    SDL_FillRect(s, &one, corner);
    IMG_SavePNG(s, (path_ / name).c_str());
    SDL_FreeSurface(s);
  }

  void copy_font(const std::string& name) const {
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", path_ / name,
                               std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace engine_test

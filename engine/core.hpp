#pragma once
// The engine's shared state and the interface a backend implements. Internal to engine/.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend.hpp"
#include "engine/draw_list.hpp"
#include "engine/input.hpp"
#include "engine/input_script.hpp"
#include "engine/panel_layout.hpp"
#include "engine/resource_pack.hpp"

namespace Engine {

struct FontSpec {
  int32_t resource = 0, size = 16;
  uint32_t colour = 0xFFFFFFFF;
  int32_t flags = 1;
  float scale_x = 1, scale_y = 1;
};

class BackendImpl {
 public:
  virtual ~BackendImpl() = default;
  // EngineInit, once the pack is read; false when the backend cannot run.
  virtual bool start() = 0;
  // Font `id` is about to exist; false (logged) when it cannot be used.
  virtual bool open_font(int32_t id, const FontSpec& face) = 0;
  virtual void measure(int32_t id, const FontSpec& face, std::string_view text, float* w,
                       float* h) = 0;
  // Shows a finished frame.
  virtual void present(const FrameRecord& frame) = 0;
  // The input events that arrived since the last call.
  virtual void poll(std::vector<InputEvent>* events) = 0;
};

struct CameraView {
  float x = 0, y = 0, scale_x = 1, scale_y = 1, angle = 0;
};

struct Core {
  Backend choice = Backend::Window;
  std::unique_ptr<BackendImpl> backend;  // the headless one exists from its choice on
  bool started = false;

  int32_t width = 1024, height = 768, vsync = 0, fullscreen = 0;
  ResourcePack pack;
  PackNeeds needs;
  std::string start_failure;
  std::vector<FontSpec> fonts;  // font id k is fonts[k - 1]

  InputState input;
  InputScript script;
  std::size_t script_next = 0;
  int64_t close_frame = 0;
  int64_t screenshot_frame = -1;
  std::string screenshot_path;
  std::string screenshot_failure;
  std::string resource_folder;
  bool echo = false;

  int64_t processed = 0;  // EngineProcess calls
  int32_t layer = 0;
  CameraView camera;
  FrameRecord current, previous;
  std::unordered_map<int32_t, PanelRect> panels;      // by id, this frame
  std::unordered_map<int32_t, PanelRect> last_child;  // by parent id, this frame
  PanelRect last_panel;

  std::vector<std::string> log;

  void write_log(std::string line);
  const FontSpec* font(int32_t id) const;
};

Core& core();

std::unique_ptr<BackendImpl> make_headless_backend();
std::unique_ptr<BackendImpl> make_window_backend();

}  // namespace Engine

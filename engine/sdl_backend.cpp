#include "engine/core.hpp"
#include "engine/errors.hpp"

namespace Engine {
namespace {

class WindowBackend : public BackendImpl {
 public:
  bool start() override {
    core().write_log(log_text::window_failed("the window", "not available yet"));
    return false;
  }
  bool open_font(int32_t, const FontSpec&) override { return false; }
  void measure(int32_t, const FontSpec&, std::string_view, float* w, float* h) override {
    *w = *h = 0;
  }
  void present(const FrameRecord&) override {}
  void poll(std::vector<InputEvent>*) override {}
};

}  // namespace

std::unique_ptr<BackendImpl> make_window_backend() { return std::make_unique<WindowBackend>(); }

}  // namespace Engine

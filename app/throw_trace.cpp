#include "app/throw_trace.hpp"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRIBE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TRIBE_ASAN 1
#endif
#ifdef TRIBE_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

constexpr int kDepth = 64;
constexpr std::size_t kKept = 16;

struct Throw {
  const void* object = nullptr;
  const std::type_info* type = nullptr;
  std::array<void*, kDepth> calls{};
  int count = 0;
};

// The last throws of this thread, the newest at `next - 1`.
struct Ring {
  std::array<Throw, kKept> throws;
  std::size_t next = 0;
};

thread_local Ring ring;

// "module(symbol+0x1f) [0x...]" from backtrace_symbols as "symbol+0x1f in module", the symbol
// demangled; "module+0x..." when the module exports no name for the address.
std::string describe(std::string_view raw) {
  const std::size_t open = raw.find('(');
  const std::size_t close = raw.find(')', open == std::string_view::npos ? 0 : open);
  if (open == std::string_view::npos || close == std::string_view::npos) return std::string(raw);
  std::string_view module = raw.substr(0, open);
  if (const std::size_t slash = module.rfind('/'); slash != std::string_view::npos) {
    module.remove_prefix(slash + 1);
  }
  const std::string_view inside = raw.substr(open + 1, close - open - 1);
  const std::size_t plus = inside.rfind('+');
  const std::string_view symbol = inside.substr(0, plus);
  const std::string_view offset =
      plus == std::string_view::npos ? std::string_view() : inside.substr(plus);
  if (symbol.empty()) return std::string(module) + std::string(offset);
  std::string name(symbol);
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), &std::free);
  if (status == 0 && demangled) name = demangled.get();
  return name + std::string(offset) + " in " + std::string(module);
}

std::vector<std::string> describe_all(void* const* calls, int count) {
  std::vector<std::string> out;
  if (count <= 0) return out;
  std::unique_ptr<char*, decltype(&std::free)> raw(backtrace_symbols(calls, count), &std::free);
  if (!raw) return out;
  for (int i = 0; i < count; ++i) out.push_back(describe(raw.get()[i]));
  return out;
}

// The first backtrace loads the unwinder; that is done at start, not while a failure is
// raised (possibly for want of memory).
const bool unwinder_loaded = [] {
  void* one[1];
  return backtrace(one, 1) >= 0;
}();

using ThrowFunction = void (*)(void*, std::type_info*, void (*)(void*));

}  // namespace

std::vector<std::string> throw_trace(const void* object, const std::type_info& type) {
  for (std::size_t i = 1; i <= kKept; ++i) {
    const Throw& t = ring.throws[(ring.next + kKept - i) % kKept];
    if (t.object == object && t.type != nullptr && *t.type == type) {
      return describe_all(t.calls.data(), t.count);
    }
  }
  return {};
}

std::vector<std::string> current_trace() {
  std::array<void*, kDepth> calls{};
  const int count = backtrace(calls.data(), kDepth);
  // Leaves out this function itself.
  return count > 1 ? describe_all(calls.data() + 1, count - 1) : std::vector<std::string>{};
}

// Every throw passes here on its way to the C++ runtime's own __cxa_throw.
namespace __cxxabiv1 {
extern "C" void __cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
  static const auto next = reinterpret_cast<ThrowFunction>(dlsym(RTLD_NEXT, "__cxa_throw"));
  (void)unwinder_loaded;
  Throw& t = ring.throws[ring.next];
  ring.next = (ring.next + 1) % kKept;
  t.object = object;
  t.type = type;
  std::array<void*, kDepth + 1> calls{};
  // The first return address is in this function; the trace starts at the throw.
  const int count = backtrace(calls.data(), kDepth + 1);
  t.count = count > 1 ? count - 1 : 0;
  for (int i = 0; i < t.count; ++i) t.calls[static_cast<std::size_t>(i)] = calls[i + 1];
#ifdef TRIBE_ASAN
  // The sanitizer's own hook of the throw may be the one this definition hides.
  __asan_handle_no_return();
#endif
  next(object, type, destroy);
  std::abort();  // not reached: the runtime's throw does not return
}
}  // namespace __cxxabiv1

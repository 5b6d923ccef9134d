/*
 * Turns an exception into log text, calling itself for each nested cause. Each level is a head
 * line with message and kind followed by its trace, taken from the throw or else from the handler.
 */
#include "app/failure_text.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "app/shell_errors.hpp"
#include "app/throw_trace.hpp"

namespace {

std::string with_trace(std::string head, const std::vector<std::string>& calls) {
  for (const std::string& call : calls) head += "\n" + shell_text::trace_line(call);
  return head;
}

}  // namespace

std::string kind_name(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // std::throw_with_nested wraps the thrown class; the wrapped one is the kind.
  constexpr std::string_view kNested = "std::_Nested_exception<";
  // "std::_Nested_exception<ECS::Error>" has 34 characters; dropping the 23 of the prefix and the
  // final '>' leaves the 10 of "ECS::Error".
  if (name.starts_with(kNested) && name.ends_with('>')) {
    name = name.substr(kNested.size(), name.size() - kNested.size() - 1);
  }
  return name;
}

std::string failure_text(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    // The cast to void gives the address of the whole thrown object, whichever base `e` refers to.
    std::vector<std::string> calls = throw_trace(dynamic_cast<const void*>(&e), typeid(e));
    if (calls.empty()) calls = current_trace();
    std::string text = with_trace(shell_text::failure_head(e.what(), kind_name(typeid(e))), calls);
    try {
      std::rethrow_if_nested(e);
    } catch (...) {
      text += "\n" + std::string(shell_text::kCausedBy) + failure_text(std::current_exception());
    }
    return text;
  } catch (...) {
    // Something thrown that is no std::exception still has a type: `throw 5` is logged as "int".
    const std::type_info* type = abi::__cxa_current_exception_type();
    const std::string kind = type != nullptr ? kind_name(*type) : "?";
    return with_trace(shell_text::failure_head(shell_text::kNoMessage, kind), current_trace());
  }
}

#pragma once
// The message of the game error a call raises, or "(no error)".

#include <exception>
#include <string>

namespace test {

template <class F>
std::string error_of(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace test

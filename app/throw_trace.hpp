#pragma once
// The call stack of a failure where it was raised. Every C++ throw records the return
// addresses of its stack, keyed by the thrown object; a handler asks for them by the object
// it caught. Rethrowing keeps the object, so the record still fits.

#include <string>
#include <typeinfo>
#include <vector>

// The calls of the stack from which `object` (the complete thrown object) of type `type` was
// thrown, innermost first, or nothing when it is not among the last throws.
std::vector<std::string> throw_trace(const void* object, const std::type_info& type);

// The calls of the current stack above the caller, innermost first.
std::vector<std::string> current_trace();

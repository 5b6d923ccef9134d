#pragma once
// How a failure that ends the run is written to the log.

#include <exception>
#include <string>
#include <typeinfo>

// "message (Kind)", then one line "  from CALL" per call of the stack where it was raised
// (where it is handled when that is not known), innermost first; then, for a failure raised
// while handling another, "Caused by: " and that failure in the same form.
std::string failure_text(const std::exception_ptr& error);

// The name of a failure's kind: its C++ class, as "ECS::Error".
std::string kind_name(const std::type_info& type);

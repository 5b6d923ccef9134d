#include "screens/log_window.hpp"

#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

void ShowLog::init() {}

void ShowLog::execute() {}

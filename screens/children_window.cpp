#include "screens/children_window.hpp"

#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

namespace Management {

void RenderFire::execute() {}

}  // namespace Management

#include "screens/victory_screen.hpp"

#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

namespace Management {

void RenderWin::execute() {}

}  // namespace Management

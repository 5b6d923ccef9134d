#include "screens/camp_menu.hpp"

#include "ecs/world.hpp"

// A step whose body is empty here is not built yet.

namespace Management {

void RenderMenu::execute() {}

}  // namespace Management

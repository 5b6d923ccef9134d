#pragma once
// The tooltip of an item kind: drawn next to the mouse in the frame in which the mouse is
// over the kind's icon, by every screen that shows items.

#include <string>

#include "ecs/entity.hpp"

// Draws, on layer 102, a grey panel by the mouse (left of it near the right edge of the
// view) with the kind's description and one line for each effect the kind has, a white
// line between the two. The kind must have `LootItem`. The panel state is as before the
// call, and later drawing goes to layer 1.
void item_tooltip(ECS::Entity kind);

// A fraction as the tooltips show it: the shortest decimal that reads back to the same
// double, in fixed notation, with at least one digit after the point ("75.0", "0.5").
std::string fraction_text(double value);

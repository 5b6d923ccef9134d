#include "screens/window_with_scroll.hpp"

// Not built yet: the scrolling list that the windows share.

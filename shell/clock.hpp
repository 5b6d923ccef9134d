#pragma once
// The monotonic clock that blinking texts and markers keep time by.

// Milliseconds since an arbitrary start; never goes back.
double monotonic_ms();

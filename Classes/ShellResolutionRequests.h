#pragma once
#include <cstdint>

// Logs the request ("Requesting Resolution: <w>x<h>", or "Requesting Native Resolution" when a side is 0) and
// asks the player's screen manager for that size, full screen, refresh rate -1 (nothing without one).
void PlayerRequestResolution(uint32_t width, uint32_t height);

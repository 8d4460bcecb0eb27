#pragma once
#include <cstdint>

// The player's target frame rate for the display link, below 1 read as 30 and above 60 as 60.
int32_t PlayerGetTargetFrameRate();

#pragma once
#include <cstdint>

// A float as a 32-bit integer: truncated toward zero, saturated outside the integer range, NaN as 0 (where a
// plain conversion is undefined).
int32_t TruncateFloatToInt(float value);

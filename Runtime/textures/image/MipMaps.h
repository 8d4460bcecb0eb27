#pragma once
#include <cstdint>

// Fills levels 1 .. n-1 of a whole mip chain from level 0: level i is max(size >> i, 1) on each axis, its
// slices one after the other. Each level halves the one before by bilinear scaling; volumes also average
// pairs of slices byte by byte (an odd last slice is not used).
void CreateMipMap(uint8_t* data, int32_t width, int32_t height, int32_t depth, int32_t format);

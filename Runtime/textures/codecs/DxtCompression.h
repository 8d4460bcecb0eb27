#pragma once
#include <cstdint>

// Compresses an RGBA32 level of width x height into DXT5 blocks of 16 bytes, row by row of 4 x 4 blocks;
// blocks over the right or top edge repeat the level's last column and row.
void CompressLevelToDXT5(const uint8_t* pixels, int32_t width, int32_t height, uint8_t* blocks);

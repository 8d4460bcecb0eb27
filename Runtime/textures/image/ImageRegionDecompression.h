#pragma once
#include <cstdint>

// Whether pixel reads decompress the format rather than read its bytes: the block-compressed formats 10-12,
// 30-36 and 41-59.
bool IsDecompressibleFormat(int32_t format);

// Where the pixels of a request lie in the buffer DecompressImageRegion made: pixel (px, py) of the request
// is at index (px - originX) + width x (py - originY). Free the pixels with FreeDecompressedRegion.
struct DecompressedRegion
{
    uint8_t* pixels;
    int32_t originX;
    int32_t originY;
    int32_t width;

    const uint8_t* Pixel(int32_t x, int32_t y) const
    {
        return pixels + (static_cast<intptr_t>(y - originY) * width + (x - originX)) * 4;
    }
};

// Decompresses what covers the request (x, y, w, h) of a width x height compressed image into a zeroed
// RGBA32 buffer under the TempAlloc label: the whole image for PVRTC, else the block rows and columns that
// hold the request. Blocks the texture decompressor does not decode stay zero.
DecompressedRegion DecompressImageRegion(const uint8_t* pixels, int32_t width, int32_t height, int32_t format,
                                         int32_t x, int32_t y, int32_t w, int32_t h);
void FreeDecompressedRegion(DecompressedRegion& region);

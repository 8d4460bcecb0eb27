/*
 * Decodes part of a compressed image into a temporary 4-byte-per-pixel buffer, so that single
 * pixels can be read from it. The request is widened to whole blocks and decoded one block row at
 * a time, except for PVRTC, which is decoded whole. The caller gets the buffer with its origin and
 * must hand it back to FreeDecompressedRegion.
 */
#include "Runtime/textures/image/ImageRegionDecompression.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/player/pvrtc/TextureImageDecompression.h"

#include <algorithm>
#include <cstring>

namespace
{
uint8_t* AllocateZeroed(int32_t width, int32_t height)
{
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    auto* buffer = static_cast<uint8_t*>(OXLEN_MALLOC(kMemTempAlloc, bytes));
    if (buffer != nullptr)
        std::memset(buffer, 0, bytes);
    return buffer;
}

// Meant for values that are not negative: 7 with multiple 4 gives 10 / 4 * 4 = 8.
int32_t RoundUp(int32_t value, int32_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

bool IsPVRTCFormat(int32_t format)
{
    return format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4;
}
} // namespace

bool IsDecompressibleFormat(int32_t format)
{
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) ||
           (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatATC_RGBA8) ||
           (format >= kTexFormatCompressed41 && format <= kTexFormatASTC_RGBA_12x12);
}

DecompressedRegion DecompressImageRegion(const uint8_t* pixels, int32_t width, int32_t height, int32_t format,
                                         int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (IsPVRTCFormat(format))
    {
        // A PVRTC pixel depends on neighbouring blocks as well as its own, so a cut-out piece
        // would decode differently at its borders.
        DecompressedRegion region{AllocateZeroed(width, height), 0, 0, width};
        if (region.pixels != nullptr)
            DecompressTextureImage(format, width, height, pixels, width, height, region.pixels);
        return region;
    }
    const int32_t edge = GetTextureSizeAlignment(format);
    // With edge 4, x = 5 and w = 6 the origin is 4 and the width is 7 rounded up to 8, so columns
    // 4 to 11 are decoded. The request itself is not checked against the image size.
    const int32_t originX = x / edge * edge;
    const int32_t originY = y / edge * edge;
    const int32_t regionWidth = RoundUp(x + w - originX, edge);
    const int32_t regionHeight = RoundUp(y + h - originY, edge);
    DecompressedRegion region{AllocateZeroed(regionWidth, regionHeight), originX, originY, regionWidth};
    // When the allocation fails the region is returned with null pixels, which callers must test
    // before calling Pixel.
    if (region.pixels == nullptr)
        return region;
    const int32_t blockRowBytes = CalculateImageSize(std::max(width, edge), edge, format);
    const int32_t columnOffset = CalculateImageSize(originX, edge, format);
    // Each block row is decoded separately because the source rows span the full image width while
    // the buffer rows span only the region.
    for (int32_t row = 0; row < regionHeight; row += edge)
    {
        const uint8_t* source =
            pixels + static_cast<intptr_t>(CalculateImageSize(std::max(width, edge), originY, format)) +
            static_cast<intptr_t>(row / edge) * blockRowBytes + columnOffset;
        uint8_t* destination = region.pixels + static_cast<intptr_t>(row) * regionWidth * 4;
        DecompressTextureImage(format, regionWidth, edge, source, regionWidth, edge, destination);
    }
    return region;
}

void FreeDecompressedRegion(DecompressedRegion& region)
{
    OXLEN_FREE(kMemTempAlloc, region.pixels);
    // Clearing the pointer leaves no dangling address in the caller's region.
    region.pixels = nullptr;
}

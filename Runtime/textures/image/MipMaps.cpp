/*
 * Builds a mip chain in place, each level computed from the one just before it in the same buffer.
 * The caller's memory must already have room for the whole chain, tightly packed with no gap
 * between rows, slices or levels. Flat levels need one scaling blit, while volume levels scale two
 * slices and average them through a temporary buffer.
 */
#include "Runtime/textures/image/MipMaps.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/textures/image/ImageReference.h"

#include <algorithm>

namespace
{
// The dimensions of one level, from which slice sizes and addresses are derived.
struct Level
{
    int32_t width;
    int32_t height;
    int32_t depth;

    Level Next() const
    {
        // Each axis stops at 1 by itself, so 8x2x1 goes to 4x1x1 and then 2x1x1.
        return {std::max(width >> 1, 1), std::max(height >> 1, 1), std::max(depth >> 1, 1)};
    }
    size_t SliceBytes(int32_t pixelBytes) const
    {
        return static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(pixelBytes);
    }
    ImageReference Slice(uint8_t* level, int32_t slice, int32_t format, int32_t pixelBytes) const
    {
        return ImageReference(width, height, width * pixelBytes, format,
                              level + slice * SliceBytes(pixelBytes));
    }
};
} // namespace

void CreateMipMap(uint8_t* data, int32_t width, int32_t height, int32_t depth, int32_t format)
{
    const int32_t pixelBytes = GetImagePixelBytes(format);
    if (data == nullptr || pixelBytes == 0 || width <= 0 || height <= 0 || depth <= 0)
        return;
    const int32_t count = CalculateMipMapCount(width, height, depth);
    uint8_t* temporary = nullptr;
    Level level = {width, height, depth};
    uint8_t* input = data;
    for (int32_t index = 0; index + 1 < count; ++index)
    {
        const Level next = level.Next();
        // The next level starts right after the last slice: a 4x4x4 level of 4-byte pixels takes
        // 256 bytes, so level 1 starts at 256 and, with its 32 bytes, level 2 at 288.
        uint8_t* output = input + level.SliceBytes(pixelBytes) * static_cast<size_t>(level.depth);
        if (level.depth < 2)
            next.Slice(output, 0, format, pixelBytes)
                .BlitImage(level.Slice(input, 0, format, pixelBytes), kImageBlitBilinear);
        else
        {
            const size_t sliceBytes = next.SliceBytes(pixelBytes);
            // Allocated at the first volume level and reused afterwards, which works because later
            // levels are never larger.
            if (temporary == nullptr)
                temporary = static_cast<uint8_t*>(
                    OXLEN_MALLOC_ALIGNED(kMemTempAlloc, static_cast<size_t>(pixelBytes) + sliceBytes, 16));
            const ImageReference odd(next.width, next.height, next.width * pixelBytes, format, temporary);
            // Halving the depth rounds down, so slice 2 * slice + 1 always exists; a depth of 5
            // reads slices 0 to 3.
            for (int32_t slice = 0; slice < next.depth; ++slice)
            {
                ImageReference even = next.Slice(output, slice, format, pixelBytes);
                even.BlitImage(level.Slice(input, 2 * slice, format, pixelBytes), kImageBlitBilinear);
                ImageReference(odd).BlitImage(level.Slice(input, 2 * slice + 1, format, pixelBytes),
                                              kImageBlitBilinear);
                uint8_t* bytes = even.GetImageData();
                // The halved even slice already lies in the output, so it is averaged there with
                // the odd one, rounding down: 10 and 13 give 11.
                for (size_t byte = 0; byte < sliceBytes; ++byte)
                    bytes[byte] = static_cast<uint8_t>((bytes[byte] + temporary[byte]) >> 1);
            }
        }
        input = output;
        level = next;
    }
    OXLEN_FREE(kMemTempAlloc, temporary);
}

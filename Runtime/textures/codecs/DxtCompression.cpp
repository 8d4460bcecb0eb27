// The DXT5 compressor: Debian's stb_dxt compiled here.
#include "Runtime/textures/codecs/DxtCompression.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#define STB_DXT_IMPLEMENTATION
#define STB_DXT_STATIC
#include <stb/stb_dxt.h>

namespace
{
// One block takes 4 * 4 * 4 = 64 bytes of pixels and gives 16 bytes.
constexpr int32_t kBlockEdge = 4;
constexpr int32_t kBlockBytes = 16;
constexpr int32_t kPixelBytes = 4;
} // namespace

// The output must hold a whole block for every started one: a 10 x 6 level gives 3 x 2 blocks, 96
// bytes.
void CompressLevelToDXT5(const uint8_t* pixels, int32_t width, int32_t height, uint8_t* blocks)
{
    uint8_t block[kBlockEdge * kBlockEdge * kPixelBytes];
    for (int32_t blockY = 0; blockY < height; blockY += kBlockEdge)
        for (int32_t blockX = 0; blockX < width; blockX += kBlockEdge)
        {
            for (int32_t y = 0; y < kBlockEdge; ++y)
            {
                // Clamping keeps the read inside the level: with height 6, the block at row 4
                // takes rows 4, 5, 5, 5.
                const int32_t row = std::min(blockY + y, height - 1);
                for (int32_t x = 0; x < kBlockEdge; ++x)
                {
                    const int32_t column = std::min(blockX + x, width - 1);
                    std::memcpy(block + (y * kBlockEdge + x) * kPixelBytes,
                                pixels + (static_cast<ptrdiff_t>(row) * width + column) * kPixelBytes,
                                kPixelBytes);
                }
            }
            // The 1 asks for the alpha half too, which makes the block 16 bytes instead of 8.
            stb_compress_dxt_block(blocks, block, 1, STB_DXT_NORMAL);
            blocks += kBlockBytes;
        }
}

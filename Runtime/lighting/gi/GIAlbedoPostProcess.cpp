/*
 * Fills the uncovered gaps of a four-byte image from their neighbours and then shrinks it.
 * PostProcessAlbedoImage drives the other two functions: it rejects unsuitable sizes first,
 * dilates back and forth between two scratch buffers, halves the last result in place and copies
 * what is left to the destination. The caller's image is only read, and a false return leaves the
 * destination untouched.
 */
#include "Runtime/lighting/gi/GIAlbedoPostProcess.h"

#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
constexpr int32_t kAlbedoBytesPerPixel = 4;
} // namespace

// The two buffers must not overlap, because neighbours are read from the source after earlier
// pixels are written. Coverage therefore grows by at most one pixel per pass.
void DilateAlbedoPass(const uint8_t* source, uint8_t* target, int32_t width, int32_t height,
                      const int32_t* chartMap)
{
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const size_t pixel = size_t(y) * size_t(width) + size_t(x);
            const uint8_t* own = source + pixel * kAlbedoBytesPerPixel;
            if (own[3] != 0)
            {
                std::memcpy(target + pixel * kAlbedoBytesPerPixel, own, kAlbedoBytesPerPixel);
                continue;
            }
            float covered = 0.0f;
            float alphaSum = 0.0f;
            float sums[3] = {0.0f, 0.0f, 0.0f};
            for (int32_t ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny)
                for (int32_t nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx)
                {
                    const size_t neighbour = size_t(ny) * size_t(width) + size_t(nx);
                    if (chartMap != nullptr && chartMap[neighbour] != chartMap[pixel])
                        continue;
                    const uint8_t* texel = source + neighbour * kAlbedoBytesPerPixel;
                    if (texel[3] == 0)
                        continue;
                    // Weighting by alpha keeps faint texels from pulling the colour: red 200 at
                    // alpha 255 and red 100 at alpha 51 give (200 + 100 * 0.2) / 1.2, stored as
                    // 183, with alpha 1.2 / 2 * 255 = 153.
                    const float alpha = texel[3] / 255.0f;
                    covered += 1.0f;
                    alphaSum += alpha;
                    for (int channel = 0; channel < 3; ++channel)
                        sums[channel] += texel[channel] / 255.0f * alpha;
                }
            // Every counted texel has an alpha of at least 1/255, so past this test alphaSum is
            // above zero and can be divided by.
            if (!(covered > 0.5f))
                continue;
            uint8_t* out = target + pixel * kAlbedoBytesPerPixel;
            for (int channel = 0; channel < 3; ++channel)
                out[channel] = static_cast<uint8_t>(sums[channel] / alphaSum * 255.0f);
            out[3] = static_cast<uint8_t>(alphaSum / covered * 255.0f);
        }
}

// Working in place holds because the output position never runs ahead of the block being read.
// Bytes 10, 20, 30 and 41 sum to 101 and give 25. Colours are not weighted by alpha here, so
// uncovered pixels count in full.
void DownsampleAlbedo(uint8_t* pixels, int32_t width, int32_t height)
{
    const int32_t halfWidth = width / 2;
    for (int32_t y = 0; y < height / 2; ++y)
        for (int32_t x = 0; x < halfWidth; ++x)
        {
            const uint8_t* top =
                pixels + (size_t(2 * y) * size_t(width) + size_t(2 * x)) * kAlbedoBytesPerPixel;
            const uint8_t* bottom = top + size_t(width) * kAlbedoBytesPerPixel;
            uint8_t* out = pixels + (size_t(y) * size_t(halfWidth) + size_t(x)) * kAlbedoBytesPerPixel;
            for (int channel = 0; channel < kAlbedoBytesPerPixel; ++channel)
                out[channel] =
                    static_cast<uint8_t>((top[channel] + top[channel + kAlbedoBytesPerPixel] +
                                          bottom[channel] + bottom[channel + kAlbedoBytesPerPixel]) >>
                                         2);
        }
}

bool PostProcessAlbedoImage(const uint8_t* image, int32_t width, int32_t height, uint8_t* destination,
                            int32_t downsampleCount, int32_t dilationPasses, bool postProcess,
                            const int32_t* chartMap)
{
    if (width <= 0 || height <= 0)
        return false;
    const size_t size = size_t(width) * size_t(height) * kAlbedoBytesPerPixel;
    if (!postProcess)
    {
        std::memcpy(destination, image, size);
        return true;
    }
    if (dilationPasses > 0 && (width < 2 || height < 2))
        return false;
    // Rehearses the halvings before anything is allocated: 12 x 12 allows two (12, 6, 3), while a
    // third fails on the odd 3.
    for (int32_t step = 0, w = width, h = height; step < downsampleCount; ++step, w /= 2, h /= 2)
        if (w % 2 != 0 || h % 2 != 0 || w < 2 || h < 2)
            return false;
    uint8_t* read = static_cast<uint8_t*>(OXLEN_MALLOC_ALIGNED(kMemTempAlloc, size, 16));
    uint8_t* written = static_cast<uint8_t*>(OXLEN_MALLOC_ALIGNED(kMemTempAlloc, size, 16));
    std::memcpy(read, image, size);
    // A pass skips pixels without covered neighbours, so the first target needs defined contents.
    std::memset(written, 0, size);
    for (int32_t pass = 0; pass < dilationPasses; ++pass)
    {
        DilateAlbedoPass(read, written, width, height, chartMap);
        // After the swap, read holds the newest image; with no passes it is still the input copy.
        std::swap(read, written);
    }
    int32_t w = width;
    int32_t h = height;
    for (int32_t step = 0; step < downsampleCount; ++step, w /= 2, h /= 2)
        DownsampleAlbedo(read, w, h);
    std::memcpy(destination, read, size_t(w) * size_t(h) * kAlbedoBytesPerPixel);
    OXLEN_FREE(kMemTempAlloc, read);
    OXLEN_FREE(kMemTempAlloc, written);
    return true;
}

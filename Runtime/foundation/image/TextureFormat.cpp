/*
 * Answers layout questions about texture formats from a byte-size table and 64-bit sets holding
 * one bit per format number. ImageSize holds the size rules for a single level; the mip functions
 * sum it over successively halved edges. Sizes are computed in unsigned arithmetic and cast back
 * to signed at the end.
 */
#include "Runtime/foundation/image/TextureFormat.h"

#include <algorithm>
#include <bit>

namespace
{
// Must not exceed 64, because each format number is also a bit position in the sets below.
constexpr int32_t kFormatTableSize = 62;

// Bytes per pixel by format number; formats not listed are 0.
constexpr int32_t kBytesPerPixel[kFormatTableSize] = {
    0,  1, 2, 3,  4, 4, 16, 2, 3, 2, // 0-9
    0,  0, 0, 2,  4, 2, 4,  8, 4, 8, // 10-19
    16, 2, 0, 12,                    // 20-23; 24-61 have no byte size
};

// Both ends are included: Bits(1, 2) is 0b110. The last number must be below 64 for the shift to
// be defined.
constexpr uint64_t Bits(int32_t first, int32_t last)
{
    uint64_t bits = 0;
    for (int32_t format = first; format <= last; ++format)
        bits |= uint64_t{1} << format;
    return bits;
}

// Number 23 is left out although it has a byte size and belongs to kFloat32, so it fails the
// validity test yet still has a pixel size.
constexpr uint64_t kValid = Bits(1, 22) | Bits(30, 36) | Bits(41, 61);
constexpr uint64_t kCompressed = Bits(10, 12) | Bits(30, 36) | Bits(41, 59);
constexpr uint64_t kHasAlpha = Bits(1, 2) | Bits(4, 6) | Bits(9, 9) | Bits(11, 14) | Bits(17, 17) |
                               Bits(20, 20) | Bits(31, 31) | Bits(33, 33) | Bits(36, 36) | Bits(46, 47) |
                               Bits(54, 59);
constexpr uint64_t kFloat32 = Bits(6, 6) | Bits(18, 20) | Bits(23, 23);
constexpr uint64_t kFourByFourBlocks = Bits(10, 12) | Bits(34, 36) | Bits(41, 47);

bool InTable(int32_t format)
{
    return format >= 0 && format < kFormatTableSize;
}

bool IsIn(uint64_t set, int32_t format)
{
    // The range test guards the shift, which is undefined for negative counts or counts of 64 and
    // more.
    return InTable(format) && ((set >> format) & 1) != 0;
}

uint32_t Level(int32_t size, int32_t level)
{
    return static_cast<uint32_t>(GetMipLevelEdge(size, level));
}

// The size rules in their order, on unsigned 32-bit values so that overflow wraps as the stored sizes do.
uint32_t ImageSize(uint32_t w, uint32_t h, int32_t format)
{
    // Partial blocks count as whole ones: a width of 5 needs 2 blocks.
    const uint32_t bx = (w + 3) / 4;
    const uint32_t by = (h + 3) / 4;
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatATC_RGB4:
        return bx * by * 8;
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8:
        return bx * by * 16;
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
        // The second factor is bits per row at 2 bits per pixel. The minimums amount to a 16x8
        // image, so a 4x4 level still takes 8 * 32 / 8 = 32 bytes.
        return (std::max(h, 8u) * std::max(2 * w, 32u) + 7) / 8;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        return (std::max(h, 8u) * std::max(4 * w, 32u) + 7) / 8;
    case kTexFormatETC_RGB4:
    case kTexFormatCompressed41:
    case kTexFormatCompressed42:
    case kTexFormatETC2_RGB4:
    case kTexFormatETC2_RGBA4:
        // At 4 bits per pixel with a 4x4 minimum, a 1x1 level takes 4 * 16 / 8 = 8 bytes.
        return (std::max(h, 4u) * std::max(4 * w, 16u) + 7) / 8;
    case kTexFormatYUV422:
        return w * h * 2;
    case kTexFormatCompressed43:
    case kTexFormatCompressed44:
    case kTexFormatETC2_RGBA8:
        return (std::max(8 * w, 32u) * std::max(h, 4u) + 7) / 8;
    default:
        break;
    }
    if (format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGBA_12x12)
    {
        static constexpr uint32_t kFootprints[6] = {4, 5, 6, 8, 10, 12};
        // The same six footprints serve the RGB and then the RGBA numbers: format 56 gives (56 -
        // 48) % 6 = 2, a 6x6 block. At 16 bytes per block, a 10x10 image takes 2 * 2 * 16 = 64
        // bytes.
        const uint32_t n = kFootprints[(format - kTexFormatASTC_RGB_4x4) % 6];
        return ((w + n - 1) / n) * ((h + n - 1) / n) * 16;
    }
    // Formats without a pixel size end up here too and give 0.
    return h * (w * static_cast<uint32_t>(GetBytesFromTextureFormat(format)));
}
} // namespace

int32_t GetBytesFromTextureFormat(int32_t format)
{
    return InTable(format) ? kBytesPerPixel[format] : 0;
}

int32_t GetRowBytesFromWidthAndFormat(int32_t width, int32_t format)
{
    // Multiplied as unsigned, because signed overflow would be undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(width) *
                                static_cast<uint32_t>(GetBytesFromTextureFormat(format)));
}

bool IsValidTextureFormat(int32_t format)
{
    return IsIn(kValid, format);
}

bool IsCompressedTextureFormat(int32_t format)
{
    return IsIn(kCompressed, format);
}

bool HasAlphaTextureFormat(int32_t format)
{
    return IsIn(kHasAlpha, format);
}

bool IsFloat32TextureFormat(int32_t format)
{
    return IsIn(kFloat32, format);
}

int32_t GetTextureSizeAlignment(int32_t format)
{
    return IsIn(kFourByFourBlocks, format) ? 4 : 1;
}

int32_t GetTextureFormatMinimumLevelSize(int32_t format)
{
    // The larger edge of the 16x8 minimum that ImageSize applies to these formats.
    if (format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2)
        return 16;
    if (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4)
        return 8;
    return GetTextureSizeAlignment(format);
}

int32_t GetTextureFormatPadding(int32_t format)
{
    return IsCompressedTextureFormat(format) ? 0 : GetBytesFromTextureFormat(format);
}

int32_t CalculateImageSize(int32_t width, int32_t height, int32_t format)
{
    // Only negative edges are refused. Zero goes on to ImageSize, where formats with a minimum
    // still give their smallest size.
    if (width < 0 || height < 0)
        return 0;
    return static_cast<int32_t>(
        ImageSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height), format));
}

int32_t CalculateMipMapCount(int32_t width, int32_t height, int32_t depth)
{
    // The 1 in the list gives empty or negative sizes one level. For 256x64 the bit width of 256
    // is 9, so there are 9 levels.
    const int32_t largest = std::max({width, height, depth, 1});
    return static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(largest)));
}

int32_t CalculateMipMapOffset(int32_t width, int32_t height, int32_t format, int32_t level)
{
    if (width <= 0 || height <= 0 || level <= 0)
        return 0;
    uint32_t offset = 0;
    // The level index is capped at 31 because shifting a 32-bit edge further is undefined, and by
    // then the edge is already 1. For 4x4 RGBA32, level 2 starts at 64 + 16 = 80.
    for (int32_t index = 0; index < level; ++index)
        offset += ImageSize(Level(width, std::min(index, 31)), Level(height, std::min(index, 31)), format);
    return static_cast<int32_t>(offset);
}

int32_t CalculateImageMipMapSize(int32_t width, int32_t height, int32_t format)
{
    // The offset just past the last level is the size of the chain: 64 + 16 + 4 = 84 bytes for 4x4
    // RGBA32.
    return CalculateMipMapOffset(width, height, format, CalculateMipMapCount(width, height, 1));
}

int32_t CalculateClosestMipLevel(int32_t sourceWidth, int32_t sourceHeight, int32_t targetWidth,
                                 int32_t targetHeight)
{
    // The exponent of the next power of two: 5 rounds up to 8 and gives 3. Values below 1 count as
    // 1 and give 0.
    const auto log2Ceiling = [](int32_t value) {
        return static_cast<int32_t>(
            std::countr_zero(std::bit_ceil(static_cast<uint32_t>(std::max(value, 1)))));
    };
    const int32_t across = log2Ceiling(sourceWidth) - log2Ceiling(targetWidth);
    const int32_t down = log2Ceiling(sourceHeight) - log2Ceiling(targetHeight);
    return std::max({0, across, down});
}

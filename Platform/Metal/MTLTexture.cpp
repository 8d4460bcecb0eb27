/*
 * Keeps texture contents in ordinary memory, one tightly packed byte vector for each pair of mip
 * level and slice. The constructor sizes the vectors from the descriptor; uploads and readbacks
 * then check their region against the level and copy it row by row between the caller's stride and
 * the packed one. The size helpers are shared by allocation, checking and copying, so the three
 * must keep agreeing on a level's dimensions.
 */
#include "Platform/Metal/MTLTexture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{
std::atomic<int> s_LiveTextures{0};
} // namespace

// Returns 0 for a format not listed; the constructor then allocates no pixels and HoldsRegion
// refuses every region, so a new format needs an entry here before its contents can be kept.
uint32_t MTLPixelFormatBytesPerPixel(MTLPixelFormat format)
{
    switch (format)
    {
    case MTLPixelFormatA8Unorm:
    case MTLPixelFormatR8Unorm:
    case MTLPixelFormatR8Unorm_sRGB:
    case MTLPixelFormatStencil8:
        return 1;
    case MTLPixelFormatR16Unorm:
    case MTLPixelFormatR16Float:
    case MTLPixelFormatB5G6R5Unorm:
    case MTLPixelFormatA1BGR5Unorm:
    case MTLPixelFormatABGR4Unorm:
        return 2;
    case MTLPixelFormatR32Uint:
    case MTLPixelFormatR32Float:
    case MTLPixelFormatRG16Float:
    case MTLPixelFormatRGBA8Unorm:
    case MTLPixelFormatRGBA8Unorm_sRGB:
    case MTLPixelFormatBGRA8Unorm:
    case MTLPixelFormatBGRA8Unorm_sRGB:
    case MTLPixelFormatRGB10A2Unorm:
    case MTLPixelFormatRG11B10Float:
    case MTLPixelFormatDepth32Float:
        return 4;
    case MTLPixelFormatRG32Uint:
    case MTLPixelFormatRG32Float:
    case MTLPixelFormatRGBA16Float:
        return 8;
    case MTLPixelFormatRGBA32Uint:
    case MTLPixelFormatRGBA32Float:
        return 16;
    default:
        return 0;
    }
}

MTLTextureDescriptor MTLTextureDescriptor::texture2DDescriptorWithPixelFormat(MTLPixelFormat format,
                                                                              uint32_t width, uint32_t height,
                                                                              bool mipmapped)
{
    MTLTextureDescriptor descriptor;
    descriptor.pixelFormat = format;
    descriptor.width = width;
    descriptor.height = height;
    if (mipmapped)
    {
        // Halves the larger side, rounding down, until it reaches 1, and counts the levels: 70 by
        // 50 goes 70, 35, 17, 8, 4, 2, 1 and gets 7.
        uint32_t largest = width > height ? width : height;
        descriptor.mipmapLevelCount = 1;
        while (largest > 1)
        {
            largest /= 2;
            ++descriptor.mipmapLevelCount;
        }
    }
    return descriptor;
}

MTLTexture::MTLTexture(const MTLTextureDescriptor& descriptor) : m_Descriptor(descriptor)
{
    ++s_LiveTextures;
    const uint32_t bytesPerPixel = MTLPixelFormatBytesPerPixel(descriptor.pixelFormat);
    const uint32_t slices = SliceCount();
    // Sized before the format check, so that Storage finds a vector, though an empty one, even for
    // a format without a known pixel size.
    m_Storage.resize(static_cast<size_t>(descriptor.mipmapLevelCount) * slices);
    if (bytesPerPixel == 0)
        return;
    for (uint32_t level = 0; level < descriptor.mipmapLevelCount; ++level)
        for (uint32_t slice = 0; slice < slices; ++slice)
            Storage(level, slice)
                .assign(static_cast<size_t>(LevelWidth(level)) * LevelHeight(level) * LevelDepth(level) *
                            bytesPerPixel,
                        0);
}

MTLTexture::~MTLTexture()
{
    --s_LiveTextures;
}

// Cube faces count as slices, so a cube with an array length of 2 has 12. An array length of 0 is
// treated as 1.
uint32_t MTLTexture::SliceCount() const
{
    const uint32_t faces = m_Descriptor.textureType == MTLTextureTypeCube ? 6 : 1;
    return faces * std::max(m_Descriptor.arrayLength, 1u);
}

// Each level halves the size, rounding down, but never below 1: a width of 5 gives 5, 2, 1, 1.
uint32_t MTLTexture::LevelWidth(uint32_t level) const
{
    return std::max(m_Descriptor.width >> level, 1u);
}

uint32_t MTLTexture::LevelHeight(uint32_t level) const
{
    return std::max(m_Descriptor.height >> level, 1u);
}

// Only 3D textures have depth that shrinks by level; for other types layers are slices, and depth
// is 1.
uint32_t MTLTexture::LevelDepth(uint32_t level) const
{
    return m_Descriptor.textureType == MTLTextureType3D ? std::max(m_Descriptor.depth >> level, 1u) : 1u;
}

// Slices of one level lie next to each other: in a cube, level 2 and face 3 give index 2 * 6 + 3 =
// 15. Nothing is range checked here, so callers must pass a level and slice that exist.
std::vector<uint8_t>& MTLTexture::Storage(uint32_t level, uint32_t slice)
{
    return m_Storage[static_cast<size_t>(level) * SliceCount() + slice];
}

const std::vector<uint8_t>& MTLTexture::Storage(uint32_t level, uint32_t slice) const
{
    return m_Storage[static_cast<size_t>(level) * SliceCount() + slice];
}

bool MTLTexture::HoldsRegion(const MTLRegion& region, uint32_t level) const
{
    if (level >= m_Descriptor.mipmapLevelCount || MTLPixelFormatBytesPerPixel(PixelFormat()) == 0)
        return false;
    // Summed in 64 bits, because an origin near the 32-bit limit plus a size could wrap round to a
    // small number and pass the test.
    const uint64_t right = static_cast<uint64_t>(region.origin.x) + region.size.width;
    const uint64_t bottom = static_cast<uint64_t>(region.origin.y) + region.size.height;
    const uint64_t back = static_cast<uint64_t>(region.origin.z) + region.size.depth;
    return right <= LevelWidth(level) && bottom <= LevelHeight(level) && back <= LevelDepth(level);
}

void MTLTexture::ReplaceRegion(const MTLRegion& region, uint32_t level, uint32_t slice, const void* bytes,
                               size_t bytesPerRow, size_t bytesPerImage)
{
    // Recorded before the checks, so a call that copies nothing still appears in the list.
    m_ReplaceCalls.push_back({level, slice, region, bytesPerRow, bytesPerImage});
    // HoldsRegion knows nothing of slices, so the slice is tested here, before Storage indexes
    // with it.
    if (bytes == nullptr || slice >= SliceCount() || !HoldsRegion(region, level))
        return;
    const size_t pixelBytes = MTLPixelFormatBytesPerPixel(PixelFormat());
    const size_t rowBytes = region.size.width * pixelBytes;
    const size_t levelRow = LevelWidth(level) * pixelBytes;
    const size_t levelImage = levelRow * LevelHeight(level);
    std::vector<uint8_t>& storage = Storage(level, slice);
    const auto* source = static_cast<const uint8_t*>(bytes);
    // The caller's strides step through the source, the level's own through the storage. With 4
    // bytes a pixel and a level 8 wide, a region at x 2, y 1, z 0 starts at byte 1 * 32 + 2 * 4 =
    // 40.
    for (uint32_t z = 0; z < region.size.depth; ++z)
        for (uint32_t row = 0; row < region.size.height; ++row)
            std::memcpy(storage.data() + (region.origin.z + z) * levelImage +
                            (region.origin.y + row) * levelRow + region.origin.x * pixelBytes,
                        source + z * bytesPerImage + row * bytesPerRow, rowBytes);
}

void MTLTexture::ReplaceRegion(const MTLRegion& region, uint32_t level, const void* bytes, size_t bytesPerRow)
{
    // An image stride of 0 suits a region one plane deep, where z stays 0 and the stride has no
    // effect.
    ReplaceRegion(region, level, 0, bytes, bytesPerRow, 0);
}

// Reads slice 0 only. When the region does not fit the level, the caller's buffer is left
// untouched.
void MTLTexture::GetBytes(void* bytes, size_t bytesPerRow, const MTLRegion& region, uint32_t level) const
{
    if (bytes == nullptr || !HoldsRegion(region, level))
        return;
    const size_t pixelBytes = MTLPixelFormatBytesPerPixel(PixelFormat());
    const size_t levelRow = LevelWidth(level) * pixelBytes;
    const std::vector<uint8_t>& storage = Storage(level, 0);
    auto* destination = static_cast<uint8_t*>(bytes);
    for (uint32_t row = 0; row < region.size.height; ++row)
        std::memcpy(destination + row * bytesPerRow,
                    storage.data() + (region.origin.y + row) * levelRow + region.origin.x * pixelBytes,
                    region.size.width * pixelBytes);
}

int MTLTexture::LiveCount()
{
    return s_LiveTextures.load();
}

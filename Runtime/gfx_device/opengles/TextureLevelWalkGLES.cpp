/*
 * Works out where each face and mip level lies in one block of texture data, and whether the block
 * is large enough. The constructor sizes the levels once and sets the verdict; Image then adds up
 * those stored sizes to find an offset. Sizes that cannot be represented become a maximum value
 * that carries through the sums, so an overflow cannot pass for a small size.
 */
#include "Runtime/gfx_device/opengles/TextureLevelWalkGLES.h"

#include "Runtime/foundation/image/TextureFormat.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int32_t kLargestEdge = 65536;
constexpr size_t kUncountable = std::numeric_limits<size_t>::max();

// a x b, or kUncountable when the product does not fit.
size_t MultiplyBytes(size_t a, size_t b)
{
    // The division tests for overflow before multiplying; b is checked for zero first to keep it
    // valid.
    if (a == kUncountable || b == kUncountable || (b != 0 && a > kUncountable / b))
        return kUncountable;
    return a * b;
}
} // namespace

size_t TextureImageBytes(int32_t format, int32_t width, int32_t height)
{
    if (width > kLargestEdge || height > kLargestEdge || !IsValidTextureFormat(format))
        return kUncountable;
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (!IsCompressedTextureFormat(format))
    {
        const auto pixel = static_cast<size_t>(GetBytesFromTextureFormat(format));
        // A pixel size of 0 means an unknown layout and is reported as uncountable, not as an
        // empty image.
        return pixel == 0 ? kUncountable : MultiplyBytes(MultiplyBytes(pixel, size_t(width)), size_t(height));
    }
    // Every block rule gives at most one byte a texel at these edges, so the 32-bit rule cannot wrap.
    return static_cast<size_t>(static_cast<uint32_t>(GetImageSizeInBytes(width, height, format)));
}

TextureLevelWalk::TextureLevelWalk(const TextureLevelRequest& request) : m_Request(request)
{
    m_Request.levelCount = std::max(m_Request.levelCount, 0);
    m_Request.faceCount = std::max(m_Request.faceCount, 1);
    if (m_Request.levelCount > kMaxLevels)
    {
        m_Needed = kUncountable;
        return;
    }
    size_t needed = 0;
    for (int32_t level = 0; level < m_Request.levelCount; ++level)
    {
        const size_t slice = TextureImageBytes(m_Request.format, GetMipLevelEdge(m_Request.width, level),
                                               GetMipLevelEdge(m_Request.height, level));
        m_LevelSizes[level] = MultiplyBytes(slice, size_t(GetMipLevelEdge(m_Request.depth, level)));
        // The subtraction form cannot wrap, whereas adding first could.
        needed = m_LevelSizes[level] == kUncountable || needed > kUncountable - m_LevelSizes[level]
                     ? kUncountable
                     : needed + m_LevelSizes[level];
    }
    m_Needed = needed;
    // Levels are checked against one face's stride, so the strides of all faces together must also
    // fit the data.
    const bool facesFit =
        m_Request.faceCount == 1 ||
        MultiplyBytes(m_Request.faceStride, size_t(m_Request.faceCount)) <= request.dataSize;
    m_Fits = needed != kUncountable && needed <= AvailableBytes() && facesFit;
}

size_t TextureLevelWalk::AvailableBytes() const
{
    return m_Request.faceCount > 1 ? m_Request.faceStride : m_Request.dataSize;
}

TextureLevelImage TextureLevelWalk::Image(int32_t face, int32_t level) const
{
    TextureLevelImage image = {};
    image.face = face;
    image.level = level;
    image.width = GetMipLevelEdge(m_Request.width, level);
    image.height = GetMipLevelEdge(m_Request.height, level);
    image.depth = GetMipLevelEdge(m_Request.depth, level);
    image.offset = m_Request.faceCount > 1 ? static_cast<size_t>(face) * m_Request.faceStride : 0;
    // With 4-byte pixels and edges 4, 2, 1 the levels take 64, 16 and 4 bytes. Level 2 starts at
    // 80, and in face 1 with a stride of 84 at 164.
    for (int32_t earlier = 0; earlier < level; ++earlier)
        image.offset += m_LevelSizes[earlier];
    image.size = m_LevelSizes[level];
    image.sliceSize = image.size / static_cast<size_t>(image.depth);
    return image;
}

#pragma once
#include <cstddef>
#include <cstdint>

// Where each level image of a texture upload lies in the caller's data: face f's levels start f x face stride
// bytes in, one after another, level j of w x h x d texels being max(w >> j, 1) x max(h >> j, 1) x
// max(d >> j, 1) in the texture format. The walk checks the data first: it never hands out an image that
// ends past the data (or, with several faces, past its face's stride).
struct TextureLevelImage
{
    int32_t face;
    int32_t level;
    int32_t width;
    int32_t height;
    int32_t depth;
    size_t offset;
    // Bytes of one depth slice and of the whole image.
    size_t sliceSize;
    size_t size;
};

struct TextureLevelRequest
{
    int32_t format;
    int32_t faceCount;
    // Bytes between the starts of two faces; the data holds faceCount strides. Unused for one face.
    size_t faceStride;
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t levelCount;
    size_t dataSize;
};

// Bytes of one width x height image of the texture format, as 64-bit; SIZE_MAX for an edge above 65,536
// texels (no device holds one) or a format without a size.
size_t TextureImageBytes(int32_t format, int32_t width, int32_t height);

class TextureLevelWalk
{
public:
    explicit TextureLevelWalk(const TextureLevelRequest& request);

    // Whether the data holds every level of every face.
    bool Fits() const { return m_Fits; }
    // Bytes the levels of one face need; SIZE_MAX when they cannot be counted (more than 32 levels, or an
    // image of no size).
    size_t NeededBytes() const { return m_Needed; }
    // The bytes the levels of one face may take: the face stride for several faces, else the data size.
    size_t AvailableBytes() const;
    // The level's image; only when the walk fits.
    TextureLevelImage Image(int32_t face, int32_t level) const;

private:
    static constexpr int32_t kMaxLevels = 32;

    TextureLevelRequest m_Request;
    size_t m_LevelSizes[kMaxLevels] = {};
    size_t m_Needed = 0;
    bool m_Fits = false;
};

#pragma once
#include "Platform/Foundation/ReferenceCounted.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Textures of the Metal layer: descriptors, and textures that hold the bytes of every slice and level for
// the uncompressed pixel formats the layer knows (MTLPixelFormatBytesPerPixel); textures of other formats
// (the compressed ones) keep only their descriptor and the writes they were asked for.

enum MTLPixelFormat : uint32_t
{
    MTLPixelFormatInvalid = 0,
    MTLPixelFormatA8Unorm = 1,
    MTLPixelFormatR8Unorm = 10,
    MTLPixelFormatR8Unorm_sRGB = 11,
    MTLPixelFormatR16Unorm = 20,
    MTLPixelFormatR16Float = 25,
    MTLPixelFormatB5G6R5Unorm = 40,
    MTLPixelFormatA1BGR5Unorm = 41,
    MTLPixelFormatABGR4Unorm = 42,
    MTLPixelFormatR32Uint = 53,
    MTLPixelFormatR32Float = 55,
    MTLPixelFormatRG16Float = 65,
    MTLPixelFormatRGBA8Unorm = 70,
    MTLPixelFormatRGBA8Unorm_sRGB = 71,
    MTLPixelFormatBGRA8Unorm = 80,
    MTLPixelFormatBGRA8Unorm_sRGB = 81,
    MTLPixelFormatRGB10A2Unorm = 90,
    MTLPixelFormatRG11B10Float = 92,
    MTLPixelFormatRG32Uint = 103,
    MTLPixelFormatRG32Float = 105,
    MTLPixelFormatRGBA16Float = 115,
    MTLPixelFormatRGBA32Uint = 123,
    MTLPixelFormatRGBA32Float = 125,
    MTLPixelFormatPVRTC_RGB_2BPP = 160,
    MTLPixelFormatPVRTC_RGB_2BPP_sRGB = 161,
    MTLPixelFormatPVRTC_RGB_4BPP = 162,
    MTLPixelFormatPVRTC_RGB_4BPP_sRGB = 163,
    MTLPixelFormatPVRTC_RGBA_2BPP = 164,
    MTLPixelFormatPVRTC_RGBA_2BPP_sRGB = 165,
    MTLPixelFormatPVRTC_RGBA_4BPP = 166,
    MTLPixelFormatPVRTC_RGBA_4BPP_sRGB = 167,
    MTLPixelFormatEAC_R11Unorm = 170,
    MTLPixelFormatEAC_R11Snorm = 172,
    MTLPixelFormatEAC_RG11Unorm = 174,
    MTLPixelFormatEAC_RG11Snorm = 176,
    MTLPixelFormatEAC_RGBA8 = 178,
    MTLPixelFormatEAC_RGBA8_sRGB = 179,
    MTLPixelFormatETC2_RGB8 = 180,
    MTLPixelFormatETC2_RGB8_sRGB = 181,
    MTLPixelFormatETC2_RGB8A1 = 182,
    MTLPixelFormatETC2_RGB8A1_sRGB = 183,
    MTLPixelFormatDepth32Float = 252,
    MTLPixelFormatStencil8 = 253,
};

// Bytes of one pixel of an uncompressed format the layer stores; 0 for formats it only records.
uint32_t MTLPixelFormatBytesPerPixel(MTLPixelFormat format);

enum MTLTextureType : uint32_t
{
    MTLTextureType2D = 2,
    MTLTextureType2DMultisample = 4,
    MTLTextureTypeCube = 5,
    MTLTextureType3D = 7,
};

struct MTLOrigin
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t z = 0;
};

struct MTLSize
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
};

struct MTLRegion
{
    MTLOrigin origin;
    MTLSize size;
};

inline MTLRegion MTLRegionMake2D(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    return MTLRegion{{x, y, 0}, {width, height, 1}};
}

struct MTLTextureDescriptor
{
    MTLTextureType textureType = MTLTextureType2D;
    MTLPixelFormat pixelFormat = MTLPixelFormatBGRA8Unorm;
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t depth = 1;
    uint32_t arrayLength = 1;
    uint32_t mipmapLevelCount = 1;
    uint32_t sampleCount = 1;

    static MTLTextureDescriptor texture2DDescriptorWithPixelFormat(MTLPixelFormat format, uint32_t width,
                                                                   uint32_t height, bool mipmapped);
};

class MTLTexture : public ReferenceCounted
{
public:
    explicit MTLTexture(const MTLTextureDescriptor& descriptor);
    ~MTLTexture() override;

    const MTLTextureDescriptor& Descriptor() const { return m_Descriptor; }
    MTLPixelFormat PixelFormat() const { return m_Descriptor.pixelFormat; }
    const std::string& Label() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

    // The slices a level has: 6 faces of a cube, each array element, and for a volume its depth at the
    // level (slice numbers select the face or element, the region's z the depth).
    uint32_t SliceCount() const;
    uint32_t LevelWidth(uint32_t level) const;
    uint32_t LevelHeight(uint32_t level) const;
    uint32_t LevelDepth(uint32_t level) const;

    // One write as asked: the level, the slice, the region and the row and image sizes given.
    struct ReplaceCall
    {
        uint32_t level;
        uint32_t slice;
        MTLRegion region;
        size_t bytesPerRow;
        size_t bytesPerImage;
    };
    // Writes the region of a level and slice from rows of bytesPerRow bytes (images of bytesPerImage for
    // volumes). Recorded always; stored for the formats the layer holds and regions inside the level.
    void ReplaceRegion(const MTLRegion& region, uint32_t level, uint32_t slice, const void* bytes,
                       size_t bytesPerRow, size_t bytesPerImage);
    void ReplaceRegion(const MTLRegion& region, uint32_t level, const void* bytes, size_t bytesPerRow);
    // Reads the region of a level of slice 0 into rows of bytesPerRow bytes; nothing for a region outside
    // the level or a format the layer does not hold.
    void GetBytes(void* bytes, size_t bytesPerRow, const MTLRegion& region, uint32_t level) const;
    const std::vector<ReplaceCall>& ReplaceCalls() const { return m_ReplaceCalls; }

    // The stored bytes of a level and slice (all depths of a volume level); empty when not held.
    std::vector<uint8_t>& Storage(uint32_t level, uint32_t slice);
    const std::vector<uint8_t>& Storage(uint32_t level, uint32_t slice) const;

    // Textures alive in the process (tests check that released ones are gone).
    static int LiveCount();

private:
    bool HoldsRegion(const MTLRegion& region, uint32_t level) const;

    MTLTextureDescriptor m_Descriptor;
    std::string m_Label;
    // Level-major: the slices of level 0, then of level 1, ...
    std::vector<std::vector<uint8_t>> m_Storage;
    std::vector<ReplaceCall> m_ReplaceCalls;
};

#pragma once
#include "Platform/Foundation/ReferenceCounted.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Pixel buffers and texture caches. Pixel buffers hold 32-bit BGRA pixels in memory. A GLES texture cache
// wraps a buffer as a texture of its context's share group: Linux has no shared surfaces, so each wrap
// uploads the pixels once (GL_BGRA_EXT where the context offers "GL_EXT_texture_format_BGRA8888", else
// swizzled to RGBA). A Metal texture cache makes textures of the recording Metal layer, which hold no
// pixels. Objects are counted by references: Create functions hand out one, Release drops one.

using CVReturn = int32_t;
constexpr CVReturn kCVReturnSuccess = 0;
constexpr CVReturn kCVReturnInvalidArgument = -6661;
constexpr CVReturn kCVReturnAllocationFailed = -6662;
constexpr CVReturn kCVReturnInvalidPixelFormat = -6680;
constexpr CVReturn kCVReturnPixelBufferNotOpenGLCompatible = -6683;

constexpr uint32_t kCVPixelFormatType_32BGRA = 0x42475241; // 'BGRA'

class CVObject : public ReferenceCounted
{
};

struct CVPixelBufferAttributes
{
    bool openGLESCompatible = false;
    bool metalCompatible = false;
};

class CVPixelBuffer : public CVObject
{
public:
    // The pixels are zeroed; BaseAddress is null when the memory could not be had.
    CVPixelBuffer(uint32_t width, uint32_t height, CVPixelBufferAttributes attributes);
    ~CVPixelBuffer() override;

    // Pixel buffers alive in the process (tests check that released ones are gone).
    static int LiveCount();

    uint32_t Width() const { return m_Width; }
    uint32_t Height() const { return m_Height; }
    size_t BytesPerRow() const { return size_t(m_Width) * 4; }
    const CVPixelBufferAttributes& Attributes() const { return m_Attributes; }
    uint8_t* BaseAddress() { return m_Pixels.get(); }
    const uint8_t* BaseAddress() const { return m_Pixels.get(); }

private:
    uint32_t m_Width;
    uint32_t m_Height;
    CVPixelBufferAttributes m_Attributes;
    struct FreePixels
    {
        void operator()(uint8_t* pixels) const { std::free(pixels); }
    };
    std::unique_ptr<uint8_t, FreePixels> m_Pixels;
};

// Only kCVPixelFormatType_32BGRA; a zero size is an invalid argument.
CVReturn CVPixelBufferCreate(uint32_t width, uint32_t height, uint32_t pixelFormat,
                             const CVPixelBufferAttributes& attributes, CVPixelBuffer** buffer);
uint32_t CVPixelBufferGetWidth(const CVPixelBuffer* buffer);
uint32_t CVPixelBufferGetHeight(const CVPixelBuffer* buffer);

// What a texture cache has done, for diagnostics and tests.
struct CVTextureCacheStatistics
{
    int texturesMade = 0;
    int texturesLive = 0;
    // The most textures of the cache alive at one time.
    int texturesLivePeak = 0;
    int flushes = 0;
};

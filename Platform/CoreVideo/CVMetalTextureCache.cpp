/*
 * Creates Metal textures of a pixel buffer's size and keeps count of them. A create call checks
 * its arguments, asks the cache's device for a texture and wraps it in an object that retains both
 * cache and buffer. That object reports its creation and its end to the cache's statistics. No
 * texture is reused, so a flush is merely counted.
 */
#include "Platform/CoreVideo/CVMetalTextureCache.h"

#include "Platform/Metal/Metal.h"

#include <algorithm>

CVMetalTexture::CVMetalTexture(CVMetalTextureCache* cache, MTLTexture* texture, CVPixelBuffer* buffer)
    : m_Cache(cache), m_Texture(texture), m_Buffer(buffer)
{
    // The texture itself is not retained: the wrapper takes over the reference it was created with
    // and releases it in the destructor.
    m_Cache->Retain();
    m_Buffer->Retain();
    m_Cache->TextureMade();
}

CVMetalTexture::~CVMetalTexture()
{
    m_Texture->Release();
    m_Cache->TextureReleased();
    m_Buffer->Release();
    // The cache goes last, since this may be its final reference and TextureReleased above still
    // needs it.
    m_Cache->Release();
}

void CVMetalTextureCache::TextureMade()
{
    ++m_Statistics.texturesMade;
    ++m_Statistics.texturesLive;
    // Two made, one released and one more made give 3 made, 2 live and a peak of 2.
    m_Statistics.texturesLivePeak = std::max(m_Statistics.texturesLivePeak, m_Statistics.texturesLive);
}

void CVMetalTextureCache::TextureReleased()
{
    --m_Statistics.texturesLive;
}

CVReturn CVMetalTextureCacheCreate(MTLDevice* device, CVMetalTextureCache** cache)
{
    *cache = nullptr;
    if (device == nullptr)
        return kCVReturnInvalidArgument;
    *cache = new CVMetalTextureCache(device);
    return kCVReturnSuccess;
}

CVReturn CVMetalTextureCacheCreateTextureFromImage(CVMetalTextureCache* cache, CVPixelBuffer* buffer,
                                                   uint32_t pixelFormat, uint32_t width, uint32_t height,
                                                   size_t planeIndex, CVMetalTexture** texture)
{
    *texture = nullptr;
    // The output is already null here, so a refused call leaves no stale pointer behind.
    if (cache == nullptr || buffer == nullptr || planeIndex != 0 || width != buffer->Width() ||
        height != buffer->Height())
        return kCVReturnInvalidArgument;
    if (pixelFormat != MTLPixelFormatBGRA8Unorm)
        return kCVReturnInvalidPixelFormat;
    MTLTexture* metalTexture =
        cache->Device()->NewTextureWithDescriptor(MTLTextureDescriptor::texture2DDescriptorWithPixelFormat(
            MTLPixelFormatBGRA8Unorm, width, height, false));
    *texture = new CVMetalTexture(cache, metalTexture, buffer);
    return kCVReturnSuccess;
}

MTLTexture* CVMetalTextureGetTexture(const CVMetalTexture* texture)
{
    return texture != nullptr ? texture->Texture() : nullptr;
}

void CVMetalTextureCacheFlush(CVMetalTextureCache* cache, uint64_t)
{
    if (cache != nullptr)
        cache->Flush();
}

/*
 * Declares a reference-counted Metal texture wrapper and the cache that creates and counts such
 * wrappers. Wrappers keep their cache alive, not the other way round, so the cache can be released
 * while textures are still in use.
 */
#pragma once
#include "Platform/CoreVideo/CoreVideo.h"

class MTLDevice;
class MTLTexture;
class CVMetalTextureCache;

class CVMetalTexture : public CVObject
{
public:
    CVMetalTexture(CVMetalTextureCache* cache, MTLTexture* texture, CVPixelBuffer* buffer);
    ~CVMetalTexture() override;
    MTLTexture* Texture() const { return m_Texture; }

private:
    CVMetalTextureCache* m_Cache;
    MTLTexture* m_Texture;
    // Retained for the wrapper's whole life, so the pixel buffer cannot go before the texture.
    CVPixelBuffer* m_Buffer;
};

class CVMetalTextureCache : public CVObject
{
public:
    explicit CVMetalTextureCache(MTLDevice* device) : m_Device(device) {}
    MTLDevice* Device() const { return m_Device; }
    const CVTextureCacheStatistics& Statistics() const { return m_Statistics; }

    // The wrapper's constructor and destructor call these two as a pair, which keeps the live
    // count balanced.
    void TextureMade();
    void TextureReleased();
    void Flush() { ++m_Statistics.flushes; }

private:
    // Stored without a reference: the device must outlive the cache.
    MTLDevice* m_Device;
    CVTextureCacheStatistics m_Statistics;
};

CVReturn CVMetalTextureCacheCreate(MTLDevice* device, CVMetalTextureCache** cache);
// Pixel format 80 (BGRA8Unorm) of the buffer's full size, plane 0.
CVReturn CVMetalTextureCacheCreateTextureFromImage(CVMetalTextureCache* cache, CVPixelBuffer* buffer,
                                                   uint32_t pixelFormat, uint32_t width, uint32_t height,
                                                   size_t planeIndex, CVMetalTexture** texture);
MTLTexture* CVMetalTextureGetTexture(const CVMetalTexture* texture);
void CVMetalTextureCacheFlush(CVMetalTextureCache* cache, uint64_t options);

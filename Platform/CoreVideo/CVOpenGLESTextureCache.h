#pragma once
#include "Platform/CoreVideo/CoreVideo.h"

#include <vector>

class EAGLContext;
class CVOpenGLESTextureCache;

// A texture wrapping a pixel buffer; releasing it hands its GL name back to the cache. At the next flush
// the cache keeps a few released textures to upload later frames of the same size into (so a stream of
// frames does not allocate texture storage each frame) and deletes the others; the rest go with the cache.
class CVOpenGLESTexture : public CVObject
{
public:
    CVOpenGLESTexture(CVOpenGLESTextureCache* cache, uint32_t name, CVPixelBuffer* buffer);
    ~CVOpenGLESTexture() override;
    uint32_t Name() const { return m_Name; }

private:
    CVOpenGLESTextureCache* m_Cache;
    uint32_t m_Name;
    CVPixelBuffer* m_Buffer;
};

class CVOpenGLESTextureCache : public CVObject
{
public:
    explicit CVOpenGLESTextureCache(EAGLContext* context);
    ~CVOpenGLESTextureCache() override;

    EAGLContext* Context() const { return m_Context; }
    const CVTextureCacheStatistics& Statistics() const { return m_Statistics; }

    // Internal to the cache and its textures.
    void TextureMade();
    void TextureReleased(uint32_t name, uint32_t width, uint32_t height);
    void Flush();
    // A kept texture of that size taken out for reuse, or 0.
    uint32_t TakeRecycled(uint32_t width, uint32_t height);
    bool OffersBGRA();

private:
    struct KeptTexture
    {
        uint32_t name;
        uint32_t width;
        uint32_t height;
    };

    EAGLContext* m_Context;
    std::vector<KeptTexture> m_Released;
    std::vector<KeptTexture> m_Recyclable;
    int m_OffersBGRA = -1;
    CVTextureCacheStatistics m_Statistics;
};

// The context must stay alive as long as the cache; none is an invalid argument.
CVReturn CVOpenGLESTextureCacheCreate(EAGLContext* context, CVOpenGLESTextureCache** cache);
// GL_TEXTURE_2D with GL_RGBA / GL_BGRA_EXT / GL_UNSIGNED_BYTE of the buffer's full size, plane 0.
CVReturn CVOpenGLESTextureCacheCreateTextureFromImage(CVOpenGLESTextureCache* cache, CVPixelBuffer* buffer,
                                                      uint32_t target, int32_t internalFormat, int32_t width,
                                                      int32_t height, uint32_t format, uint32_t type,
                                                      size_t planeIndex, CVOpenGLESTexture** texture);
uint32_t CVOpenGLESTextureGetName(const CVOpenGLESTexture* texture);
void CVOpenGLESTextureCacheFlush(CVOpenGLESTextureCache* cache, uint64_t options);

/*
 * Wraps CoreVideo pixel buffers as GPU textures for the selected rendering API. The basic
 * functions make a cache, wrap a buffer through it and read the texture's handle; the sampling
 * functions build on them to hold one current video frame. Start makes the cache, each taken frame
 * replaces the buffer and texture before it, and Stop releases everything. Objects are cast to the
 * type of the API selected at that moment, so the selection must not change while a cache or
 * texture is alive.
 */
#include "Classes/Video/VideoTextureCache.h"

#include "Classes/GlesSurfaces.h"
#include "Classes/ShellAssertion.h"
#include "Platform/CoreVideo/CVMetalTextureCache.h"
#include "Platform/CoreVideo/CVOpenGLESTextureCache.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace
{
bool MetalSelected()
{
    return OxlenSelectedRenderingAPI() == apiMetal;
}

// Clears the caller's pointer as well, so that releasing twice does nothing.
void Release(CVObject*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}
} // namespace

CVObject* MakeVideoTextureCache()
{
    CVReturn status;
    CVObject* cache = nullptr;
    if (MetalSelected())
    {
        CVMetalTextureCache* metalCache = nullptr;
        status = CVMetalTextureCacheCreate(GetShellMetalDevice(), &metalCache);
        cache = metalCache;
    }
    else
    {
        CVOpenGLESTextureCache* glesCache = nullptr;
        status = CVOpenGLESTextureCacheCreate(GetMainDisplayGlesContext(), &glesCache);
        cache = glesCache;
    }
    if (status != kCVReturnSuccess)
    {
        // Both APIs share this message, so it can also report a failed Metal cache.
        PrintToConsole("Error at CVOpenGLESTextureCacheCreate: %d", status);
        return nullptr;
    }
    return cache;
}

void FlushVideoTextureCache(CVObject* cache)
{
    if (MetalSelected())
        CVMetalTextureCacheFlush(static_cast<CVMetalTextureCache*>(cache), 0);
    else
        CVOpenGLESTextureCacheFlush(static_cast<CVOpenGLESTextureCache*>(cache), 0);
}

// The buffer must hold 32BGRA pixels, the format requested by the video reader and by
// MakeRenderablePixelBuffer. Such a buffer has a single plane, hence plane index 0.
CVObject* MakeTextureFromImageBuffer(CVObject* cache, CVPixelBuffer* buffer, uint32_t width, uint32_t height)
{
    CVReturn status;
    CVObject* texture = nullptr;
    if (MetalSelected())
    {
        CVMetalTexture* metalTexture = nullptr;
        status = CVMetalTextureCacheCreateTextureFromImage(static_cast<CVMetalTextureCache*>(cache), buffer,
                                                           MTLPixelFormatBGRA8Unorm, width, height, 0,
                                                           &metalTexture);
        texture = metalTexture;
    }
    else
    {
        CVOpenGLESTexture* glesTexture = nullptr;
        // GLES describes the same pixels in two parts: RGBA as the texture's format and BGRA as
        // the byte order of the source.
        status = CVOpenGLESTextureCacheCreateTextureFromImage(
            static_cast<CVOpenGLESTextureCache*>(cache), buffer, GL_TEXTURE_2D, GL_RGBA,
            static_cast<int32_t>(width), static_cast<int32_t>(height), GL_BGRA_EXT, GL_UNSIGNED_BYTE, 0,
            &glesTexture);
        texture = glesTexture;
    }
    if (status != kCVReturnSuccess)
    {
        PrintToConsole("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d", status);
        return nullptr;
    }
    return texture;
}

uint32_t GetGLTextureFromCVTextureCache(CVObject* cacheTexture)
{
    // The static_cast below is not checked at run time, so this assertion is what catches a call
    // under the wrong API.
    ShellAssert(!MetalSelected(), "OxlenSelectedRenderingAPI() != apiMetal");
    return CVOpenGLESTextureGetName(static_cast<CVOpenGLESTexture*>(cacheTexture));
}

void* GetMetalTextureFromCVTextureCache(CVObject* cacheTexture)
{
    ShellAssert(MetalSelected(), "OxlenSelectedRenderingAPI() == apiMetal");
    return CVMetalTextureGetTexture(static_cast<CVMetalTexture*>(cacheTexture));
}

// The handle owns nothing: the cache texture must be kept for as long as the handle is in use.
intptr_t TextureHandleOfCacheEntry(CVObject* cacheTexture)
{
    if (MetalSelected())
        return reinterpret_cast<intptr_t>(GetMetalTextureFromCVTextureCache(cacheTexture));
    return static_cast<intptr_t>(GetGLTextureFromCVTextureCache(cacheTexture));
}

CVPixelBuffer* MakeRenderablePixelBuffer(uint32_t width, uint32_t height)
{
    CVPixelBufferAttributes attributes;
    attributes.metalCompatible = MetalSelected();
    attributes.openGLESCompatible = !MetalSelected();
    CVPixelBuffer* buffer = nullptr;
    // The status is not looked at; a buffer that is still null tells the caller of the failure.
    CVPixelBufferCreate(width, height, kCVPixelFormatType_32BGRA, attributes, &buffer);
    return buffer;
}

CVObject* MakeRenderableCacheTexture(CVObject* cache, uint32_t width, uint32_t height, CVPixelBuffer** buffer)
{
    *buffer = MakeRenderablePixelBuffer(width, height);
    if (*buffer == nullptr)
        return nullptr;
    // If wrapping fails, the result is null but the pixel buffer has still gone out, and the
    // caller has to release it.
    return MakeTextureFromImageBuffer(cache, *buffer, width, height);
}

// Overwrites the record without releasing anything, so a record in use must go through
// VideoSamplingStop first.
void VideoSamplingStart(CMVideoSampling* sampling)
{
    *sampling = CMVideoSampling();
    sampling->cvTextureCache = MakeVideoTextureCache();
}

void VideoSamplingStop(CMVideoSampling* sampling)
{
    // Release takes a reference to a CVObject pointer, which a CVPixelBuffer pointer cannot bind
    // to. It therefore clears only this copy, and the field is set to null by hand.
    CVObject* imageBuffer = sampling->cvImageBuffer;
    Release(imageBuffer);
    sampling->cvImageBuffer = nullptr;
    Release(sampling->cvTextureCacheTexture);
    Release(sampling->cvTextureCache);
}

intptr_t VideoSamplingTakeFrame(CMVideoSampling* sampling, CMSampleBuffer* buffer, uint64_t* width,
                                uint64_t* height)
{
    if (sampling->cvImageBuffer != nullptr)
        sampling->cvImageBuffer->Release();
    sampling->cvImageBuffer = CMSampleBufferGetImageBuffer(buffer);
    // The sample buffer only lends its image. The player releases the sample when it reads the
    // next one, while the texture still needs the pixels.
    if (sampling->cvImageBuffer != nullptr)
        sampling->cvImageBuffer->Retain();
    const uint32_t frameWidth = CVPixelBufferGetWidth(sampling->cvImageBuffer);
    const uint32_t frameHeight = CVPixelBufferGetHeight(sampling->cvImageBuffer);
    *width = frameWidth;
    *height = frameHeight;

    // The old texture goes first, so that the cache can recycle it for the new frame.
    if (sampling->cvTextureCacheTexture != nullptr)
    {
        Release(sampling->cvTextureCacheTexture);
        FlushVideoTextureCache(sampling->cvTextureCache);
    }
    intptr_t handle = 0;
    // The texture field is null by now, so a frame that cannot be wrapped gives 0 and not the
    // previous picture.
    if (sampling->cvTextureCache != nullptr && sampling->cvImageBuffer != nullptr)
        sampling->cvTextureCacheTexture = MakeTextureFromImageBuffer(
            sampling->cvTextureCache, sampling->cvImageBuffer, frameWidth, frameHeight);
    if (sampling->cvTextureCacheTexture != nullptr)
        handle = TextureHandleOfCacheEntry(sampling->cvTextureCacheTexture);

    const int32_t api = OxlenSelectedRenderingAPI();
    // The default minifying filter expects mipmaps, which these textures lack, and GLES 2 samples
    // sizes such as 1920x1080 only with clamped edges. The settings belong to the texture object,
    // and each frame may bring a different one, so they are made every time. Afterwards no 2D
    // texture is bound on the active unit.
    if (handle != 0 && (api == apiOpenGLES2 || api == apiOpenGLES3))
    {
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(handle)));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, 0));
    }
    return handle;
}

intptr_t VideoSamplingLastTexture(CMVideoSampling* sampling)
{
    return sampling->cvTextureCacheTexture != nullptr
               ? TextureHandleOfCacheEntry(sampling->cvTextureCacheTexture)
               : 0;
}

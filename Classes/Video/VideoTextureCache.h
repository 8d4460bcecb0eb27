#pragma once
#include "Platform/CoreMedia/CoreMedia.h"
#include "Platform/CoreVideo/CoreVideo.h"

#include <cstdint>

// Pixel buffers shared with the GPU through CoreVideo texture caches, for the selected rendering API:
// Metal (apiMetal) uses the Metal cache of the shell's Metal device, anything else the GLES cache of the
// main display's context. A texture handle is the GL texture name, or the MTLTexture pointer on Metal.
// Caches and cache textures are CVObjects (release with Release()).

CVObject* MakeVideoTextureCache();
void FlushVideoTextureCache(CVObject* cache);
// None (with the printed error) when the cache cannot wrap the buffer.
CVObject* MakeTextureFromImageBuffer(CVObject* cache, CVPixelBuffer* buffer, uint32_t width, uint32_t height);
uint32_t GetGLTextureFromCVTextureCache(CVObject* cacheTexture);
void* GetMetalTextureFromCVTextureCache(CVObject* cacheTexture);
intptr_t TextureHandleOfCacheEntry(CVObject* cacheTexture);
// A BGRA buffer usable by the selected API; none without a message when it cannot be made.
CVPixelBuffer* MakeRenderablePixelBuffer(uint32_t width, uint32_t height);
CVObject* MakeRenderableCacheTexture(CVObject* cache, uint32_t width, uint32_t height,
                                     CVPixelBuffer** buffer);

// The latest frame of a stream of sample buffers as a texture, with the objects that keep it alive.
struct CMVideoSampling
{
    CVObject* cvTextureCache = nullptr;
    CVObject* cvTextureCacheTexture = nullptr;
    CVPixelBuffer* cvImageBuffer = nullptr;
};

void VideoSamplingStart(CMVideoSampling* sampling);
void VideoSamplingStop(CMVideoSampling* sampling);
// The texture handle of the sample's frame, 0 when none could be made; the frame's size goes out.
intptr_t VideoSamplingTakeFrame(CMVideoSampling* sampling, CMSampleBuffer* buffer, uint64_t* width,
                                uint64_t* height);
intptr_t VideoSamplingLastTexture(CMVideoSampling* sampling);

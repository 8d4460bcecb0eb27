#pragma once
#include <cstdint>

class CVObject;

// The video texture cache, cache texture and pixel buffer of a display surface whose target renders into a
// pixel buffer (the surface record keeps them as untyped references).
struct SurfaceCacheObjects
{
    void** cache;
    void** cacheTexture;
    void** pixelBuffer;
};

// With the flag: makes the cache and, with a cache, a pixel buffer and cache texture of the size. Answers
// whether a cache exists (the target then is the cache texture, or nothing when none could be made).
bool MakeSurfaceCacheTexture(SurfaceCacheObjects objects, bool useTextureCache, uint32_t width,
                             uint32_t height);
// Releases what is present and clears each reference, so a second release does nothing.
void ReleaseSurfaceCacheObjects(SurfaceCacheObjects objects);

/*
 * Builds and tears down the objects that let a display surface render into a pixel buffer, writing
 * them through the caller's untyped references.
 */
#include "Classes/Video/SurfaceTextureCache.h"

#include "Classes/Video/VideoTextureCache.h"

namespace
{
void ReleaseObject(void** reference)
{
    if (*reference != nullptr)
        static_cast<CVObject*>(*reference)->Release();
    *reference = nullptr;
}
} // namespace

bool MakeSurfaceCacheTexture(SurfaceCacheObjects objects, bool useTextureCache, uint32_t width,
                             uint32_t height)
{
    if (useTextureCache)
        *objects.cache = MakeVideoTextureCache();
    // A cache kept from an earlier call is used even without the flag, so the reference is tested
    // and not the flag.
    if (*objects.cache == nullptr)
        return false;
    CVPixelBuffer* buffer = nullptr;
    *objects.cacheTexture =
        MakeRenderableCacheTexture(static_cast<CVObject*>(*objects.cache), width, height, &buffer);
    *objects.pixelBuffer = static_cast<CVObject*>(buffer);
    return true;
}

void ReleaseSurfaceCacheObjects(SurfaceCacheObjects objects)
{
    ReleaseObject(objects.cacheTexture);
    ReleaseObject(objects.pixelBuffer);
    ReleaseObject(objects.cache);
}

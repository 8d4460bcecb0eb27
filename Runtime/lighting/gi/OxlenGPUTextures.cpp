/*
 * Lets the GI kit write its dynamic cube map directly into an engine cube map. The allocator makes
 * the cube map and wraps it in an updater inside a kit texture; the kit fills the faces through
 * pointers cached at construction, and Commit uploads them. Releasing the texture releases the
 * updater, which destroys the cube map.
 */
#include "Runtime/lighting/gi/OxlenGPUTextures.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/lighting/gi/GITextures.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/textures/TextureUsageMode.h"

namespace
{
constexpr int32_t kCubemapFaceCount = 6;
constexpr int32_t kWithMipMaps = 1;
} // namespace

OxlenGPUCubeMapTextureUpdater::OxlenGPUCubeMapTextureUpdater(Cubemap& cubemap, int32_t kitFormat)
    : m_Cubemap(&cubemap), m_KitFormat(kitFormat)
{
    // Has to come before the face pointers are taken: they are cached for the updater's life and
    // must point into the data this cube map keeps.
    cubemap.UnshareData();
    const SharedTextureData* data = cubemap.GetTextureData();
    if (data != nullptr)
        for (int32_t face = 0; face < kCubemapFaceCount; ++face)
            m_FaceData[face] = data->GetImageData(face);
    // Without pixel data the face pointers stay null, yet the pitch is still worked out, from the
    // cube map's own format.
    const int32_t format = data != nullptr ? data->GetFormat() : cubemap.GetTextureFormat();
    m_RowPitch = GetRowBytesFromWidthAndFormat(cubemap.GetDataWidth(), format);
    m_MipCount = cubemap.HasMipMap() ? cubemap.GetMipmapCount() : 1;
}

OxlenGPUCubeMapTextureUpdater::~OxlenGPUCubeMapTextureUpdater()
{
    // Null when the cube map is already gone, so there is nothing left to destroy.
    if (Cubemap* cubemap = m_Cubemap)
        DestroySingleObject(cubemap);
}

uint8_t* OxlenGPUCubeMapTextureUpdater::GetFaceData(int32_t face)
{
    return face >= 0 && face < kCubemapFaceCount ? m_FaceData[face] : nullptr;
}

void OxlenGPUCubeMapTextureUpdater::Commit()
{
    if (Cubemap* cubemap = m_Cubemap)
        cubemap->ApplyWithoutMipMaps();
}

Enlighten::IGpuTexture* OxlenGPUTextureAllocator::AllocateSystemOutputTexture(int32_t, int32_t, int32_t)
{
    return nullptr;
}

Enlighten::IGpuTexture* OxlenGPUTextureAllocator::AllocateCubeMapTexture(int32_t faceSize, int32_t kitFormat)
{
    Cubemap* cubemap = CreateGICubemap(faceSize, kTexFormatRGBA32, kTexUsageLightmapRGBM, kWithMipMaps);
    if (cubemap == nullptr)
    {
        ErrorString("Error allocating texture for dynamic cubemap.");
        return nullptr;
    }
    return new OxlenGPUTexture(new OxlenGPUCubeMapTextureUpdater(*cubemap, kitFormat));
}

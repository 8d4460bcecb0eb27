/*
 * Creates the textures that receive global illumination output. Both public functions share one
 * path: CreateSizedTexture makes and sizes the object, the caller sets name, usage and filter, and
 * ZeroAndUpload comes last, so that the cleared data is uploaded with those settings in place.
 */
#include "Runtime/lighting/gi/GITextures.h"

#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/TextureObjectCreation.h"

#include <cstring>

namespace
{
constexpr uint32_t kGITextureHideFlags = 61;
constexpr int32_t kTrilinearFilter = 2;

// Sizes the new texture; a refused size or format destroys it.
template <typename TextureClass>
TextureClass* CreateSizedTexture(int32_t width, int32_t height, int32_t format, int32_t flags,
                                 int32_t imageCount)
{
    TextureClass* texture = CreateTextureObject<TextureClass>(kAwakeCloned, kMemBaseObject);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kGITextureHideFlags);
    if (!texture->InitTexture(width, height, format, flags, imageCount, -1, 0))
    {
        DestroySingleObject(texture);
        return nullptr;
    }
    return texture;
}

// Gives the texture its own pixel data, zeroes every image with its mips and uploads it as it is.
void ZeroAndUpload(Texture2D& texture, int32_t imageCount)
{
    // Must come before the data pointer is fetched and written through; otherwise the zeroes could
    // land in pixel data shared with another texture.
    texture.UnshareData();
    const SharedTextureData* data = texture.GetTextureData();
    if (data != nullptr)
        for (int32_t image = 0; image < imageCount; ++image)
            std::memset(texture.GetWritableImageData(image), 0, static_cast<size_t>(data->GetImageSize()));
    // The mips were zeroed along with their images, so there is nothing to generate from the top
    // level.
    texture.ApplyWithoutMipMaps();
}
} // namespace

Texture2D* CreateGIOutputTexture(int32_t width, int32_t height, int32_t format, int32_t usageMode,
                                 const char* name)
{
    Texture2D* texture = CreateSizedTexture<Texture2D>(width, height, format, 0, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetName(name);
    texture->SetUsageMode(usageMode);
    ZeroAndUpload(*texture, 1);
    return texture;
}

Cubemap* CreateGICubemap(int32_t edge, int32_t format, int32_t usageMode, int32_t mipFlags)
{
    // Only bit 0 counts: flags of 1 and 3 give mips, 2 gives none.
    const int32_t flags = (mipFlags & 1) != 0 ? kTextureCreateMipMaps : 0;
    Cubemap* cube = CreateSizedTexture<Cubemap>(edge, edge, format, flags, 6);
    if (cube == nullptr)
        return nullptr;
    cube->SetFilterMode(kTrilinearFilter);
    cube->SetName("Oxlen GI cubemap");
    cube->SetUsageMode(usageMode);
    // The count must match the six images the cube was created with.
    ZeroAndUpload(*cube, 6);
    return cube;
}

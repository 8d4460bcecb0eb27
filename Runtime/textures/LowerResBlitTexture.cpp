/*
 * Lets a texture ID stand for a native texture owned elsewhere: Update stores the size and files
 * the native texture under the ID, and both clean-up and destruction remove that entry.
 */
#include "Runtime/textures/LowerResBlitTexture.h"

#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/textures/TextureObjectCreation.h"

LowerResBlitTexture::~LowerResBlitTexture()
{
    UnregisterNativeTexture();
}

void LowerResBlitTexture::CleanupBeforeDestroy()
{
    // Must precede the base clean-up, which gives up the ID needed to find the entry.
    UnregisterNativeTexture();
    Texture::CleanupBeforeDestroy();
}

void LowerResBlitTexture::UnregisterNativeTexture()
{
    // The clean-up gives the ID back (0 afterwards); the map's entry must go while the ID is known.
    if (GetTextureID() != 0 && IsGfxDeviceCreated())
        GetGfxDevice().UnregisterNativeTexture(GetTextureID());
}

void LowerResBlitTexture::Update(int32_t rendererKind, intptr_t nativeTexture, int32_t width, int32_t height)
{
    m_DataWidth = width;
    m_DataHeight = height;
    // Width and height must be above zero, as both are divided by. A 1280 x 720 surface gets
    // 1/1280 and 1/720, or -1/720 on Metal.
    const float texelHeight = 1.0f / static_cast<float>(height);
    SetTexelSize(1.0f / static_cast<float>(width),
                 rendererKind == kRendererMetal ? -texelHeight : texelHeight);
    if (IsGfxDeviceCreated())
        GetGfxDevice().RegisterNativeTexture(GetTextureID(), nativeTexture, kTexDim2D);
}

LowerResBlitTexture* CreateLowerResBlitTexture(AwakeFromLoadMode mode, MemoryLabel label)
{
    return CreateTextureObject<LowerResBlitTexture>(mode, label);
}

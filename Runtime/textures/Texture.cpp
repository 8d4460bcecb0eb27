#include "Runtime/textures/Texture.h"

#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/textures/TextureRegistry.h"

#include <cmath>

Texture::Texture(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // Without a device (tools that write data) the texture has no ID; it never reaches a device then.
    if (IsGfxDeviceCreated())
        m_TexID = GetGfxDevice().CreateTextureID();
}

void Texture::ApplySettings()
{
    const int32_t colorSpace = GetActiveColorSpace() == kLinearColorSpace ? m_ColorSpace : 0;
    ApplyTextureSettings(m_TextureSettings, m_TexID, GetDimension(), HasMipMap(), colorSpace);
}

void Texture::CleanupBeforeDestroy()
{
    Super::CleanupBeforeDestroy();
    TextureRegistry::Remove(m_TexID);
    if (IsGfxDeviceCreated())
        GetGfxDevice().FreeTextureID(m_TexID);
    m_TexID = 0;
}

void Texture::CheckConsistency()
{
    Super::CheckConsistency();
    m_TextureSettings.CheckConsistency();
}

void Texture::Reset()
{
    Super::Reset();
    m_UsageMode = 0;
    m_ColorSpace = 0;
}

void Texture::SetFilterMode(int32_t mode)
{
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int32_t mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetMipMapBias(float bias)
{
    if (m_TextureSettings.m_MipBias == bias)
        return;
    m_TextureSettings.m_MipBias = bias;
    ApplySettings();
}

void Texture::SetUsageMode(int32_t mode)
{
    if (m_UsageMode == mode)
        return;
    m_UsageMode = mode;
    ApplySettings();
}

void Texture::SetStoredColorSpace(int32_t colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplySettings();
}

intptr_t Texture::GetNativeTexturePtr() const
{
    return IsGfxDeviceCreated() ? GetGfxDevice().GetNativeTexturePointer(m_TexID) : 0;
}

void Texture::SetTexelSizeFlip(bool positive)
{
    // Where texture coordinates start at the bottom row, a texture rendered into, a copy of the screen and
    // the screen itself all keep the bottom row first: nothing is stored the other way up.
    if (GetGfxCaps().uvOriginAtBottom)
        return;
    const float magnitude = std::fabs(m_TexelSizeY);
    m_TexelSizeY = positive ? magnitude : -magnitude;
}

void RegisterTextureClass()
{
    RegisterClassOf<Texture>(&TextureRegistry::Initialize, nullptr, &TextureRegistry::Cleanup);
}

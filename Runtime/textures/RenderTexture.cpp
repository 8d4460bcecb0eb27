/*
 * Holds the description of a render target, keeps it consistent and applies its sampler settings.
 * The setters refuse changes once the texture is created, and those for size and mips recompute
 * the texel size and mip count. Loading bypasses the setters, so AwakeFromLoad repairs the loaded
 * values and then links the texture into a global list. ReleaseAll walks that list, which clean-up
 * or the destructor leaves again. A second texture ID, for depth, is taken in the constructor and
 * returned in the destructor.
 */
#include "Runtime/textures/RenderTexture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/textures/TextureEdges.h"
#include "Runtime/textures/TextureRegistry.h"

#include <algorithm>

namespace
{
// The list of every loaded render texture.
RenderTexture* s_FirstRenderTexture = nullptr;

} // namespace

RenderTexture::RenderTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    m_TextureSettings.m_WrapMode = GLTextureSettings::kWrapClamp;
    if (IsGfxDeviceCreated())
        m_DepthTexID = GetGfxDevice().CreateTextureID();
}

RenderTexture::~RenderTexture()
{
    // A texture destroyed without clean-up still leaves the list.
    Unlink();
    if (IsGfxDeviceCreated())
        GetGfxDevice().FreeTextureID(m_DepthTexID);
}

bool RenderTexture::IsEnabled()
{
    return IsGfxDeviceCreated() && GetGfxCaps().hasRenderTextures;
}

bool RenderTexture::MipsAllowed(bool mipMap) const
{
    const GfxCaps& caps = GetGfxCaps();
    return mipMap && caps.hasRenderTextureMipMaps &&
           !(m_Dimension == kTexDimCube && caps.cubeRenderTextureMipsForbidden) &&
           !(m_Dimension == kTexDim3D && caps.volumeRenderTextureMipsForbidden);
}

// Mips need a power-of-two size and a single sample: 256 x 128 with one sample qualifies, while a
// width of 300 or four samples does not.
bool RenderTexture::MipsInUse(int32_t samples) const
{
    return MipsAllowed(m_MipMap) && IsPowerOfTwoEdge(m_Width) && IsPowerOfTwoEdge(m_Height) && samples == 1;
}

// A zero edge leaves the texel size as it was and avoids a division by zero. With mips in use, 256
// x 128 gives 9 levels, from 256 down to 1.
void RenderTexture::UpdateTexelSizeAndMips(bool mipsInUse)
{
    m_MipCount = 1;
    if (m_Width == 0 || m_Height == 0)
        return;
    SetTexelSize(1.0f / static_cast<float>(m_Width), 1.0f / static_cast<float>(m_Height));
    if (mipsInUse)
        m_MipCount = CalculateMipMapCount(m_Width, m_Height, 1);
}

bool RenderTexture::RefusesChange(const char* text) const
{
    if (!IsCreated())
        return false;
    ErrorStringObject(text, GetInstanceID());
    return true;
}

void RenderTexture::SetWidth(int32_t width)
{
    if (RefusesChange("Setting width of already created render texture is not supported!"))
        return;
    m_Width = width;
    UpdateTexelSizeAndMips(MipsInUse(m_AntiAliasing));
}

void RenderTexture::SetHeight(int32_t height)
{
    if (RefusesChange("Setting height of already created render texture is not supported!"))
        return;
    m_Height = height;
    UpdateTexelSizeAndMips(MipsInUse(m_AntiAliasing));
}

void RenderTexture::SetDimension(int32_t dimension)
{
    if (RefusesChange("Setting dimension of already created render texture is not supported!"))
        return;
    m_Dimension = dimension;
}

void RenderTexture::SetAntiAliasing(int32_t antiAliasing)
{
    // The value is checked before the created state, so a bad number gets this message even on a
    // created texture.
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
    {
        ErrorStringObject("Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (RefusesChange("Setting anti-aliasing of already created render texture is not supported!"))
        return;
    m_AntiAliasing = antiAliasing;
}

void RenderTexture::SetColorFormat(int32_t format)
{
    // Resolved before the range check, so that with a device the stored format is the concrete
    // one.
    if (format == kRTFormatDefault && IsGfxDeviceCreated())
        format = GetGfxDevice().GetDefaultRenderTextureFormat();
    // Read unsigned, so that a negative number is refused as well.
    if (static_cast<uint32_t>(format) > kRTFormatLast)
    {
        ErrorString("Invalid RenderTextureFormat!");
        return;
    }
    if (RefusesChange("Setting color format of already created render texture is not supported!"))
        return;
    m_ColorFormat = format;
    if (IsDepthRenderTextureFormat(format))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDepthFormat(int32_t depthFormat)
{
    // The unsigned reading turns -1 into 4294967295, so one comparison refuses both ends.
    if (static_cast<uint32_t>(depthFormat) > kDepthFormat24)
    {
        ErrorString("Invalid DepthBufferFormat!");
        return;
    }
    if (RefusesChange("Setting depth format of already created render texture is not supported!"))
        return;
    m_DepthFormat = depthFormat;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    if (RefusesChange("Setting mipmap mode of already created render texture is not supported!"))
        return;
    // The answer depends on the current dimension, so the dimension should be set before mips are
    // asked for.
    m_MipMap = MipsAllowed(mipMap);
    UpdateTexelSizeAndMips(MipsInUse(m_AntiAliasing));
}

void RenderTexture::SetGenerateMips(bool generate)
{
    if (RefusesChange("Setting mipmap generation of already created render texture is not supported!"))
        return;
    // Manual generation is turned back on only for a mipmapped texture with a depth buffer, judged
    // by the values set so far.
    if (!generate && m_MipMap && m_DepthFormat != kDepthFormatNone)
    {
        WarningStringObject("Mipmapped RenderTextures with manual mip generation can't have depth buffer",
                            GetInstanceID());
        generate = true;
    }
    m_GenerateMips = generate;
}

void RenderTexture::SetSRGB(bool sRGB)
{
    if (RefusesChange("Setting sRGB mode of already created render texture is not supported!"))
        return;
    const int32_t defaultHDR =
        IsGfxDeviceCreated() ? GetGfxDevice().GetDefaultHDRRenderTextureFormat() : kRTFormatARGBHalf;
    // The request holds only in linear colour space and for a format other than the default HDR
    // one, so the colour format has to be set first.
    m_SRGB = sRGB && GetActiveColorSpace() == kLinearColorSpace && m_ColorFormat != defaultHDR;
}

void RenderTexture::ApplySettings()
{
    const int32_t kind = IsGfxDeviceCreated() ? GetGfxDevice().rendererKind : kRendererNone;
    // On OpenGL ES, filtering of half and full float textures is an optional capability. Point
    // filtering is written into the stored settings, so it stays after this call.
    if (kind == kRendererOpenGLES2 || kind == kRendererOpenGLES3 || kind == kRendererOpenGLESAny)
    {
        const GfxCapsGLES& gles = GetGfxCaps().gles;
        if ((IsHalfOrDepthRenderTextureFormat(m_ColorFormat) && !gles.hasHalfFloatFilter) ||
            (IsFloatRenderTextureFormat(m_ColorFormat) && !gles.hasFloatFilter))
            m_TextureSettings.m_FilterMode = GLTextureSettings::kFilterPoint;
    }
    if (IsDepthRenderTextureFormat(m_ColorFormat) || m_DepthTextureRegistered)
        m_TextureSettings.m_Aniso = 0;
    const int32_t colorSpace = GetActiveColorSpace() == kLinearColorSpace ? GetStoredColorSpace() : 0;
    ApplyTextureSettings(m_TextureSettings, GetTextureID(), m_Dimension, HasMipMap(), colorSpace);
    // The depth texture is a separate device texture and needs the same sampler state under its
    // own ID.
    if (m_DepthTextureRegistered)
        ApplyTextureSettings(m_TextureSettings, m_DepthTexID, m_Dimension, HasMipMap(), colorSpace);
}

void RenderTexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Loaded values may be anything: sizes of 0 or below become 1, and a sample count of 16
    // becomes 8.
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    if (IsDepthRenderTextureFormat(m_ColorFormat))
        m_MipMap = false;
    // Follows the width's repair, so a cube loaded as 0 x 64 ends up 1 x 1.
    if (m_Dimension == kTexDimCube)
        m_Height = m_Width;
    if (!IsPowerOfTwoEdge(m_Width) || !IsPowerOfTwoEdge(m_Height) ||
        IsDepthRenderTextureFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = GLTextureSettings::kWrapClamp;
    Link();
    // Comes last because it reads the repaired size, sample count and mip flag.
    UpdateTexelSizeAndMips(MipsInUse(m_AntiAliasing));
}

void RenderTexture::CleanupBeforeDestroy()
{
    Release();
    Unlink();
    TextureRegistry::Remove(m_DepthTexID);
    Super::CleanupBeforeDestroy();
}

void RenderTexture::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
    // The settings' own default is repeat, so the clamp chosen by the constructor has to be put
    // back.
    m_TextureSettings.m_WrapMode = GLTextureSettings::kWrapClamp;
}

void RenderTexture::Link()
{
    // Waking twice must not link twice: a texture already at the head would become its own
    // successor and the list would never end.
    if (m_Linked)
        return;
    m_Next = s_FirstRenderTexture;
    if (m_Next != nullptr)
        m_Next->m_Previous = this;
    s_FirstRenderTexture = this;
    m_Linked = true;
}

void RenderTexture::Unlink()
{
    if (!m_Linked)
        return;
    // No predecessor means this texture is the head, so the head itself moves on.
    if (m_Previous != nullptr)
        m_Previous->m_Next = m_Next;
    else
        s_FirstRenderTexture = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
    m_Previous = m_Next = nullptr;
    m_Linked = false;
}

void RenderTexture::ReleaseAll()
{
    // No render texture may stay the active target while its surfaces are released. Release must
    // leave the texture linked, since the loop reads m_Next after it.
    SetActive(nullptr, 0, -1, 0);
    for (RenderTexture* texture = s_FirstRenderTexture; texture != nullptr; texture = texture->m_Next)
        texture->Release();
}

// The order of the fields is the stored layout, so it must not change. The dimension and the
// volume depth are not transferred here.
template <typename TransferFunction> void RenderTexture::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(1);
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    // Pads after the flags, so that the 32-bit settings fields start on an aligned position.
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}

OXLEN_DEFINE_TRANSFER(RenderTexture)

void RegisterRenderTextureClass()
{
    RegisterClassOf<RenderTexture>();
}

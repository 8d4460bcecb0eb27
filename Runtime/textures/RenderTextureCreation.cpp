// Making and releasing the device surfaces of a render texture.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TextureEdges.h"
#include "Runtime/textures/TextureRegistry.h"

#include <algorithm>

namespace
{
// Colour surface flags.
constexpr uint32_t kColorHasMips = 2;
constexpr uint32_t kColorSRGB = 4;
constexpr uint32_t kColorWithoutStorage = 64;
constexpr uint32_t kColorGenerateMips = 128;
constexpr uint32_t kColorResolveTarget = 512;
// Depth surface flags.
constexpr uint32_t kDepthShadowCompare = 8;
constexpr uint32_t kDepthRandomWrite = 32;
constexpr uint32_t kDepthWithoutStorage = 64;
// The contents-not-needed flag handed to the surfaces, and the mask of the flags they keep.
constexpr uint32_t kSurfaceContentsNotNeeded = 2;
// All bits except the lowest two, so those two are cleared before the new flag is set.
constexpr uint32_t kSurfaceFlagsKept = static_cast<uint32_t>(-4);

// The range is tested first because the format indexes the support table.
bool IsSupportedFormat(const GfxCaps& caps, int32_t format)
{
    return format >= 0 && format < kRenderTextureFormatCount && caps.renderTextureFormatSupport[format];
}

// An index outside the table yields an empty mask, which ChooseSamples reads as no multisampling.
uint32_t SampleMask(const uint32_t* masks, int32_t count, int32_t index)
{
    return index >= 0 && index < count ? masks[index] : 0u;
}
} // namespace

// Bit n of a mask stands for n samples, and a count is used only when the colour and the depth
// mask both have its bit. With 8 requested and both masks holding bits 2 and 4, the test of 1 << 8
// fails, 8 is halved to 4, and 1 << 4 passes, so the result is 4. A request below 1 counts as 1.
int32_t RenderTexture::ChooseSamples(int32_t format) const
{
    const GfxCaps& caps = GetGfxCaps();
    int32_t samples = std::clamp(m_AntiAliasing, 1, 8);
    if (!caps.hasMultisampleRenderTargets)
        return 1;
    const uint32_t formatMask =
        SampleMask(m_SRGB ? caps.renderTextureSRGBSampleMasks : caps.renderTextureSampleMasks,
                   kRenderTextureFormatCount, format);
    const uint32_t depthMask = SampleMask(caps.depthFormatSampleMasks, 3, m_DepthFormat);
    while (samples > 1 && (formatMask & depthMask & (1u << samples)) == 0)
    {
        if (samples == 2 || samples == 3)
            return 1;
        samples /= 2;
    }
    return samples;
}

int64_t RenderTexture::EstimateMemory(int32_t format, bool nativeDepth) const
{
    // Widened before the multiplication, so large sizes do not overflow 32 bits.
    const int64_t pixels = static_cast<int64_t>(m_Width) * m_Height;
    int64_t colorBytes = nativeDepth ? 0 : GetRenderTextureFormatBytes(format) * pixels;
    if (m_Dimension == kTexDimCube)
        colorBytes *= 6;
    else if (m_Dimension == kTexDim3D)
        colorBytes *= m_VolumeDepth;
    // Each level has a quarter of the pixels of the one before, and 1/4 + 1/16 + ... approaches a
    // third. A 256 x 256 cube at 4 bytes a pixel takes 6 x 262144 = 1572864 bytes, and 2097152
    // with its mips.
    if (GetGfxCaps().hasRenderTextureMipMaps && m_MipMap)
        colorBytes += colorBytes / 3;
    const int64_t depthBytes = pixels * GetDepthBufferFormatBytes(m_DepthFormat);
    return (colorBytes + depthBytes) * m_AntiAliasing;
}

// The checks run before any surface is made, so a refusal leaves nothing to clean up. Settings can
// still change on the way: the size may be halved and a depth buffer added, and both changes
// outlast the surfaces. SetActive and GrabPixels call this each time, so an existing texture has
// to return early.
bool RenderTexture::Create()
{
    if (!IsEnabled())
        return false;
    if (IsCreated())
        return true;
    const int32_t instanceID = GetInstanceID();
    if (m_Width < 1 || m_Height < 1)
    {
        ErrorStringObject("RenderTexture.Create failed: width & height must be larger than 0", instanceID);
        return false;
    }
    // Stays true through the halving below, because only power-of-two sizes are halved and the
    // lower limit of 4 is a power of two too.
    const bool powerOfTwo = IsPowerOfTwoEdge(m_Width) && IsPowerOfTwoEdge(m_Height);
    if (m_Dimension == kTexDimCube && (!powerOfTwo || m_Width != m_Height))
    {
        ErrorStringObject(
            "RenderTexture.Create failed: cube maps must be power of two and width must match height",
            instanceID);
        return false;
    }
    GfxDevice& device = GetGfxDevice();
    const GfxCaps& caps = GetGfxCaps();
    if (!device.SupportsRenderTextureSize(m_Width, m_Height))
    {
        if (!powerOfTwo)
        {
            ErrorStringObject("RenderTexture.Create failed: requested size is too large.", instanceID);
            return false;
        }
        if (caps.maxRenderBufferSize <= 3)
        {
            ErrorStringObject("RenderTexture.Create failed: maxRenderTextureSize is too small", instanceID);
            return false;
        }
        // Halving stops at 4 x 4, which a maximum of 4 or more holds.
        while (!device.SupportsRenderTextureSize(m_Width, m_Height) && (m_Width > 4 || m_Height > 4))
        {
            // Both edges shrink together until one reaches 4. On a device limited to 2048, 8192 x
            // 16 becomes 4096 x 8 and then 2048 x 4.
            m_Width = std::max(m_Width / 2, 4);
            m_Height = std::max(m_Height / 2, 4);
        }
    }
    if (!IsSupportedFormat(caps, m_ColorFormat))
    {
        ErrorStringObject("RenderTexture.Create failed: format unsupported.", instanceID);
        return false;
    }
    if (!powerOfTwo && caps.npotRenderTextureSupport == 0)
    {
        ErrorStringObject("RenderTexture.Create failed: non-power-of-two sizes not supported.", instanceID);
        return false;
    }
    if (m_Dimension == kTexDimCube && (!caps.hasRenderToCubemap || IsDepthRenderTextureFormat(m_ColorFormat)))
    {
        ErrorStringObject("RenderTexture.Create failed: cubemap not supported.", instanceID);
        return false;
    }
    if (m_Dimension == kTexDim3D && (!caps.has3DTextures || !caps.hasRenderTo3DTextures))
    {
        ErrorStringObject("RenderTexture.Create failed: volume texture not supported.", instanceID);
        return false;
    }
    const bool nativeDepth = (m_ColorFormat == kRTFormatShadowMap && caps.hasNativeShadowMaps) ||
                             (m_ColorFormat == kRTFormatDepth && caps.hasDepthTextures);
    // With native depth the depth surface is what gets sampled, so the texture cannot do without a
    // depth buffer.
    if (nativeDepth && m_DepthFormat == kDepthFormatNone)
    {
        WarningStringObject("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth "
                            "buffer. Changing to a 16 bit depth buffer.",
                            instanceID);
        m_DepthFormat = kDepthFormat16;
    }
    // The default formats are resolved into a local variable. m_ColorFormat keeps the request, so
    // a later Create asks the device again.
    int32_t format = m_ColorFormat;
    if (format == kRTFormatDefaultHDR)
        format = device.GetDefaultHDRRenderTextureFormat();
    else if (format == kRTFormatDefault)
        format = device.GetDefaultRenderTextureFormat();
    const int32_t samples = m_Dimension == kTexDim2D ? ChooseSamples(format) : 1;
    const bool mipsInUse = MipsInUse(samples);

    // Texture IDs of the surfaces.
    const bool resolveSurface = !nativeDepth && samples > 1 && !caps.hasDirectMultisampleSampling;
    // The texture's own ID goes to at most one surface: the depth surface for native depth with
    // one sample, the resolve surface when there is one, otherwise the colour surface.
    int32_t colorID = 0;
    int32_t depthID = 0;
    // An earlier Create with other settings may have left this set.
    m_DepthTextureRegistered = false;
    if (nativeDepth)
        depthID = samples == 1 ? GetTextureID() : 0;
    else
    {
        colorID = resolveSurface ? 0 : GetTextureID();
        // Makes the depth buffer readable as a second texture under its own ID, for single-sample
        // 2D textures on devices that can sample depth buffers.
        if (m_Dimension == kTexDim2D && samples == 1 && m_DepthFormat != kDepthFormatNone &&
            caps.hasSampledDepthBuffers)
        {
            depthID = m_DepthTexID;
            m_DepthTextureRegistered = true;
        }
    }

    uint32_t colorFlags = 0;
    if (mipsInUse)
        colorFlags |= kColorHasMips;
    if (m_GenerateMips)
        colorFlags |= kColorGenerateMips;
    if (m_SRGB)
        colorFlags |= kColorSRGB;
    // A multisampled colour surface with ID 0 keeps its storage: it is drawn into and resolved
    // from.
    if (nativeDepth || (samples == 1 && colorID == 0))
        colorFlags |= kColorWithoutStorage;
    m_ColorHandle = device.CreateRenderColorSurface(colorID, m_Width, m_Height, samples, m_VolumeDepth,
                                                    m_Dimension, format, colorFlags);
    if (resolveSurface)
        m_ResolveHandle =
            device.CreateRenderColorSurface(GetTextureID(), m_Width, m_Height, 1, m_VolumeDepth, m_Dimension,
                                            format, colorFlags | kColorResolveTarget);

    uint32_t depthFlags = 0;
    if (m_ColorFormat == kRTFormatShadowMap)
        depthFlags |= kDepthShadowCompare;
    if (m_RandomWrite)
        depthFlags |= kDepthRandomWrite;
    // Even a texture without a depth buffer gets a depth surface, only without storage. The null
    // test below can therefore treat a missing handle as a failure.
    if (m_DepthFormat == kDepthFormatNone && depthID == 0)
        depthFlags |= kDepthWithoutStorage;
    m_DepthHandle = device.CreateRenderDepthSurface(depthID, m_Width, m_Height, samples, m_Dimension,
                                                    m_DepthFormat, depthFlags);

    if (m_ColorHandle == nullptr || m_DepthHandle == nullptr)
    {
        ErrorStringObject("RenderTexture.Create failed", instanceID);
        // One of the surfaces may have been made. The memory statistics have not been raised yet,
        // so they need no correction.
        DestroySurfaces();
        m_DepthTextureRegistered = false;
        return false;
    }
    // The amount is remembered because Release subtracts exactly this value. Working it out again
    // there could give another result and let the total drift.
    m_AllocatedBytes = EstimateMemory(format, nativeDepth);
    device.frameStats.renderTextureBytes += m_AllocatedBytes;
    TextureRegistry::Update(GetTextureID(), this);
    if (m_DepthTextureRegistered)
        TextureRegistry::Update(m_DepthTexID, this);
    if (m_ContentsNotNeeded)
    {
        device.SetRenderSurfaceFlags(m_ColorHandle, kSurfaceContentsNotNeeded, kSurfaceFlagsKept);
        device.SetRenderSurfaceFlags(m_DepthHandle, kSurfaceContentsNotNeeded, kSurfaceFlagsKept);
    }
    device.SetRenderSurfaceName(m_ColorHandle, GetName());
    device.SetRenderSurfaceName(m_DepthHandle, GetName());
    SetStoredColorSpaceNoApply(m_SRGB ? 1 : 0);
    UpdateTexelSizeAndMips(mipsInUse);
    // Comes after the depth texture flag and the mip count are settled, as the sampler settings
    // also go to the depth texture ID when it is registered.
    ApplySettings();
    return true;
}

// Serves both the failed Create and Release, so any of the handles may be null.
void RenderTexture::DestroySurfaces()
{
    if (m_ColorHandle == nullptr && m_ResolveHandle == nullptr && m_DepthHandle == nullptr)
        return;
    // Cameras are dealt with while the handles still name existing surfaces.
    ReleaseCamerasRenderingInto(m_ColorHandle, m_DepthHandle);
    GfxDevice& device = GetGfxDevice();
    device.DestroyRenderSurface(m_ColorHandle);
    device.DestroyRenderSurface(m_ResolveHandle);
    device.DestroyRenderSurface(m_DepthHandle);
}

void RenderTexture::Release()
{
    // Without a device nothing changes, and the handles are kept as they are.
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    if (GetActive() == this)
    {
        ErrorStringObject("Releasing render texture that is set to be RenderTexture.active!",
                          GetInstanceID());
        // BindTargets reads the surfaces of the listed textures to resolve them, so the list must
        // not keep naming a texture whose surfaces are about to go.
        std::fill(std::begin(device.activeRenderTextures), std::end(device.activeRenderTextures), nullptr);
    }
    device.frameStats.renderTextureBytes -= m_AllocatedBytes;
    // Zeroed so that a second Release subtracts nothing from the total.
    m_AllocatedBytes = 0;
    DestroySurfaces();
}

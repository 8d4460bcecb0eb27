// Binding render textures (or the back buffer) as the device's target, grabbing into them and discarding
// their contents.
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TextureEdges.h"

#include <algorithm>

namespace
{
// The binding flags of the device.
constexpr int32_t kDeviceDiscardColor = 1;
constexpr int32_t kDeviceDiscardDepth = 2;
constexpr int32_t kDeviceFlag8 = 8;
constexpr int32_t kDeviceFlag16 = 16;

// The bits differ between the two sets of flags, so each is translated on its own: activation
// flags 2, 4, 8 and 16 become device flags 8, 1, 2 and 16. Discarding colour and depth (4 + 8 =
// 12) gives 3. The keep-viewport flag is not passed on, because BindTargets handles it.
int32_t DeviceFlagsOf(uint32_t flags)
{
    int32_t deviceFlags = (flags & kActivateFlag16) != 0 ? kDeviceFlag16 : 0;
    if ((flags & kActivateDiscardDepth) != 0)
        deviceFlags |= kDeviceDiscardDepth;
    if ((flags & kActivateDiscardColor) != 0)
        deviceFlags |= kDeviceDiscardColor;
    if ((flags & kActivateFlag2) != 0)
        deviceFlags |= kDeviceFlag8;
    return deviceFlags;
}
} // namespace

namespace
{
// The viewport after a binding: the texture's mip level, or for the back buffer the pixel rectangle of the
// camera being rendered (the whole screen when no camera renders).
void SetViewportForTarget(GfxDevice& device, const RenderTexture* texture, int32_t mipLevel)
{
    if (texture != nullptr)
    {
        // Level 2 of a 256 x 128 texture gives a 64 x 32 viewport.
        device.SetViewport({0, 0, texture->GetWidth() >> mipLevel, texture->GetHeight() >> mipLevel});
        return;
    }
    RenderCameraList* cameras = GetRenderCameraList();
    const Camera* camera = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
    // A current camera counts only while it is rendering. With neither such a camera nor a screen
    // manager the viewport stays as it was.
    if (camera != nullptr && camera->IsRendering())
        device.SetViewport(camera->GetPixelRectRounded());
    else if (ScreenManager* screen = GetScreenManager())
        device.SetViewport({0, 0, screen->GetWidth(), screen->GetHeight()});
}
} // namespace

// The common end of SetActive and SetActiveRenderTargets, which fill in the surfaces, actions,
// level and face first. The textures array needs one entry for each colour surface of the binding,
// and entry 0 is read in every case: null there means that the back buffer is the target.
void RenderTexture::BindTargets(RenderTargetBinding& binding, RenderTexture* const* textures, uint32_t flags)
{
    GfxDevice& device = GetGfxDevice();
    // The discards replace load actions the callers have already put into the binding, so they
    // must come after those. Store actions are left alone.
    if ((flags & kActivateDiscardColor) != 0)
        std::fill(std::begin(binding.colorLoadActions), std::end(binding.colorLoadActions),
                  kLoadActionDontCare);
    if ((flags & kActivateDiscardDepth) != 0)
        binding.depthLoadAction = kLoadActionDontCare;

    // Multisampled targets leaving the binding (and, with the depth discard flag, those staying) are
    // resolved into their textures first.
    for (int32_t index = 0; index < RenderTargetBinding::kMaxColorSurfaces; ++index)
    {
        // The device's list still names the targets of the previous binding here, which is why
        // this loop has to run before SetRenderTargets and before the list is rewritten. A texture
        // without a resolve surface, or with one sample, has nothing to resolve.
        RenderTexture* bound = device.activeRenderTextures[index];
        if (bound == nullptr || bound->m_ResolveHandle == nullptr || bound->m_ColorHandle == nullptr ||
            bound->m_ColorHandle->samples <= 1)
            continue;
        // Staying is judged slot by slot: a texture that moves from slot 0 to slot 1 counts as
        // leaving and is resolved. The index is tested first because the array may hold no more
        // than colorCount entries; SetActive passes the address of a single pointer.
        const bool staying = index < binding.colorCount && bound == textures[index];
        if (!staying || (flags & kActivateDiscardDepth) != 0)
            device.ResolveColorSurface(bound->m_ColorHandle, bound->m_ResolveHandle);
    }

    binding.flags = DeviceFlagsOf(flags);
    device.SetRenderTargets(binding);
    // The whole list is cleared, not just the slots in use. After a change from three targets to
    // one, slots 1 and 2 would otherwise still name textures that are no longer bound, and the
    // next binding would resolve them again.
    std::fill(std::begin(device.activeRenderTextures), std::end(device.activeRenderTextures), nullptr);
    for (int32_t index = 0; index < binding.colorCount; ++index)
        device.activeRenderTextures[index] = textures[index];

    if ((flags & kActivateKeepViewport) == 0)
        SetViewportForTarget(device, textures[0], binding.mipLevel);
    // Where texture coordinates start at the top, a texture is drawn into upside down so that it reads like
    // the screen; where they start at the bottom, as on OpenGL ES, nothing is turned.
    device.SetInvertProjectionMatrix(textures[0] != nullptr && !GetGfxCaps().uvOriginAtBottom);
}

// A texture that cannot be created is replaced by the back buffer, and the result is still true.
// True therefore means that a target was bound, not that it was the requested one. Without a
// device, or for a volume texture, the previous binding stays.
bool RenderTexture::SetActive(RenderTexture* texture, int32_t mipLevel, int32_t face, uint32_t flags)
{
    if (!IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    if (texture != nullptr && (!IsEnabled() || !texture->Create()))
        texture = nullptr;

    RenderTargetBinding binding;
    binding.colorCount = 1;
    int32_t lastLevel = 0;
    if (texture != nullptr)
    {
        binding.colorSurfaces[0] = texture->m_ColorHandle;
        binding.depthSurface = texture->m_DepthHandle;
        if (!texture->HasMipMap())
            mipLevel = 0;
        lastLevel = texture->GetMipmapCount() - 1;
    }
    else
    {
        binding.colorSurfaces[0] = device.GetBackBufferColorSurface();
        binding.depthSurface = device.GetBackBufferDepthSurface();
        mipLevel = 0;
    }
    // The actions are filled in before BindTargets, which may still turn the load actions into
    // "don't care".
    TakeSurfaceActions(binding.colorSurfaces[0], binding.colorLoadActions[0], binding.colorStoreActions[0]);
    TakeSurfaceActions(binding.depthSurface, binding.depthLoadAction, binding.depthStoreAction);
    if (texture != nullptr && texture->m_Dimension == kTexDim3D)
        return false;
    // The inner maximum keeps the upper limit from falling below 0, which std::clamp does not
    // allow. With 9 levels, a request for level 12 binds level 8.
    binding.mipLevel = std::clamp(mipLevel, 0, std::max(lastLevel, 0));
    binding.cubeFace = face;
    BindTargets(binding, &texture, flags);
    return true;
}

// Unlike SetActive, this creates no surfaces and passes the level and face on as given, so the
// caller must supply existing surfaces and a level they have.
bool RenderTexture::SetActiveRenderTargets(int32_t count, RenderSurfaceBase* const* colorSurfaces,
                                           RenderSurfaceBase* depthSurface, RenderTexture* const* textures,
                                           int32_t mipLevel, int32_t face, uint32_t flags)
{
    if (!IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    RenderTargetBinding binding;
    binding.colorCount = IsEnabled() ? std::clamp(count, 1, RenderTargetBinding::kMaxColorSurfaces) : 1;
    RenderTexture* bound[RenderTargetBinding::kMaxColorSurfaces] = {};
    for (int32_t index = 0; index < binding.colorCount; ++index)
    {
        // Comparing with count comes first, so the caller's arrays are not read when count is 0.
        // That call still binds one target, the back buffer's colour surface.
        const bool given = index < count && colorSurfaces[index] != nullptr;
        binding.colorSurfaces[index] = given ? colorSurfaces[index] : device.GetBackBufferColorSurface();
        // A slot that falls back to the back buffer gets a null texture as well, so that the
        // viewport and projection flip in BindTargets follow the surface really bound.
        bound[index] = given ? textures[index] : nullptr;
        TakeSurfaceActions(binding.colorSurfaces[index], binding.colorLoadActions[index],
                           binding.colorStoreActions[index]);
    }
    binding.depthSurface = depthSurface;
    TakeSurfaceActions(binding.depthSurface, binding.depthLoadAction, binding.depthStoreAction);
    binding.mipLevel = mipLevel;
    binding.cubeFace = face;
    BindTargets(binding, bound, flags);
    return true;
}

RenderTexture* RenderTexture::GetActive()
{
    return IsGfxDeviceCreated() ? GetGfxDevice().activeRenderTextures[0] : nullptr;
}

void RenderTexture::GrabPixels(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!Create())
        return;
    // This is the surface the pixels are written to, in spite of the variable's name. For a
    // texture with antialiasing it is the single-sample resolve surface.
    RenderSurfaceBase* source = m_AntiAliasing > 1 ? m_ResolveHandle : m_ColorHandle;
    if (source == nullptr)
        return;
    ClipNegativeOrigin(x, y, width, height);
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    // An empty rectangle is dropped before it reaches the device or the statistics. For a 256 x
    // 256 texture, a size of 512 x 100 left after the clipping becomes 256 x 100.
    if (width <= 0 || height <= 0)
        return;
    GfxDevice& device = GetGfxDevice();
    device.GrabIntoRenderTexture(source, x, y, width, height);
    ++device.frameStats.renderTargetChanges;
}

void RenderTexture::DiscardContents(RenderTexture* texture, bool color, bool depth)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    if (texture == nullptr)
    {
        if (color)
            device.DiscardContents(device.GetBackBufferColorSurface());
        if (depth)
            device.DiscardContents(device.GetBackBufferDepthSurface());
        return;
    }
    // Surfaces are not created just to have their contents discarded.
    if (!texture->IsCreated())
        return;
    if (color)
    {
        device.DiscardContents(texture->m_ColorHandle);
        // The resolve surface is optional, while a successful Create leaves both a colour and a
        // depth surface. That is why only this one is tested for null.
        if (texture->m_ResolveHandle != nullptr)
            device.DiscardContents(texture->m_ResolveHandle);
    }
    if (depth)
        device.DiscardContents(texture->m_DepthHandle);
}

#include "Runtime/gfx_device/GraphicsDeviceSeams.h"

#include "Runtime/foundation/plugins/PluginInterfaceRegistry.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/RenderingPluginInterface.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/platform_ios/entry/GraphicsDeviceService.h"
#include "Runtime/player/services/GraphicsDeviceServices.h"

namespace
{
GfxDevice* Device()
{
    return IsGfxDeviceCreated() ? &GetRealGfxDevice() : nullptr;
}

// The player entry's and the player's view of the one device.
class GraphicsDeviceSeams final : public GraphicsDeviceService, public GraphicsDeviceServices
{
public:
    // Player entry.
    bool CreateGfxDevice() override
    {
        if (!::CreateGfxDevice())
            return false;
        ServiceSlot<GraphicsDeviceServices>::Install(this);
        return true;
    }
    void DestroyGfxDevice() override
    {
        ServiceSlot<GraphicsDeviceServices>::Install(nullptr);
        ::DestroyGfxDevice();
    }
    void BeginFrameStats() override
    {
        if (GfxDevice* device = Device())
            device->BeginFrameStats();
    }
    void SetRenderTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth) override
    {
        if (GfxDevice* device = Device())
            device->SetRenderTargets(BindingOfPair(color, depth));
    }
    void BindRenderTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth) override
    {
        if (GfxDevice* device = Device())
            ::BindRenderTargets(*device, 1, &color, depth, 0, -1, 0);
    }
    void SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth) override
    {
        if (GfxDeviceGLES* device = GetActiveGfxDeviceGLES())
            device->SetBackBufferSurfaces(color, depth);
    }
    // No Metal device exists on this platform.
    void BeginMetalFrame() override {}
    void CommitMetalCommandBuffer() override {}
    MTLCommandBuffer* CurrentMetalCommandBuffer() override { return nullptr; }
    void FinishRendering() override
    {
        if (GfxDevice* device = Device())
            device->FinishRendering();
    }
    RenderSurfaceBase* CreateDisplayRenderSurface(RenderSurfaceBase* previous, bool color,
                                                  const DisplaySurfaceSource& source,
                                                  const RenderSurfaceDesc& desc) override
    {
        GfxDeviceGLES* device = GetActiveGfxDeviceGLES();
        if (device == nullptr)
            return nullptr;
        return device->CreateDisplaySurface(previous, color, source.glTexture, source.glRenderbuffer,
                                            source.format, desc.width, desc.height, desc.samples);
    }
    void DestroyDisplayRenderSurface(RenderSurfaceBase* surface) override
    {
        if (GfxDeviceGLES* device = GetActiveGfxDeviceGLES())
            device->DestroyDisplaySurface(surface);
    }
    void RegisterFramebufferSurfaces(uint32_t framebuffer, RenderSurfaceBase* color,
                                     RenderSurfaceBase* depth) override
    {
        if (GfxDeviceGLES* device = GetActiveGfxDeviceGLES())
            device->RegisterFramebuffer(framebuffer, color, depth);
    }
    // The shell's binding is GL's until the next render target preparation binds the active target again.
    void BindFramebuffer(int32_t target, uint32_t framebuffer) override
    {
        if (GfxDeviceGLES* device = GetActiveGfxDeviceGLES())
        {
            device->GetCallLayer().BindFramebuffer(target, framebuffer);
            device->Framebuffer().ForgetAppliedViewport();
        }
    }
    bool IsGlesExtensionSupported(const char* name) override
    {
        const CallLayerGLES* callLayer = GetActiveCallLayerGLES();
        return callLayer != nullptr && callLayer->QueryExtension(name);
    }
    void PrepareBackbuffer(OxlenDisplaySurfaceBase* surface, RenderSurfaceBase* color,
                           RenderSurfaceBase* depth) override
    {
        GfxDeviceGLES* device = GetActiveGfxDeviceGLES();
        if (device != nullptr && surface != nullptr)
            device->PrepareBackbuffer(*static_cast<OxlenDisplaySurfaceGLES*>(surface), color, depth);
    }
    void RegisterNativeTexture(uint32_t textureID, intptr_t nativeTexture, int32_t dimension) override
    {
        if (GfxDevice* device = Device())
            device->RegisterNativeTexture(static_cast<int32_t>(textureID), nativeTexture, dimension);
    }

    // Player.
    bool IsValidState() override { return GetGfxDevice().IsValidState(); }
    bool HandleInvalidState() override { return GetGfxDevice().HandleInvalidState(); }
    int32_t IsReadyToRender() override { return GetGfxDevice().IsReadyToRender() ? 1 : 0; }
    bool IsInsideFrame() override { return GetGfxDevice().IsInsideFrame(); }
    void BeginFrame() override { GetGfxDevice().BeginFrame(); }
    void EndFrame() override { GetGfxDevice().EndFrame(); }
    void PresentToScreen() override { GetGfxDevice().PresentToScreen(); }
    void EndDynamicVBOFrame() override { GetGfxDevice().EndDynamicVBOFrame(); }
    void ResetFrameStats() override { GetGfxDevice().ResetFrameStats(); }
    void SyncAsyncJobs() override { GetGfxDevice().SyncAsyncJobs(); }
    void SetStereoTarget(int32_t eye) override { GetGfxDevice().SetStereoTarget(eye); }
    bool GetSRGBWrite() override { return GetGfxDevice().GetSRGBWrite(); }
    void SetSRGBWrite(bool enabled) override { GetGfxDevice().SetSRGBWrite(enabled); }
    bool SupportsLinearColor() override
    {
        const GfxCaps& caps = ::GetGfxCaps();
        return caps.gles.isGLES3OrLater && caps.gles.hasSRGB;
    }
    void InvalidateState() override { GetGfxDevice().InvalidateState(); }
    GraphicsCapsFacts GetGraphicsCaps() override
    {
        const GfxCaps& caps = ::GetGfxCaps();
        GraphicsCapsFacts facts;
        facts.rendererName = caps.rendererString;
        facts.vendorName = caps.vendorString;
        facts.versionText = caps.fullVersionString;
        facts.driverText = caps.driverVersionString;
        facts.videoMemoryMB = caps.videoMemoryMB;
        facts.switches[0] = caps.hasAnisoFilter;
        facts.switches[1] = caps.hasMipLodBias;
        facts.switches[2] = caps.hasMipMaxLevel;
        facts.switches[3] = caps.hasStereo;
        return facts;
    }
    std::string GetRequirementMessage() override
    {
        return GetGfxApiRequirementMessage(GetGfxDevice().rendererKind, ::GetGfxCaps());
    }
};

GraphicsDeviceSeams s_Seams;
} // namespace

void StartGfxDevice()
{
    ServiceSlot<GraphicsDeviceService>::Install(&s_Seams);
    // The plug-in interface registry exists while the foundation runs; the device starts after it.
    if (IsPluginInterfaceRegistryInitialized())
        RegisterRenderingPluginInterface(nullptr);
}

void StopGfxDevice()
{
    ServiceSlot<GraphicsDeviceServices>::Install(nullptr);
    ServiceSlot<GraphicsDeviceService>::Install(nullptr);
    DestroyGfxDevice();
}

/*
 * Connects the player to the graphics device. The player calls a service object that holds no
 * device itself but looks up the current one on each call, so it stays usable when the device is
 * replaced. Library start and stop frame the device's life: the plug-in interface and the Metal
 * texture pool come first, then the device is created and the service installed, and the stop
 * undoes the device before the pool.
 */
#include "Runtime/gfx_device/GraphicsDeviceSeams.h"

#include "Runtime/foundation/plugins/PluginInterfaceRegistry.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/RenderingPluginInterface.h"
#include "Runtime/gfx_device/metal/TexturePoolMetal.h"
#include "Runtime/player/services/GraphicsDeviceServices.h"

namespace
{
// The player's view of the one device.
class PlayerGraphicsDevice final : public GraphicsDeviceServices
{
public:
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
    // Needs both OpenGL ES 3 or later and sRGB support; either one alone is not enough.
    bool SupportsLinearColor() override
    {
        const GfxCaps& caps = ::GetGfxCaps();
        return caps.gles.isGLES3OrLater && caps.gles.hasSRGB;
    }
    void InvalidateState() override { GetGfxDevice().InvalidateState(); }
    // Goes to the real device, which executes the API calls, and does nothing before a device
    // exists.
    void FinishRendering() override
    {
        if (IsGfxDeviceCreated())
            GetRealGfxDevice().FinishRendering();
    }
    GraphicsCapsFacts GetGraphicsCaps() override
    {
        const GfxCaps& caps = ::GetGfxCaps();
        GraphicsCapsFacts facts;
        facts.rendererName = caps.rendererString;
        facts.vendorName = caps.vendorString;
        facts.versionText = caps.fullVersionString;
        facts.driverText = caps.driverVersionString;
        facts.videoMemoryMB = caps.videoMemoryMB;
        // The switches have no names, so the index alone tells which capability is meant; keep
        // this order in step with the readers.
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

PlayerGraphicsDevice s_PlayerDevice;
} // namespace

void StartGfxDevice()
{
    // The plug-in interface registry exists while the foundation runs; the device starts after it.
    if (IsPluginInterfaceRegistryInitialized())
        RegisterRenderingPluginInterface(nullptr);
    TexturePoolMetal::Start();
}

// Destroys the device while the texture pool still exists.
void StopGfxDevice()
{
    DestroyPlayerGfxDevice();
    TexturePoolMetal::Stop();
}

// The service is installed only after the creation succeeded, so a failure leaves the slot as it
// was.
bool CreatePlayerGfxDevice()
{
    if (!CreateGfxDevice())
        return false;
    ServiceSlot<GraphicsDeviceServices>::Install(&s_PlayerDevice);
    return true;
}

// Emptying the slot first keeps the player from finding the service while the device is being
// destroyed.
void DestroyPlayerGfxDevice()
{
    ServiceSlot<GraphicsDeviceServices>::Install(nullptr);
    DestroyGfxDevice();
}

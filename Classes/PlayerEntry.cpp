/*
 * Carries the shell's calls into the engine: start-up and shut-down, the single frame, and the
 * surfaces the frame is drawn into. Start-up runs in stages, PlayerInitRuntime,
 * PlayerLoadApplication, PlayerInitGraphics and PlayerStart, and PlayerShutdown undoes what was
 * reached. The surface functions ask which device is active and take a Metal or an OpenGL ES path.
 * OpenGL ES work runs inside a PlayerDeviceContextScope, because the real device may be driven by
 * a worker thread that holds the context.
 */
#include "Classes/PlayerEntry.h"

#include "Classes/DisplayManager.h"
#include "Runtime/foundation/commandline/PlayerCommandLine.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GraphicsDeviceSeams.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/gfx_device/metal/GfxDeviceMetal.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/gfx_device/opengles/FramebufferGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/platform_ios/AssetCatalogFileSystemHandler.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "Runtime/platform_ios/sensors/MotionSensors.h"
#include "Runtime/player/PlayerStartup.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/startup/PlayerQuit.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"
#include "Runtime/player/startup/PlayerStartupStages.h"

#include <algorithm>
#include <iterator>

namespace
{
PlayerTables s_Tables;
AssetCatalogFileSystemHandler* s_ResourceHandler = nullptr;
// From the script runtime's start until the shut-down: what the player's clean-up undoes.
bool s_ApplicationLoaded = false;

// The device that executes the calls; none before the graphics start and after the shut-down.
GfxDevice* Device()
{
    return IsGfxDeviceCreated() ? &GetRealGfxDevice() : nullptr;
}

// A failed start stage prints its reason; the shell then ends the application with status 1.
bool FailStartup(const char* reason)
{
    PrintToConsole("   %s\n", reason);
    return false;
}

// The player settings' autorotation flags (portrait, portrait upside down, landscape right, landscape left)
// become the screen manager's allowed-orientation bits, their default orientation its request.
void ApplyOrientationSettings()
{
    const PlayerSettings* settings = FindPlayerSettings();
    ScreenManager* screen = GetScreenManager();
    if (settings == nullptr || screen == nullptr)
        return;
    // The last two entries are not in ascending order: flag 2, landscape right, sets bit 8 and
    // flag 3, landscape left, sets bit 4.
    static constexpr uint32_t kMaskBits[] = {1, 2, 8, 4};
    for (int32_t flag = 0; flag < static_cast<int32_t>(std::size(kMaskBits)); ++flag)
        screen->SetAllowedAutorotation(kMaskBits[flag], settings->GetAutoRotationAllowed(flag));
    // An unknown setting yields 0, and the screen manager then keeps the request it has.
    if (const int32_t requested = RequestedOrientationOfSetting(settings->GetDefaultScreenOrientation()))
        screen->RequestOrientation(requested);
}

float AccelerometerFrequencySetting()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr ? static_cast<float>(settings->GetAccelerometerFrequency()) : 0.0f;
}
} // namespace

// The two getters differ only when a client device stands in front of the real one, and that
// client is the lender. Without a device or a client the lender is null and the scope does
// nothing.
PlayerDeviceContextScope::PlayerDeviceContextScope()
    : m_Lender(IsGfxDeviceCreated() && &GetGfxDevice() != &GetRealGfxDevice() ? &GetGfxDevice() : nullptr)
{
    if (m_Lender != nullptr)
        m_Lender->BindContextToThread();
}

PlayerDeviceContextScope::~PlayerDeviceContextScope()
{
    // The stored lender is used instead of asking for the current device again, so the unbind
    // reaches the same object as the bind.
    if (m_Lender != nullptr)
        m_Lender->UnbindContextFromThread();
}

void SetPlayerEntryTables(const PlayerTables& tables)
{
    s_Tables = tables;
}

void PlayerInitRuntime(int argumentCount, const char* const* arguments)
{
    // The tables are used here, so SetPlayerEntryTables must have been called before.
    InitializeEngineRuntime(s_Tables);
    SetupCommandLine(argumentCount, arguments);
}

bool PlayerLoadApplication(const char* bundlePath)
{
    // For a bundle at /App the engine reads /App/Data and the scripts come from /App/Data/Managed.
    const EngineString dataFolder = JoinPath(bundlePath, "Data");
    const EngineString scriptsFolder = JoinPath(dataFolder, "Managed");

    const char* const scriptArguments[] = {""};
    if (!StartPlayerScriptRuntime(scriptsFolder.c_str(), scriptsFolder.c_str(), 1, scriptArguments))
        return FailStartup("ZENTRA intialization failed");
    // Set as soon as the script runtime runs and before the steps that can still fail, so that
    // PlayerShutdown also cleans up after a start that stopped at engine initialisation.
    s_ApplicationLoaded = true;

    // Mounted before the engine initialises, so "res:" paths can already be resolved then. The
    // pointer is kept because PlayerShutdown needs it to unmount and delete the handler under the
    // same memory label.
    s_ResourceHandler = OXLEN_NEW(AssetCatalogFileSystemHandler, kMemFile, "res:");
    GetFileSystem()->Mount(s_ResourceHandler);

    const EngineString applicationPath(bundlePath);
    if (!PlayerInitEngineNoGraphics(dataFolder.c_str(), applicationPath.c_str()))
        return FailStartup("engine intialization failed");

    // Comes after engine initialisation, as it needs the player settings and the screen manager;
    // if either is missing it changes nothing.
    ApplyOrientationSettings();
    return true;
}

bool PlayerInitGraphics()
{
    if (!CreatePlayerGfxDevice())
        return FailStartup("gfx device intialization failed");

    // The shell creates its display surfaces in this call. It has to sit after device creation,
    // since CreateDisplayRenderSurfaces gets no surface without a device, and before the engine's
    // own graphics start.
    ShellCallbackGfxInited();

    if (!PlayerInitEngineGraphics())
        return FailStartup("gfx intialization failed");

    StartMotionSensors(AccelerometerFrequencySetting());
    InitTouches();
    return true;
}

void PlayerStart()
{
    LoadFirstScene();
    if (GfxDevice* device = Device())
        device->BeginFrameStats();
}

void PlayerRunFrame()
{
    PlayerLoop(false, true, nullptr);
}

bool PlayerIsQuitRequested()
{
    // The slot is tested first because GetInputManager is only meaningful once the manager exists.
    // RepaintMainDisplay asks this after each frame that reaches no limit.
    return HasManagerInSlot(kInputManagerSlot) && GetInputManager().GetQuitRequested();
}

// Each part has its own guard, so a start that stopped halfway is undone only as far as it got.
// The handler is dealt with first and independently of the rest.
void PlayerShutdown()
{
    if (s_ResourceHandler != nullptr)
    {
        // Unmounted before it is deleted, so the file system does not keep a pointer to freed
        // memory.
        GetFileSystem()->Unmount(s_ResourceHandler);
        OXLEN_DELETE(s_ResourceHandler, kMemFile);
        s_ResourceHandler = nullptr;
    }
    if (!IsEngineRuntimeInitialized())
        return;
    if (s_ApplicationLoaded)
    {
        // Cleared before the clean-up starts, so a nested or later call does not run it a second
        // time.
        s_ApplicationLoaded = false;
        PlayerCleanup(true);
        ShutdownTouches();
        // A threaded device's worker may still be presenting the last frame through the displays.
        if (IsGfxDeviceCreated())
            GetGfxDevice().FinishRendering();
        // The displays' engine buffers are the graphics device's blocks: they go while the device exists.
        DisplayManager::Destroy();
        // The device's memory came from the engine's memory manager, which the engine's shut-down tears down.
        DestroyPlayerGfxDevice();
    }
    CleanupEngineRuntime();
}

AssetCatalogFileSystemHandler* GetMountedResourceHandler()
{
    return s_ResourceHandler;
}

int32_t RequestedOrientationOfSetting(int32_t setting)
{
    // Settings order (portrait, upside down, landscape right, landscape left, auto) to orientation codes.
    static constexpr int32_t kRequested[] = {1, 2, 4, 3, 5};
    // Landscape right and left swap places: setting 2 requests code 4 and setting 3 requests code
    // 3. Values such as -1 or 5 fall outside the table and give 0.
    return setting >= 0 && setting < static_cast<int32_t>(std::size(kRequested)) ? kRequested[setting] : 0;
}

// The limit applies to the entries read, not to those written: with max 3 and the list Metal,
// unknown, OpenGL ES 3, OpenGL ES 2, the first three are read, two kinds are written and the
// fourth is not looked at. A negative max reads nothing.
int32_t RenderingApisOfGraphicsApiList(const int32_t* list, size_t length, int32_t max, int32_t* out)
{
    int32_t count = 0;
    const size_t read = std::min(length, static_cast<size_t>(std::max(max, 0)));
    for (size_t index = 0; index < read; ++index)
    {
        switch (list[index])
        {
        case kGraphicsApiMetal:
            out[count++] = apiMetal;
            break;
        case kGraphicsApiOpenGLES3:
            out[count++] = apiOpenGLES3;
            break;
        case kGraphicsApiOpenGLES2:
            out[count++] = apiOpenGLES2;
            break;
        default:
            break;
        }
    }
    if (count == 0)
    {
        // The fallback writes one entry whatever max is, so out needs room for at least one, even
        // for a max of 0.
        out[0] = apiOpenGLES2;
        count = 1;
    }
    return count;
}

int32_t PlayerGetGraphicsApiList(int32_t max, int32_t* out)
{
    const BuildSettings* settings = FindBuildSettings();
    if (settings == nullptr)
        return RenderingApisOfGraphicsApiList(nullptr, 0, max, out);
    const dynamic_array<int32_t>& apis = settings->GetGraphicsAPIs();
    return RenderingApisOfGraphicsApiList(apis.data(), apis.size(), max, out);
}

void PlayerSetMainSurfaceSize(const OxlenDisplaySurfaceBase& surface)
{
    // The calls below go to the real device directly rather than through a threaded client, so
    // this thread has to hold the context.
    const PlayerDeviceContextScope context;
    SetCurrentScreenSize(static_cast<int32_t>(surface.targetW), static_cast<int32_t>(surface.targetH));
    if (GfxDevice* device = Device())
    {
        // The binding call takes an array of colour surfaces; this local pointer serves as an
        // array of one.
        RenderSurfaceBase* color = surface.colorBuffer;
        BindRenderTargets(*device, 1, &color, surface.depthBuffer, 0, -1, 0);
    }
}

void PlayerBeginMainSurfaceFrame(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // The Metal path leaves before the context scope and before StartDisplayFrameRendering, which
    // belong to OpenGL ES only. An OpenGL ES frame sets the pair as back buffer and also binds it
    // as the current target.
    if (OxlenSelectedRenderingAPI() == apiMetal)
    {
        if (GfxDeviceMetal* metal = GetActiveGfxDeviceMetal())
            metal->BeginMainSurfaceFrame(color, depth);
        return;
    }
    const PlayerDeviceContextScope context;
    if (GfxDeviceGLES* device = GetActiveGfxDeviceGLES())
        device->SetBackBufferSurfaces(color, depth);
    if (GfxDevice* device = Device())
        device->SetRenderTargets(BindingOfPair(color, depth));
    StartDisplayFrameRendering();
}

void PlayerCommitMetalFrame()
{
    GfxDeviceMetal* metal = GetActiveGfxDeviceMetal();
    if (metal == nullptr)
        return;
    // Taking the buffer makes this function its owner, hence the release. Releasing right after
    // the commit is fine, because Metal keeps a committed buffer alive until it has completed.
    if (MTLCommandBuffer* buffer = metal->TakeFrameCommandBuffer())
    {
        buffer->Commit();
        buffer->Release();
    }
}

MTLCommandBuffer* PlayerCurrentMetalCommandBuffer()
{
    GfxDeviceMetal* metal = GetActiveGfxDeviceMetal();
    // The caller does not own this buffer and must not release it; PlayerCommitMetalFrame does
    // that at the end of the frame.
    return metal != nullptr ? metal->CurrentCommandBuffer() : nullptr;
}

RenderSurfaceBase* CreateDisplayRenderSurfaces(RenderSurfaceBase* previous, bool color,
                                               const DisplaySurfaceSource& source,
                                               const RenderSurfaceDesc& desc)
{
    if (GfxDeviceMetal* metal = GetActiveGfxDeviceMetal())
    {
        // A display surface wraps the shell's texture under the previous surface's texture id, or stands in
        // for the display without one; either replaces the previous record.
        RenderSurfaceBase* surface =
            source.metalTexture != nullptr
                ? metal->WrapShellTexture(previous, color, static_cast<MTLTexture*>(source.metalTexture),
                                          static_cast<MTLTexture*>(source.metalSecondTexture), desc.width,
                                          desc.height, desc.samples, true)
                : metal->CreateProxySurface(color, desc.width, desc.height, desc.samples);
        // The previous record is freed only after the new surface exists, because wrapping reads
        // its texture id. Callers must drop their old pointer and keep the returned one.
        if (previous != nullptr)
        {
            // A wrapped texture has taken over the previous id, so deleting that id would take the
            // texture from the new surface. A proxy does not reuse it, so the old texture goes
            // here; an id of 0 means there was none.
            if (source.metalTexture == nullptr && previous->textureID != 0)
                metal->DeleteTexture(previous->textureID);
            metal->FreeSurfaceRecord(previous);
        }
        return surface;
    }
    const PlayerDeviceContextScope context;
    GfxDeviceGLES* device = GetActiveGfxDeviceGLES();
    if (device == nullptr)
        return nullptr;
    // The OpenGL ES device receives the previous surface as well and deals with it itself.
    return device->CreateDisplaySurface(previous, color, source.glTexture, source.glRenderbuffer,
                                        source.format, desc.width, desc.height, desc.samples);
}

void DestroyDisplayRenderSurface(RenderSurfaceBase* surface)
{
    if (GfxDeviceMetal* metal = GetActiveGfxDeviceMetal())
    {
        if (surface == nullptr)
            return;
        // The texture goes first, since its id is read from the record that is freed next.
        if (surface->textureID != 0)
            metal->DeleteTexture(surface->textureID);
        metal->FreeSurfaceRecord(surface);
        return;
    }
    const PlayerDeviceContextScope context;
    GfxDeviceGLES* device = GetActiveGfxDeviceGLES();
    if (device != nullptr && surface != nullptr)
        device->DestroyDisplaySurface(surface);
}

void RegisterDisplayFramebuffer(uint32_t framebuffer, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    const PlayerDeviceContextScope context;
    if (GfxDeviceGLES* device = GetActiveGfxDeviceGLES())
        device->RegisterFramebuffer(framebuffer, color, depth);
}

void PlayerFinishRendering()
{
    const PlayerDeviceContextScope context;
    if (GfxDevice* device = Device())
        device->FinishRendering();
}

void PlayerPrepareBackbuffer(OxlenDisplaySurfaceBase* surface, RenderSurfaceBase* colorBuffer,
                             RenderSurfaceBase* depthBuffer)
{
    const PlayerDeviceContextScope context;
    GfxDeviceGLES* device = GetActiveGfxDeviceGLES();
    // The cast relies on the active device: with an OpenGL ES device the shell's surfaces are of
    // the OpenGL ES kind. Under Metal the device is null and the cast is not reached.
    if (device != nullptr && surface != nullptr)
        device->PrepareBackbuffer(*static_cast<OxlenDisplaySurfaceGLES*>(surface), colorBuffer, depthBuffer);
}

bool GlesIsExtensionSupported(const char* name)
{
    // Tested before the device, so the switch makes each extension look absent, even one the
    // device has.
    if (HasCommandLineArgument("no-extensions"))
        return false;
    const CallLayerGLES* callLayer = GetActiveCallLayerGLES();
    return callLayer != nullptr && callLayer->QueryExtension(name);
}

// The shell's binding is GL's until the next render target preparation binds the active target again.
void GlesBindFramebuffer(int32_t target, uint32_t framebuffer)
{
    const PlayerDeviceContextScope context;
    if (GfxDeviceGLES* device = GetActiveGfxDeviceGLES())
    {
        device->GetCallLayer().BindFramebuffer(target, framebuffer);
        // The bind went through the call layer, past the framebuffer state kept by the device.
        // Forgetting the applied viewport stops that state from treating an earlier viewport as
        // still in force.
        device->Framebuffer().ForgetAppliedViewport();
    }
}

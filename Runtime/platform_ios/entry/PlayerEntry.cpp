/*
 * Gives the app shell functions that drive the player, mainly through the player loop and graphics
 * device services, looked up at each call. Start-up runs PlayerInitRuntime, PlayerLoadApplication,
 * PlayerInitGraphics and PlayerStart; PlayerRunFrame then runs each frame and calls PlayerShutdown
 * itself when a quit is requested. Loading and graphics set-up end the process when a service is
 * missing or a step fails, whereas the other calls skip whatever needs the missing service. The
 * one state kept here is the mounted resource handler.
 */
#include "Runtime/platform_ios/entry/PlayerEntry.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "Runtime/platform_ios/sensors/MotionSensors.h"

#include "Runtime/foundation/commandline/PlayerCommandLine.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/platform_ios/AssetCatalogFileSystemHandler.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/platform_ios/entry/GraphicsDeviceService.h"
#include "Runtime/platform_ios/entry/PlayerLoopService.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"
#include "Runtime/platform_ios/entry/ScriptRuntimeService.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Owned here: set by PlayerLoadApplication, freed and reset to null by PlayerShutdown.
AssetCatalogFileSystemHandler* s_ResourceHandler = nullptr;

PlayerLoopService* Player()
{
    return ServiceSlot<PlayerLoopService>::Get();
}

GraphicsDeviceService* Device()
{
    return ServiceSlot<GraphicsDeviceService>::Get();
}

// Does not return, so code after a failed check can use the pointer it tested, as
// PlayerLoadApplication does with *player.
[[noreturn]] void FailStartup(const char* reason)
{
    PrintToConsole("   %s\n", reason);
    std::exit(1);
}

void ApplyOrientationSettings(PlayerLoopService& player)
{
    const PlayerSettingsFacts settings = player.GetPlayerSettings();
    // Allowed orientations are numbered 1, 2, 4 and 8, unlike the requested codes below: landscape
    // right is 8 here and 4 there, landscape left 4 here and 3 there.
    player.SetAllowedOrientation(1, settings.allowedAutorotateToPortrait);
    player.SetAllowedOrientation(2, settings.allowedAutorotateToPortraitUpsideDown);
    player.SetAllowedOrientation(8, settings.allowedAutorotateToLandscapeRight);
    player.SetAllowedOrientation(4, settings.allowedAutorotateToLandscapeLeft);

    // Settings order (portrait, upside down, landscape right, landscape left, auto) to orientation codes.
    static constexpr int32_t kRequested[] = {1, 2, 4, 3, 5};
    // Setting 2, landscape right, requests 4; a setting outside 0 to 4 leaves the requested
    // orientation as it was.
    const int32_t setting = settings.defaultScreenOrientation;
    if (setting >= 0 && setting < static_cast<int32_t>(std::size(kRequested)))
        player.SetRequestedOrientation(kRequested[setting]);
}
} // namespace

void PlayerInitRuntime(int argumentCount, const char* const* arguments)
{
    if (PlayerLoopService* player = Player())
        player->EngineStartup();
    SetupCommandLine(argumentCount, arguments);
}

void PlayerLoadApplication(const char* bundlePath)
{
    const EngineString dataFolder = JoinPath(bundlePath, "Data");
    const EngineString scriptsFolder = JoinPath(dataFolder, "Managed");

    ScriptRuntimeService* scripts = ServiceSlot<ScriptRuntimeService>::Get();
    const char* const scriptArguments[] = {""};
    if (scripts == nullptr ||
        !scripts->StartScriptRuntime(scriptsFolder.c_str(), scriptsFolder.c_str(), 1, scriptArguments))
        FailStartup("ZENTRA intialization failed");

    // Allocated under kMemFile, the label PlayerShutdown must delete it with. It is mounted before
    // InitEngineNoGraphics, so the file system already has it when the engine starts.
    s_ResourceHandler = OXLEN_NEW(AssetCatalogFileSystemHandler, kMemFile, "res:");
    GetFileSystem()->Mount(s_ResourceHandler);

    PlayerLoopService* player = Player();
    const EngineString applicationPath(bundlePath);
    if (player == nullptr || !player->InitEngineNoGraphics(dataFolder.c_str(), applicationPath.c_str()))
        FailStartup("engine intialization failed");

    ApplyOrientationSettings(*player);
}

void PlayerInitGraphics()
{
    GraphicsDeviceService* device = Device();
    if (device == nullptr || !device->CreateGfxDevice())
        FailStartup("gfx device intialization failed");

    // The shell is told once the device exists but before the engine sets up its graphics. Sensors
    // and touches start after the last step that can end the process.
    ShellCallbackGfxInited();

    PlayerLoopService* player = Player();
    if (player == nullptr || !player->InitEngineGraphics())
        FailStartup("gfx intialization failed");

    StartMotionSensors();
    InitTouches();
}

void PlayerStart()
{
    if (PlayerLoopService* player = Player())
        player->LoadFirstScene();
    if (GraphicsDeviceService* device = Device())
        device->BeginFrameStats();
}

void PlayerRunFrame()
{
    PlayerLoopService* player = Player();
    if (player == nullptr)
        return;
    player->PlayerLoop(false, true, nullptr);
    // Tested after the loop, so the frame in which a quit is asked for runs to its end; this call
    // then does not return.
    if (player->IsQuitRequested())
    {
        PlayerShutdown();
        std::exit(0);
    }
}

void PlayerShutdown()
{
    // Unmounted before it is deleted, so the file system is not left with a pointer to freed
    // memory, and released before EngineShutdown takes down the memory manager.
    if (s_ResourceHandler != nullptr)
    {
        GetFileSystem()->Unmount(s_ResourceHandler);
        OXLEN_DELETE(s_ResourceHandler, kMemFile);
        s_ResourceHandler = nullptr;
    }
    if (PlayerLoopService* player = Player())
    {
        player->PlayerCleanup(true);
        ShutdownTouches();
        // The device's memory came from the engine's memory manager, which the engine's shut-down tears down.
        if (GraphicsDeviceService* device = Device())
            device->DestroyGfxDevice();
        player->EngineShutdown();
    }
}

AssetCatalogFileSystemHandler* GetMountedResourceHandler()
{
    return s_ResourceHandler;
}

void PlayerQueueApplicationPaused()
{
    RaiseDeferredShellEvent(kDeferredApplicationPaused);
}

void PlayerQueueApplicationResumed()
{
    RaiseDeferredShellEvent(kDeferredApplicationResumed);
}

int32_t PlayerGetGraphicsApiList(int32_t max, int32_t* out)
{
    std::vector<int32_t> list;
    if (PlayerLoopService* player = Player())
        list = player->GetGraphicsApiList();

    int32_t count = 0;
    // max limits the entries read, not those written: a negative max counts as 0, and an unknown
    // entry is skipped but uses up a place. With max 2, a list of unknown, OpenGL ES 3 and Metal
    // gives OpenGL ES 3 alone.
    const size_t read = std::min(list.size(), static_cast<size_t>(std::max(max, 0)));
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
    // The answer is never empty, so out needs room for one element even when max is 0.
    if (count == 0)
    {
        out[0] = apiOpenGLES2;
        count = 1;
    }
    return count;
}

void PlayerSetMainSurfaceSize(const OxlenDisplaySurfaceBase& surface)
{
    // The engine's screen size is the size it renders at, which can differ from the screen's own
    // systemW and systemH.
    SetCurrentScreenSize(static_cast<int32_t>(surface.targetW), static_cast<int32_t>(surface.targetH));
    if (GraphicsDeviceService* device = Device())
        device->BindRenderTargets(surface.colorBuffer, surface.depthBuffer);
}

void PlayerBeginMainSurfaceFrame(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GraphicsDeviceService* device = Device();
    // Under Metal the two surfaces are not used and StartDisplayFrameRendering is not called.
    if (OxlenSelectedRenderingAPI() == apiMetal)
    {
        if (device != nullptr)
            device->BeginMetalFrame();
        return;
    }
    if (device != nullptr)
    {
        device->SetBackBufferSurfaces(color, depth);
        device->SetRenderTargets(color, depth);
    }
    StartDisplayFrameRendering();
}

void PlayerCommitMetalFrame()
{
    GraphicsDeviceService* device = Device();
    if (device != nullptr && OxlenSelectedRenderingAPI() == apiMetal)
        device->CommitMetalCommandBuffer();
}

MTLCommandBuffer* PlayerCurrentMetalCommandBuffer()
{
    GraphicsDeviceService* device = Device();
    return device != nullptr ? device->CurrentMetalCommandBuffer() : nullptr;
}

RenderSurfaceBase* CreateDisplayRenderSurfaces(RenderSurfaceBase* previous, bool color,
                                               const DisplaySurfaceSource& source,
                                               const RenderSurfaceDesc& desc)
{
    GraphicsDeviceService* device = Device();
    // Without a device the answer is null and previous is left as it was.
    return device != nullptr ? device->CreateDisplayRenderSurface(previous, color, source, desc) : nullptr;
}

void DestroyDisplayRenderSurface(RenderSurfaceBase* surface)
{
    GraphicsDeviceService* device = Device();
    // A null surface is accepted, so a handle that was never made can be passed.
    if (device != nullptr && surface != nullptr)
        device->DestroyDisplayRenderSurface(surface);
}

void RegisterDisplayFramebuffer(uint32_t framebuffer, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (GraphicsDeviceService* device = Device())
        device->RegisterFramebufferSurfaces(framebuffer, color, depth);
}

void PlayerFinishRendering()
{
    if (GraphicsDeviceService* device = Device())
        device->FinishRendering();
}

void PlayerPrepareBackbuffer(OxlenDisplaySurfaceBase* surface, RenderSurfaceBase* colorBuffer,
                             RenderSurfaceBase* depthBuffer)
{
    if (GraphicsDeviceService* device = Device())
        device->PrepareBackbuffer(surface, colorBuffer, depthBuffer);
}

bool GlesIsExtensionSupported(const char* name)
{
    // Tested first, so the argument turns off every extension without asking the device.
    if (HasCommandLineArgument("no-extensions"))
        return false;
    GraphicsDeviceService* device = Device();
    return device != nullptr && device->IsGlesExtensionSupported(name);
}

void GlesBindFramebuffer(int32_t target, uint32_t framebuffer)
{
    if (GraphicsDeviceService* device = Device())
        device->BindFramebuffer(target, framebuffer);
}

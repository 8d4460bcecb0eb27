/*
 * Keeps the process's current device, its optional real device and the render thread's id, and
 * builds and destroys devices. CreateGfxDevice derives a renderer kind and threading flags, then
 * stores what CreateClientGfxDevice returns: a backend's device made directly, or a client that
 * adopts the real device its worker started. A failed creation leaves the current device null, so
 * IsGfxDeviceCreated must hold before GetGfxDevice is used.
 */
#include "Runtime/gfx_device/GfxDeviceGlobals.h"

#include "Platform/Device/DeviceFacts.h"
#include "Runtime/foundation/commandline/PlayerCommandLine.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceBackends.h"
#include "Runtime/gfx_device/threaded/GfxDeviceClient.h"
#include "Runtime/gfx_device/threaded/GfxDeviceWorker.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/platform_ios/DeviceFactsText.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>

namespace
{
GfxDevice* s_CurrentDevice = nullptr;
GfxDevice* s_RealDevice = nullptr;
// Written when the real device is set and when the worker thread starts, before either thread draws.
std::atomic<ThreadId> s_RenderThread{};
std::atomic<bool> s_HasRenderThread{false};
// 0 at the start and after a client's worker fails to start, 1 for a threaded client, 2 for a
// client on the calling thread.
int32_t s_ThreadingMode = 0;
constexpr uint32_t kPhysicalMemoryForLegacyDeferredMB = 450;

// The format takes the renderer, the major and the minor version in that order and may leave
// trailing ones unused. Text beyond 511 characters is cut off.
std::string Format(const char* format, const std::string& renderer, int32_t major, int32_t minor)
{
    char text[512];
    std::snprintf(text, sizeof(text), format, renderer.c_str(), major, minor);
    return text;
}
} // namespace

bool IsGfxDeviceCreated()
{
    return s_CurrentDevice != nullptr;
}

GfxDevice& GetGfxDevice()
{
    return *s_CurrentDevice;
}

void SetGfxDevice(GfxDevice* device)
{
    s_CurrentDevice = device;
}

GfxDevice& GetRealGfxDevice()
{
    return s_RealDevice != nullptr ? *s_RealDevice : *s_CurrentDevice;
}

void SetRealGfxDevice(GfxDevice* device)
{
    s_RealDevice = device;
    // The calling thread becomes the render thread even when the device is null, so the thread
    // that makes this call matters.
    SetRenderThreadToCurrent();
}

void SetRenderThreadToCurrent()
{
    // The id is stored before the flag, so a thread that sees the flag set also sees an id.
    s_RenderThread.store(Thread::CurrentThreadId());
    s_HasRenderThread.store(true);
}

bool IsRenderThreadCurrent()
{
    return s_HasRenderThread.load() && pthread_equal(s_RenderThread.load(), Thread::CurrentThreadId()) != 0;
}

namespace
{
// A device of a backend goes through its backend's destroy; any other (a test's) is freed as it was made.
void DestroyDeviceOfKind(GfxDevice* device)
{
    const GfxDeviceBackend* backend = FindGfxDeviceBackend(device->rendererKind);
    if (backend != nullptr && backend->destroy != nullptr)
        backend->destroy(device);
    else
        OXLEN_DELETE(device, kMemGfxDevice);
}
} // namespace

void DestroyGfxDevice()
{
    if (s_CurrentDevice == nullptr)
        return;
    DestroyDeviceOfKind(s_CurrentDevice);
    s_CurrentDevice = nullptr;
    ClearNativeTextures();
}

void DestroyRealGfxDevice()
{
    if (s_RealDevice == nullptr)
        return;
    DestroyDeviceOfKind(s_RealDevice);
    s_RealDevice = nullptr;
}

void SetGfxThreadingMode(int32_t mode)
{
    s_ThreadingMode = mode;
}

int32_t GetGfxThreadingMode()
{
    return s_ThreadingMode;
}

int32_t RendererKindForShellApi(int32_t shellApi)
{
    switch (shellApi)
    {
    case 2:
        return kRendererOpenGLES2;
    case 3:
        return kRendererOpenGLES3;
    case 4:
        return kRendererMetal;
    default:
        return 4;
    }
}

int32_t GfxThreadingOverride()
{
    const char* value = std::getenv("OXLEN_GFX_THREADING");
    if (value == nullptr)
        return 0;
    const std::string text = value;
    // Only the exact texts count: "01" or "true" gives 0, like an unset variable.
    return text == "1" ? 1 : text == "2" ? 2 : 0;
}

bool CreateGfxDevice()
{
    GetGlobalCallbacks().Run(kBeforeGfxDeviceCreationCallbacks);

    // The threading override comes from the environment's OXLEN_GFX_THREADING (tests and developers set it):
    // 1 forces the threaded client, 2 a client on the calling thread; unset (0), the device is threaded on a
    // multi-processor machine unless the player runs in batch mode or automated, and created directly.
    const int32_t override = GfxThreadingOverride();
    const int32_t processors = GetProcessorCount();
    const bool interactive = !HasCommandLineArgument("batchmode") && !HasCommandLineArgument("automated");
    // An override of 1 wins over everything, even one processor in batch mode. With override 0,
    // four processors and neither argument give true; override 2 gives false.
    const bool threaded = override == 1 || (processors > 1 && interactive && override != 2);

    const int32_t kind = RendererKindForShellApi(OxlenSelectedRenderingAPI());
    const bool clientKind =
        kind == kRendererOpenGLES2 || kind == kRendererOpenGLES3 || kind == kRendererOpenGLESAny;
    // CreateClientGfxDevice looks at the direct flag first, so the threaded flag matters only when
    // direct is absent. That needs an OpenGL ES kind and a nonzero override: OpenGL ES 3 with
    // override 1 gives a threaded client, Metal with override 1 a direct device.
    const uint32_t flags =
        (threaded ? kGfxCreateThreaded : 0u) | (clientKind && override != 0 ? 0u : kGfxCreateDirect);

    SetGfxDevice(CreateClientGfxDevice(kind, flags));

    GfxCaps& caps = GetGfxCaps();
    const uint32_t memory = GetPhysicalMemoryMB();
    // A memory size of 0 does not rule the feature out; 449 does and 450 does not.
    caps.hasLegacyDeferred = caps.shaderLevel >= 30 && caps.hasRenderTextures &&
                             caps.renderTextureFormatSupport[1] && caps.hasStencilInDepthTexture &&
                             caps.hasPackedDepthStencil &&
                             (memory >= kPhysicalMemoryForLegacyDeferredMB || memory == 0);
    caps.hasDeferred = false;
    return IsGfxDeviceCreated();
}

GfxDevice* CreateClientGfxDevice(int32_t rendererKind, uint32_t flags)
{
    if ((flags & kGfxCreateDirect) != 0)
        return CreateRealGfxDevice(rendererKind);
    const bool threaded = (flags & kGfxCreateThreaded) != 0;
    const bool withoutWorker = (flags & kGfxCreateNoWorker) != 0;
    PrintToConsole("GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    SetGfxThreadingMode(threaded ? 1 : 2);
    auto* client = OXLEN_NEW(GfxDeviceClient, kMemGfxDevice, threaded, !withoutWorker);
    // Without a worker no real device is started or adopted; the client goes back alone, marked as
    // kRendererNone.
    if (withoutWorker)
    {
        client->rendererKind = kRendererNone;
        client->deviceValue = 1;
        return client;
    }
    GfxDevice* real = client->GetWorker()->Startup(rendererKind, threaded, flags);
    // A failed start undoes both earlier steps, the mode and the client, so the caller gets only
    // null.
    if (real == nullptr)
    {
        SetGfxThreadingMode(0);
        OXLEN_DELETE(client, kMemGfxDevice);
        return nullptr;
    }
    AdoptRealGfxDevice(*client, *real);
    return client;
}

void AdoptRealGfxDevice(GfxDeviceClient& client, GfxDevice& real)
{
    client.AttachRealDevice(&real);
    // The real device learns on the creating thread, with the context lent, that it is not the worker's.
    client.BindContextToThread();
    // The cast is unchecked, so the real device must derive from GfxThreadableDevice. The call has
    // to stay between binding and unbinding the context.
    static_cast<GfxThreadableDevice&>(real).NotifyWorkerThread(false);
    client.UnbindContextFromThread();
}

GfxDevice* CreateRealGfxDevice(int32_t rendererKind)
{
    const GfxDeviceBackend* backend = FindGfxDeviceBackend(rendererKind);
    return backend != nullptr && backend->create != nullptr ? backend->create(rendererKind) : nullptr;
}

std::string GetGfxApiRequirementMessage(int32_t rendererKind, const GfxCaps& caps)
{
    const int32_t major = caps.gles.glMajorVersion;
    const int32_t minor = caps.gles.glMinorVersion;
    // Packs the version into one number for comparison: 3.1 becomes 31. This keeps the order as
    // long as the minor number is a single digit.
    const int32_t version = 10 * major + minor;
    const int32_t level = caps.gles.apiLevel;
    const std::string& renderer = caps.rendererString;
    if (rendererKind == kRendererOpenGLES2 || rendererKind == kRendererOpenGLES3)
    {
        if ((level == 3 || level == 4) && version <= 30)
            return Format(
                "OpenGL ES 3.1 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                renderer, major, minor);
        if (level == 1 && version <= 19)
            return Format(
                "OpenGL ES 2.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                renderer, major, minor);
        // Version 0 has to be tested before the wider check below, which would otherwise report
        // OpenGL 0.0 to the user.
        if (level == 2 && version == 0)
            return Format("Your GPU (%s) or driver doesn't support OpenGL ES 3", renderer, major, minor);
        if (level == 2 && version <= 29)
            return Format(
                "OpenGL ES 3.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                renderer, major, minor);
    }
    if (rendererKind == kRendererOpenGLESAny && version <= 31)
        return Format("OpenGL 3.2 is required. Your GPU (%s) or OpenGL drivers only supports OpenGL %i.%i",
                      renderer, major, minor);
    // An empty text means that no check above failed; kinds without a check, such as Metal, end
    // here too.
    return {};
}

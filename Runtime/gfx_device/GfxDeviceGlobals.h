#pragma once
#include <cstdint>
#include <string>

class GfxDevice;
class GfxDeviceClient;
struct GfxCaps;

// The process-wide device: the one all engine code draws through, and the one that executes API calls
// (the same unless a threaded client is in use: then the worker's device executes them).
bool IsGfxDeviceCreated();
GfxDevice& GetGfxDevice();
void SetGfxDevice(GfxDevice* device);
// The real device when one is set, else the current device.
GfxDevice& GetRealGfxDevice();
// Keeps the worker's device as the real device and records the calling thread as the render thread.
void SetRealGfxDevice(GfxDevice* device);
void SetRenderThreadToCurrent();
// The thread that last became the render thread (none before a real device was set).
bool IsRenderThreadCurrent();
// Destroys the real device when one is set and forgets it.
void DestroyRealGfxDevice();
// Destroys the current device (player shut-down).
void DestroyGfxDevice();
void SetGfxThreadingMode(int32_t mode);
int32_t GetGfxThreadingMode();

// Creation flag bits.
constexpr uint32_t kGfxCreateThreaded = 1u << 0;
constexpr uint32_t kGfxCreateDirect = 1u << 2;
constexpr uint32_t kGfxCreateNoWorker = 1u << 3;

// The environment's OXLEN_GFX_THREADING: 1 forces a threaded client for the OpenGL ES kinds, 2 a client on
// the calling thread; 0 (unset or anything else) leaves the choice to the device creation, which creates
// directly.
int32_t GfxThreadingOverride();
// Creates the device at graphics start-up for the rendering API the app shell selected; true on success.
bool CreateGfxDevice();
GfxDevice* CreateClientGfxDevice(int32_t rendererKind, uint32_t flags);
// The client takes the worker's started device as its real device (kind, values, back buffer, dynamic
// buffer), and the device learns, with the context lent, that the creating thread is not the worker's.
void AdoptRealGfxDevice(GfxDeviceClient& client, GfxDevice& real);
GfxDevice* CreateRealGfxDevice(int32_t rendererKind);
// The renderer kind for the app shell's rendering API (2, 3, 4); 4 for anything else.
int32_t RendererKindForShellApi(int32_t shellApi);
// The message shown when the driver's API version is below what the renderer kind needs; empty when fine.
std::string GetGfxApiRequirementMessage(int32_t rendererKind, const GfxCaps& caps);

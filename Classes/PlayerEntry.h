#pragma once
#include "Runtime/platform_ios/entry/DisplaySurface.h"

#include <cstddef>
#include <cstdint>

class MTLCommandBuffer;
struct PlayerTables;
struct RenderSurfaceBase;

// The plain functions through which the app shell drives the engine. All run on the main thread.
// A failed start-up stage prints "   <reason>\n" and answers false; the shell then terminates the application
// with status 1.

// The tables the engine runtime's start hands the player (the class table, the script runtime's content and
// the start and stop of the libraries above the player): set by the program at the top (the player's main,
// a test that starts the player) before the shell starts; kept until they are set again.
void SetPlayerEntryTables(const PlayerTables& tables);

// Engine runtime start-up with the entry's tables (once) and the process arguments for the command line.
void PlayerInitRuntime(int argumentCount, const char* const* arguments);
// Starts the script runtime on <bundle>/Data/Managed, mounts "res:", initialises the engine without
// graphics on <bundle>/Data and applies the player settings' orientations to the screen manager. False when a
// stage failed.
bool PlayerLoadApplication(const char* bundlePath);
// Creates the graphics device, lets the shell set up its surfaces, initialises the engine's graphics. False
// when a stage failed.
bool PlayerInitGraphics();
// Loads the first scene and begins the device's frame statistics.
void PlayerStart();
// One player loop.
void PlayerRunFrame();
// The scripts asked the application to quit (the input manager's quit flag); the shell ends the application
// after the frame that saw it.
bool PlayerIsQuitRequested();
// Unmounts and deletes "res:"; once the application was loaded, cleans the player up, stops the touches and
// destroys the graphics device; then shuts the engine runtime down. Nothing more when the runtime does not
// run.
void PlayerShutdown();

// Writes up to max rendering API kinds for the build settings' graphics API list
// (RenderingApisOfGraphicsApiList; no settings: the empty list). Answers the count.
int32_t PlayerGetGraphicsApiList(int32_t max, int32_t* out);
// The rendering API kinds of the first min(max, length) graphics API identifiers, unknown ones skipped;
// (apiOpenGLES2) when none results. Answers the count.
int32_t RenderingApisOfGraphicsApiList(const int32_t* list, size_t length, int32_t max, int32_t* out);
// The orientation code the player settings' default screen orientation requests; 0 (none) outside the
// settings' five values.
int32_t RequestedOrientationOfSetting(int32_t setting);

// After the main display's surface was rebuilt: the screen's current size becomes the surface's rendering
// size and its colour and depth buffers become the device's render target.
void PlayerSetMainSurfaceSize(const OxlenDisplaySurfaceBase& surface);
// OpenGL ES: the pair becomes the device's back buffer and render target, then the displays' frame rendering
// starts. Metal: the Metal device begins its main-surface frame with the pair (nothing without one).
void PlayerBeginMainSurfaceFrame(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Commits the Metal device's frame command buffer (nothing without a Metal device or a buffer).
void PlayerCommitMetalFrame();
// The Metal device's open command buffer, lent (none without a Metal device or an open buffer).
MTLCommandBuffer* PlayerCurrentMetalCommandBuffer();

// Display surfaces through the Metal device when it exists (surfaces over the shell's textures, or proxies
// without one), else through the OpenGL ES device (none while no device exists).
RenderSurfaceBase* CreateDisplayRenderSurfaces(RenderSurfaceBase* previous, bool color,
                                               const DisplaySurfaceSource& source,
                                               const RenderSurfaceDesc& desc);
void DestroyDisplayRenderSurface(RenderSurfaceBase* surface);
void RegisterDisplayFramebuffer(uint32_t framebuffer, RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Waits until the graphics device has finished its queued rendering (nothing without a device).
void PlayerFinishRendering();

class GfxDevice;
// While alive, the calling thread holds the real device's GL context: with a threaded client current the
// context is borrowed from the worker (the client counts nested borrows, and lends nothing without a worker
// or on the worker's own thread, which already holds it). The shell's GL work and its calls into the real
// device run inside one.
class PlayerDeviceContextScope
{
public:
    PlayerDeviceContextScope();
    ~PlayerDeviceContextScope();
    PlayerDeviceContextScope(const PlayerDeviceContextScope&) = delete;
    PlayerDeviceContextScope& operator=(const PlayerDeviceContextScope&) = delete;

private:
    GfxDevice* m_Lender;
};
void PlayerPrepareBackbuffer(OxlenDisplaySurfaceBase* surface, RenderSurfaceBase* colorBuffer,
                             RenderSurfaceBase* depthBuffer);
// False when the command line holds "no-extensions" or no device answers.
bool GlesIsExtensionSupported(const char* name);
void GlesBindFramebuffer(int32_t target, uint32_t framebuffer);

// The "res:" handler while it is mounted (null otherwise).
class AssetCatalogFileSystemHandler;
AssetCatalogFileSystemHandler* GetMountedResourceHandler();

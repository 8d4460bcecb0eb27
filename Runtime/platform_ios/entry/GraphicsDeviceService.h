#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>

class MTLCommandBuffer;
struct OxlenDisplaySurfaceBase;
struct RenderSurfaceBase;

// A render-surface description: {width, height, 1, sample count, 1}.
struct RenderSurfaceDesc
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 1;
    int32_t samples = 1;
    int32_t mipCount = 1;
};

// The native storage a display render surface wraps; with none of it the surface is a placeholder.
struct DisplaySurfaceSource
{
    uint32_t glTexture = 0;
    uint32_t glRenderbuffer = 0;
    void* metalTexture = nullptr;
    // Metal colour: the texture a multisampled colour resolves into; Metal depth: the stencil texture.
    void* metalSecondTexture = nullptr;
    uint32_t format = 0;
};

// What the app shell's player entry (Classes/PlayerEntry) and its camera frames ask of the graphics device;
// installed by the graphics device's start (ServiceSlot<GraphicsDeviceService>). The shell's surface tests,
// the Metal ones above all, still run on a double of it.
class GraphicsDeviceService
{
public:
    virtual ~GraphicsDeviceService() = default;

    // Creates the device for the selected rendering API; false when no device results.
    virtual bool CreateGfxDevice() = 0;
    // Destroys the device CreateGfxDevice made (nothing when there is none). The player's shut-down calls it
    // before the engine's runtime stops, while the memory manager the device's memory came from is active.
    virtual void DestroyGfxDevice() = 0;
    virtual void BeginFrameStats() = 0;
    // Binds one colour surface and a depth surface as the real device's render target (mip 0, no face).
    virtual void SetRenderTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth) = 0;
    // Binds re-created display surfaces the same way, their pending load and store actions taken into the
    // binding (BindRenderTargets).
    virtual void BindRenderTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth) = 0;
    // Makes the main display's pair the device's back buffer, which its frame begins and ends bind.
    virtual void SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth) = 0;
    // Metal: begins the frame on the device; commits the current command buffer when there is one.
    virtual void BeginMetalFrame() = 0;
    virtual void CommitMetalCommandBuffer() = 0;
    // The Metal device's current command buffer, or none.
    virtual MTLCommandBuffer* CurrentMetalCommandBuffer() = 0;
    // GLES: waits until the GPU has finished; Metal: nothing.
    virtual void FinishRendering() = 0;

    // Display surfaces: make (or remake, when previous is given) a colour or depth handle over a display's
    // native buffer, destroy one, and register a pair as the buffers of a GL framebuffer.
    virtual RenderSurfaceBase* CreateDisplayRenderSurface(RenderSurfaceBase* previous, bool color,
                                                          const DisplaySurfaceSource& source,
                                                          const RenderSurfaceDesc& desc) = 0;
    virtual void DestroyDisplayRenderSurface(RenderSurfaceBase* surface) = 0;
    virtual void RegisterFramebufferSurfaces(uint32_t framebuffer, RenderSurfaceBase* color,
                                             RenderSurfaceBase* depth) = 0;
    // Binds through the device's cached binding: target 0 draw, 1 read.
    virtual void BindFramebuffer(int32_t target, uint32_t framebuffer) = 0;
    virtual bool IsGlesExtensionSupported(const char* name) = 0;
    // Makes the colour and depth buffers (the screen's own pair) the engine's back buffer and brings the
    // surface's rendered colour (resolved, else engine colour) into it.
    virtual void PrepareBackbuffer(OxlenDisplaySurfaceBase* surface, RenderSurfaceBase* color,
                                   RenderSurfaceBase* depth) = 0;
    // Files the native texture (GL name or MTLTexture pointer) under the engine texture ID, replacing what
    // was filed there; dimension 2 is two-dimensional.
    virtual void RegisterNativeTexture(uint32_t textureID, intptr_t nativeTexture, int32_t dimension) = 0;
};

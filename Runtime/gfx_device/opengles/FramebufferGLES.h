#pragma once
#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/gfx_device/opengles/BlitProgramGLES.h"
#include "Runtime/gfx_device/opengles/RenderSurfaceGLES.h"

#include <cstddef>
#include <cstdint>
#include <map>

class CallLayerGLES;
class GfxDeviceGLES;
struct ClearColor;

constexpr int32_t kMaxColorSurfacesGLES = 8;

// A set of surfaces rendered into together; the key of the framebuffer map, compared byte for byte. The
// reserved words are zero in every setup the device builds.
struct RenderTargetSetupGLES
{
    RenderSurfaceBase* colors[kMaxColorSurfacesGLES] = {};
    RenderSurfaceBase* depth = nullptr;
    int32_t colorCount = 0;
    int32_t mipLevel = 0;
    // -1 when the target is not a cube face.
    int32_t cubeFace = -1;
    int32_t reserved[7] = {};

    bool operator==(const RenderTargetSetupGLES& other) const;
    // Whether the surface is the depth surface or one of the colour surfaces.
    bool Holds(const RenderSurfaceBase* surface) const;
};
static_assert(sizeof(RenderTargetSetupGLES) == 112);

// Orders setups by colour count, then each colour surface, the depth surface, the mip level and the face.
struct RenderTargetSetupOrder
{
    bool operator()(const RenderTargetSetupGLES& left, const RenderTargetSetupGLES& right) const;
};

// The render targets of one GL context: one GL framebuffer per distinct setup, made at the setup's first
// activation and kept in a map. A setup asked for is bound lazily, by the Prepare before the next draw,
// clear, resolve or read-back; the viewport and scissor reach GL only when they differ from what GL holds.
// Framebuffers the shell registers (its display framebuffers) are the shell's: they are forgotten, never
// deleted.
class FramebufferGLES
{
public:
    // Setups ActivateKind selects.
    enum SetupKind : int32_t
    {
        kDefaultSetup = 0,
        kActiveSetup = 1,
        kBoundSetup = 2,
    };

    FramebufferGLES(GfxDeviceGLES& device, CallLayerGLES& callLayer);
    FramebufferGLES(const FramebufferGLES&) = delete;
    FramebufferGLES& operator=(const FramebufferGLES&) = delete;

    // The two default records become a blank back buffer (sample count 1, the back-buffer flag), their setup
    // is filed under framebuffer 0 and becomes the active and bound setup. No GL call.
    void Reset(RenderSurfaceGLES* defaultColor, RenderSurfaceGLES* defaultDepth);
    // The shell's back buffer: the default records take the surfaces' descriptions and their setup the GL
    // framebuffer.
    void SetDefaultSurfaces(const RenderSurfaceBase* color, const RenderSurfaceBase* depth,
                            uint32_t framebuffer);
    // One colour surface (count 0 without it) with the depth surface, mip level 0, no face.
    static RenderTargetSetupGLES MakeSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth);
    // Files a framebuffer made by the shell under the setup.
    void RegisterFramebuffer(const RenderTargetSetupGLES& setup, uint32_t framebuffer);

    // Runs the store actions of the setup being left, makes the setup active with the viewport and scissor
    // of its first surface, and finds or makes its framebuffer. GL's binding changes at the next Prepare.
    void Activate(const RenderTargetSetupGLES& setup);
    // Activates the default, active or bound setup; with contentsNotNeeded its colour surface 0 and depth
    // surface first get load action 2.
    void ActivateKind(SetupKind kind, bool contentsNotNeeded);
    // Binds the active setup when it is not bound yet and runs its don't-care load actions.
    void Prepare();
    // The store actions of the setup being left: the bound surfaces marked for discard (where the active
    // setup has a surface) lose the mark and their contents.
    void RunStoreActions();

    uint32_t GetOrCreateFramebuffer(const RenderTargetSetupGLES& setup);
    // The framebuffer of the surface alone.
    uint32_t FramebufferForColour(RenderSurfaceBase* surface);
    uint32_t FramebufferForDepth(RenderSurfaceBase* surface);

    void SetViewport(const RectInt& viewport);
    void SetScissor(const RectInt& scissor);
    const RectInt& Viewport() const { return m_Viewport; }
    const RectInt& Scissor() const { return m_Scissor; }
    // The viewport and scissor GL holds become unknown and the active setup is bound again by the next
    // Prepare (after a full reset of the GL state).
    void ForgetAppliedViewport();

    // Invalidates the flagged colour attachments and, with depth, depth and stencil of the bound framebuffer.
    void Invalidate(const bool colors[kMaxColorSurfacesGLES], bool depth);
    // Deletes every framebuffer holding the surface, leaves it as a target (to the back buffer when it was
    // active), deletes its texture and renderbuffer and, with freeRecord, frees it.
    void DestroySurface(RenderSurfaceBase* surface, bool freeRecord);
    // The framebuffer part of DestroySurface: the surface's storage is left alone. The shell's display
    // surfaces leave quietly (the shell remakes them while they are the target).
    void DetachSurface(RenderSurfaceBase* surface, bool warnWhenActive);
    // Marks the surface's contents as not needed: discarded when it stops being a target, not loaded.
    void Discard(RenderSurfaceBase* surface);
    void Clear(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil);
    // Deletes the framebuffers it made and forgets every setup (the context's objects are gone); the default
    // setup is filed under framebuffer 0 again.
    void DestroyAll();

    const RenderTargetSetupGLES& ActiveSetup() const { return m_Active; }
    const RenderTargetSetupGLES& BoundSetup() const { return m_Bound; }
    const RenderTargetSetupGLES& DefaultSetup() const { return m_Default; }
    uint32_t ActiveFramebuffer() const { return m_ActiveName; }
    uint32_t DefaultFramebuffer() const;
    bool IsPrepared() const { return m_Prepared; }
    size_t FramebufferCount() const { return m_Framebuffers.size(); }
    BlitProgramGLES& Blitter() { return m_Blit; }

private:
    struct Entry
    {
        uint32_t name = 0;
        // Made here (deleted here) rather than registered by the shell.
        bool owned = false;
    };

    // Binds the active setup's framebuffer; true when the binding changed.
    bool Bind();
    void ApplyViewportAndScissor();
    void AttachColor(const RenderTargetSetupGLES& setup, int32_t index);
    void AttachDepth(const RenderSurfaceGLES& surface);
    void LabelFramebuffer(const RenderTargetSetupGLES& setup, uint32_t framebuffer);
    void DeleteFramebuffer(const RenderTargetSetupGLES& setup, Entry& entry);
    // Clears the bound target with every channel written, as far as its surfaces allow.
    void ClearBound(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil);

    GfxDeviceGLES& m_Device;
    CallLayerGLES& m_CallLayer;
    std::map<RenderTargetSetupGLES, Entry, RenderTargetSetupOrder> m_Framebuffers;
    RenderSurfaceGLES* m_DefaultColor = nullptr;
    RenderSurfaceGLES* m_DefaultDepth = nullptr;
    RenderTargetSetupGLES m_Default;
    RenderTargetSetupGLES m_Bound;
    RenderTargetSetupGLES m_Active;
    uint32_t m_ActiveName = 0;
    RectInt m_Viewport = {0, 0, 0, 0};
    RectInt m_Scissor = {0, 0, 0, 0};
    RectInt m_AppliedViewport = {0, 0, 0, 0};
    RectInt m_AppliedScissor = {0, 0, 0, 0};
    bool m_AppliedKnown = false;
    bool m_Prepared = false;
    BlitProgramGLES m_Blit;
};

// The two records that stand for the back buffer, shared by every context.
RenderSurfaceGLES& DefaultColorSurfaceGLES();
RenderSurfaceGLES& DefaultDepthSurfaceGLES();

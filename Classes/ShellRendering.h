#pragma once
#include <cstdint>

class EAGLContext;
class MTLCommandQueue;
struct OxlenDisplaySurfaceBase;
struct RenderSurfaceBase;

// The Metal framework as the shell loads it at run time: load, create the system's default device,
// unload. The player on this platform offers none (GLES is selected); tests offer one.
class MetalFramework
{
public:
    virtual ~MetalFramework() = default;
    virtual bool Load() = 0;
    virtual void* CreateSystemDefaultDevice() = 0;
    virtual void Unload() = 0;
};
void SetMetalFramework(MetalFramework* framework);

// The rendering API kind selected at launch (0 none).
int32_t ShellSelectedRenderingAPI();
// The context made for the selected GLES kind, the Metal framework and device; each none when not made.
namespace Shell
{
EAGLContext* GetShellEAGLContext();
MetalFramework* GetShellMetalBundle();
void* GetShellMetalDevice();
} // namespace Shell

// Ends the application (as a termination does) once this many frames are drawn; from OXLEN_FRAMES.
void SetShellFrameLimit(int64_t frames);
// With a frame limit, the last frame presented is written as a PNG to the path through the engine's
// screenshot (written before the engine's clean-up ends); from OXLEN_SCREENSHOT. Null or empty: none.
void SetShellLastFrameScreenshot(const char* path);
// Forgets the selection, the context and the frame limit (tests).
void ResetShellRendering();

// The display manager's main display's surface record, its context and its engine colour and depth buffers
// (none before its rendering is initialised).
OxlenDisplaySurfaceBase* GetMainDisplaySurface();
namespace Shell
{
EAGLContext* GetMainDisplayGlesContext();
RenderSurfaceBase* GetMainDisplayColorSurface();
RenderSurfaceBase* GetMainDisplayDepthSurface();
MTLCommandQueue* GetMainDisplayCommandQueue();
} // namespace Shell

// Makes the wanted context current for the scope when it differs from the current one, and makes the
// previous one current again at the end of the scope (also when an exception leaves it). The surface form
// wants the surface's context, none for a Metal surface.
class GlesContextScope
{
public:
    explicit GlesContextScope(EAGLContext* wanted);
    explicit GlesContextScope(const OxlenDisplaySurfaceBase* surface);
    ~GlesContextScope();

    GlesContextScope(const GlesContextScope&) = delete;
    GlesContextScope& operator=(const GlesContextScope&) = delete;

private:
    EAGLContext* m_Previous;
    bool m_Switched = false;
};

#pragma once
#include "Runtime/platform_ios/entry/DisplaySurface.h"

#include <memory>

class EAGLContext;
class RenderPluginDelegate;
class PlayerWindow;

// Process-wide capabilities of the display surfaces, set once when rendering starts.
struct SurfaceCapabilities
{
    bool discardSupported = false;
    bool msaaSupported = false;
    bool packedDepthStencilSupported = false;
};
SurfaceCapabilities& GetSurfaceCapabilities();

// Prints "OpenGLES error 0x%04X in %s:%i\n" for a pending GL error; processing goes on.
void CheckGlesError(const char* file, int line);
#define GLES_CHK(expression)                                                                                 \
    do                                                                                                       \
    {                                                                                                        \
        expression;                                                                                          \
        CheckGlesError(__FILE__, __LINE__);                                                                  \
    } while (0)

// A context of the given one's API in its share group (none given: API 0, which makes no context).
std::unique_ptr<EAGLContext> CreateGlesContext(EAGLContext* existing);
void MakeGlesContextCurrent(EAGLContext* context);
EAGLContext* GetCurrentGlesContext();

// Sets the capabilities from the selected GLES API and its extensions; requires a GLES API selected.
void InitRenderingGLES();

void BuildSystemSurfaceGLES(OxlenDisplaySurfaceGLES* surface);
void ReleaseSystemSurfaceGLES(OxlenDisplaySurfaceGLES* surface);
void BuildTargetSurfaceGLES(OxlenDisplaySurfaceGLES* surface);
void ReleaseTargetSurfaceGLES(OxlenDisplaySurfaceGLES* surface);
void BuildDepthSurfaceGLES(OxlenDisplaySurfaceGLES* surface);
void ReleaseDepthSurfaceGLES(OxlenDisplaySurfaceGLES* surface);
void BuildEngineBuffersGLES(OxlenDisplaySurfaceGLES* surface);
void ReleaseEngineBuffersGLES(OxlenDisplaySurfaceGLES* surface);
// Resolve, screenshot, copy to the screen's buffer and discards; inside the surface's context. The render
// plug-in (none: nothing) hears that the frame was resolved.
void PreparePresentGLES(OxlenDisplaySurfaceGLES* surface, RenderPluginDelegate* plugin);
// Presents the system colour buffer; with a window (the main display's, when it is on a display) the
// presented image is read back and shown in it, else nothing is read back unless the layer asks.
void PresentSurfaceGLES(OxlenDisplaySurfaceGLES* surface, PlayerWindow* window);

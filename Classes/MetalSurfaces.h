#pragma once
#include "Runtime/platform_ios/entry/DisplaySurface.h"

class RenderPluginDelegate;

// The Metal steps of the display surfaces; the recreation rules and the calling order are those of the
// OpenGL ES surfaces.
void InitRenderingMTL();
void BuildSystemSurfaceMTL(OxlenDisplaySurfaceMTL* surface);
void ReleaseSystemSurfaceMTL(OxlenDisplaySurfaceMTL* surface);
void BuildTargetSurfaceMTL(OxlenDisplaySurfaceMTL* surface);
void ReleaseTargetSurfaceMTL(OxlenDisplaySurfaceMTL* surface);
void BuildDepthSurfaceMTL(OxlenDisplaySurfaceMTL* surface);
void ReleaseDepthSurfaceMTL(OxlenDisplaySurfaceMTL* surface);
void BuildEngineBuffersMTL(OxlenDisplaySurfaceMTL* surface);
void ReleaseEngineBuffersMTL(OxlenDisplaySurfaceMTL* surface);
// Takes the frame's drawable (none: nothing is rendered to this screen this frame) and attaches its texture.
void BeginSurfaceFrameMTL(OxlenDisplaySurfaceMTL* surface);
void EndSurfaceFrameMTL(OxlenDisplaySurfaceMTL* surface);
// Screenshot and copy to the screen's buffer; the render plug-in (none: nothing) hears that the frame was
// resolved.
void PreparePresentMTL(OxlenDisplaySurfaceMTL* surface, RenderPluginDelegate* plugin);
void PresentSurfaceMTL(OxlenDisplaySurfaceMTL* surface);

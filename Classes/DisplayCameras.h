#pragma once

struct RenderSurfaceBase;

// Before a display's buffers go away: on OpenGL ES waits until the GPU has finished with them, then points
// every camera rendering into them back at the main screen (each such camera reported).
void ReleaseDisplayCameras(RenderSurfaceBase* color, RenderSurfaceBase* depth);

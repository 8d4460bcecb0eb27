#pragma once

// The rendering library's part of the engine start: creates the LOD group manager, the canvas batch pool, the
// renderer scene and the camera list, then installs the rendering seams (RenderingSeams.h).
void StartRendering();

// The reverse: removes the seams, then destroys what the start made.
void StopRendering();

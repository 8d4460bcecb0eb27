#pragma once

// The rendering library's part of the engine start: registers the legacy particles' module in the engine's
// module lists, creates the LOD group manager, the canvas batch pool, the renderer scene and the camera list,
// then installs the rendering seams (RenderingSeams.h).
void StartRendering();

// The reverse: removes the seams, destroys what the start made and takes the particles' module out of the
// lists.
void StopRendering();

#pragma once

// The rendering library's part of the engine start: creates the LOD group manager and the renderer scene.
void StartRendering();

// The reverse: destroys the renderer scene and the LOD group manager.
void StopRendering();

#pragma once

// The rendering library's part of the engine start: creates the LOD group manager.
void StartRendering();

// The reverse: destroys the LOD group manager.
void StopRendering();

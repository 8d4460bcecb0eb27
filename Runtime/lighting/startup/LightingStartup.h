#pragma once

// The lighting library's part of the engine start, after the shaders' start (whose name tables and property
// name registry it reads): installs the Enlighten layer's allocator (StartEnlighten, the GI start), looks up
// the shader names the lights and the render settings set, then installs the rendering pipeline's four views
// of the lights (their ServiceSlots) and registers the lightmap settings' scene callbacks
// (LightmapSceneMerging.h). The stop removes them in the reverse order.
void StartLighting();
void StopLighting();

#pragma once
#include <cstdint>

struct CullResults;
struct RenderLoopContext;

// One camera's scene from its cull results: the render queue built, then the opaque phase through the render
// path's loop (path 1 forward, the deferred paths 2 and 3 forward until their loops exist, any other
// vertex-lit), the camera's sky, and the transparent phase through the forward loop (the vertex-lit loop for
// path 0). The device's wireframe flag is kept; sRGB writing is on exactly in linear colour space. The image
// effects and the depth textures join with their code.
void DoRenderLoop(RenderLoopContext& context, int32_t renderPath, CullResults& results);

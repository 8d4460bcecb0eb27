#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

class BaseRenderer;
struct RenderQueueEntry;
struct RenderLoopContext;

// Draws one phase of the camera's queue for the vertex-lit path: every object with the vertex-lit passes of
// its shader, lit by up to eight vertex lights; no per-pixel lights, shadows, spherical harmonics or probes.
void VertexLitRenderLoop(RenderLoopContext& context, dynamic_array<RenderQueueEntry>& queue, bool opaque,
                         bool clearFirst);

// "oxlen_LightmapMatrix": the lightmap scale in elements 0 and 5 and its offset in 12 and 13 for a
// lightmapped renderer outside a static batch, else the identity.
void SetLightmapMatrix(const BaseRenderer& renderer, int32_t staticBatchMeshID);

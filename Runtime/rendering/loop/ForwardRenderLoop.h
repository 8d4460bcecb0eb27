#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

struct RenderLoopContext;
struct RenderQueueEntry;

// Draws one phase of the camera's queue with per-object lights: each object's base pass with its main light,
// vertex lights and spherical harmonics, and its additive pass once per further per-pixel light. The opaque
// phase draws front to back by state, the transparent one back to front. Shadows join with the shadow maps.
void ForwardRenderLoop(RenderLoopContext& context, dynamic_array<RenderQueueEntry>& queue, bool opaque,
                       bool disableDynamicBatching, bool clearFirst);

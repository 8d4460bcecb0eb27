#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

struct ActiveLights;
struct DeferredDepthOutputs;
struct RenderLoopContext;
struct RenderQueueEntry;

// The slots of the render loop context's built-in texture table that hold the G-buffer's temporaries.
constexpr int32_t kBuiltinSlotGBuffer0 = 10;

// The opaque phase of render path 3 (deferred shading): the entries are sorted in place; a G-buffer pass
// writes every object's surface into four targets ("Deferred GBuffer": RT0 albedo, RT1 specular, RT2
// normals, RT3 the lighting buffer, which is the camera's own target for a high-dynamic-range camera) and
// its stencil bits, the reflection probes are drawn into "Deferred Reflections" and combined into RT3, the
// lights add into RT3, and a final pass decodes RT3 into the camera's target (none for a high-dynamic-range
// camera, whose RT3 already is its target). Entries whose shader has no "Deferred" pass are appended to the
// leftover list for the forward loop; when a G-buffer target cannot be made every entry is. The outputs are
// cleared first; their depth texture is RT0, or "Deferred Depth" where the loop copies the depth buffer
// (then hasDepthTexture is set); the depth-normals texture is made when the camera asks for it. Without the
// deferred shading material every entry goes to the leftovers too.
void DeferredShadingRenderLoop(RenderLoopContext& context, dynamic_array<RenderQueueEntry>& opaque,
                               dynamic_array<RenderQueueEntry>& leftovers, DeferredDepthOutputs& outputs,
                               const ActiveLights& activeLights);

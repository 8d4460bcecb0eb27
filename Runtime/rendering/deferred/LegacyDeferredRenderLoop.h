#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

struct ActiveLights;
struct DeferredDepthOutputs;
struct RenderLoopContext;
struct RenderQueueEntry;

// The opaque phase of render path 2 (legacy deferred lighting): the entries are sorted in place; a base pass
// writes every object's normals and specular power into "Deferred NormalsSpec" and its stencil bits, the
// lights accumulate into the light buffer, and a final pass draws every object again reading it. Entries
// whose shader has no base pass are appended to the fallback list for the forward loop. The outputs are
// cleared first; their depth texture is the normals-specular texture, or the depth texture the loop makes on
// devices of kinds 8, 11 and 17 (then hasDepthTexture is set); the depth-normals texture is made when the
// camera's depth-texture mode asks for it.
void LegacyDeferredRenderLoop(RenderLoopContext& context, dynamic_array<RenderQueueEntry>& opaque,
                              dynamic_array<RenderQueueEntry>& fallback, DeferredDepthOutputs& outputs,
                              const ActiveLights& activeLights);

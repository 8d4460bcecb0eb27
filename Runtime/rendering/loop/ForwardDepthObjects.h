#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>

struct RenderLoopContext;
struct RenderQueueEntry;

// What a deferred loop hands the rest of the frame: its depth texture (or the normals-specular texture of
// the legacy base pass), its depth-normals texture (render texture instance IDs, 0 none) and whether the
// first is a real depth texture. No deferred loop fills them yet, so they stay empty.
struct DeferredDepthOutputs
{
    int32_t depthTexture = 0;
    int32_t depthNormalsTexture = 0;
    bool hasDepthTexture = false;
};

// Draws the objects a forward loop drew into a deferred loop's depth textures: into the depth texture (its
// colour surface with the current target's depth, unless it is a whole depth texture) with their
// shadow-caster passes where the device has native depth textures, outside the fallback phase, when the
// camera's depth texture mode asks for it; into the depth-normals texture with the depth-normals shader by
// "RenderType" when the mode asks for it. The camera's target is set up again after each (with the image
// effects' last destination unless keepTargets). Nothing without a depth texture or objects.
void AddForwardObjectsToDepthTextures(RenderLoopContext& context, const DeferredDepthOutputs& outputs,
                                      const dynamic_array<RenderQueueEntry>& entries, bool fallbackPhase,
                                      bool keepTargets);

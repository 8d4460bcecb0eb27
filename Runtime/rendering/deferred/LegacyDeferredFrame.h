#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/rendering/deferred/DeferredLightList.h"
#include "Runtime/rendering/deferred/LightLayerStencil.h"

#include <cstdint>

class RenderSurfaceBase;
struct ActiveLight;
struct RenderLoopContext;
struct RenderQueueEntry;

// What the steps of one legacy deferred camera share: the context, the sorted entries and the fallback list,
// the stencil layer table, the light list, the shadow receivers' bounds, the lightmap fade and the textures
// made so far (render texture instance IDs, 0 none).
struct LegacyDeferredFrame
{
    LegacyDeferredFrame(RenderLoopContext& loopContext, dynamic_array<RenderQueueEntry>& opaqueEntries,
                        dynamic_array<RenderQueueEntry>& fallbackEntries)
        : context(loopContext), opaque(opaqueEntries), fallback(fallbackEntries)
    {
    }

    RenderLoopContext& context;
    dynamic_array<RenderQueueEntry>& opaque;
    dynamic_array<RenderQueueEntry>& fallback;
    LightLayerStencilTable layers;
    DeferredLightList lights;
    MinMaxAABB receivers;
    bool fallbackReceivesShadows = false;
    Vector4f lightmapFade;
    bool hdr = false;
    int32_t normalsSpecular = 0;
    int32_t depthTexture = 0;
    int32_t lightBuffer = 0;
};

// RenderTexture::SetActive's flags: keep the depth contents (4), and also do not restore colour (8).
constexpr uint32_t kDeferredBindKeepDepth = 4;
constexpr uint32_t kDeferredBindKeepDepthAndColor = 12;

// The depth surface of the camera's current target: its render texture's, else the camera's own.
RenderSurfaceBase* CameraTargetDepthSurface(RenderLoopContext& context);
// Binds the render texture's colour surface with the camera target's depth surface.
void BindWithCameraDepth(RenderLoopContext& context, int32_t renderTextureID, uint32_t flags);

// A spot light's "_LightMatrix0": translation (0.5, 0.5, 0) x perspective (the cotangent of half the spot
// angle, near 0, far the range) x scale (-0.5, -0.5, 1) x world-to-light. The scale and the symmetric
// projection commute, so the product is the same with the scale before the projection.
Matrix4x4f SpotLightMatrix(const ActiveLight& light);

// The light buffer: every light of the frame's list, then the main light, accumulated into "Light Buffer"
// (or, when no light drew, the 16 x 16 "Fake Light Buffer") in slot 8, between camera events 6 and 7.
// Nothing without the light material.
void RenderLightBuffer(LegacyDeferredFrame& frame);

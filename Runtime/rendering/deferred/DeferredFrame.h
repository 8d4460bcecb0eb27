#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/rendering/deferred/DeferredLightList.h"
#include "Runtime/rendering/deferred/LightLayerStencil.h"

#include <cstdint>

class Material;
class RenderSurfaceBase;
struct ActiveLight;
struct ActiveLights;
struct RenderLoopContext;
struct RenderQueueEntry;

// What the steps of one deferred camera share: the context, the sorted entries and the fallback (leftover)
// list, the stencil layer table, the light list, the shadow receivers' bounds, the lightmap fade and the
// textures made so far (render texture instance IDs, 0 none). For the deferred shading loop the normals are
// its G-buffer's RT2 and the light buffer its RT3, and `shadingMaterial` is set: its lights are drawn with
// pass 0 of that material, blended by "_SrcBlend"/"_DstBlend", where the legacy loop's light material picks
// pass 0 or 1 by dynamic range.
struct DeferredFrame
{
    DeferredFrame(RenderLoopContext& loopContext, dynamic_array<RenderQueueEntry>& opaqueEntries,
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
    Material* shadingMaterial = nullptr;
};

// The camera's clear flags value that clears nothing.
constexpr uint32_t kClearNothing = 4;
// Depth-texture mode bits of the camera.
constexpr int32_t kWantsDepthTexture = 1;
constexpr int32_t kWantsDepthNormals = 2;
// The 10-10-10-2 render texture format.
constexpr int32_t kDeferredPackedFormat = 8;

// RenderTexture::SetActive's flags: keep the depth contents (4), and also do not restore colour (8).
constexpr uint32_t kDeferredBindKeepDepth = 4;
constexpr uint32_t kDeferredBindKeepDepthAndColor = 12;

// Whether the active lights' main light is a directional light that casts shadows.
bool HasShadowedDirectionalMainLight(const ActiveLights& lights);
// The shadow receivers' bounds grown by 0.01 on every side, unless they are empty.
void GrowReceiverBounds(DeferredFrame& frame);

// The depth surface of the camera's current target: its render texture's, else the camera's own.
RenderSurfaceBase* CameraTargetDepthSurface(RenderLoopContext& context);
// Binds the render texture's colour surface with the camera target's depth surface.
void BindWithCameraDepth(RenderLoopContext& context, int32_t renderTextureID, uint32_t flags);

// A spot light's "_LightMatrix0": translation (0.5, 0.5, 0) x perspective (the cotangent of half the spot
// angle, near 0, far the range) x scale (-0.5, -0.5, 1) x world-to-light. The scale and the symmetric
// projection commute, so the product is the same with the scale before the projection.
Matrix4x4f SpotLightMatrix(const ActiveLight& light);

// Binds the colour surfaces of the render textures (0 for none) with the camera target's depth surface.
void BindTargetsWithCameraDepth(RenderLoopContext& context, int32_t count, const int32_t* renderTextureIDs,
                                uint32_t flags);

// The light buffer: every light of the frame's list, then the main light, accumulated into "Light Buffer"
// (or, when no light drew, the 16 x 16 "Fake Light Buffer") in slot 8, between camera events 6 and 7.
// Nothing without the light material. For the deferred shading loop the lights add into its lighting buffer
// and no buffer is made.
void RenderLightBuffer(DeferredFrame& frame);

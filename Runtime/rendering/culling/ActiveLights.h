#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/rendering/culling/CullingParameters.h"
#include "Runtime/rendering/culling/IndexList.h"
#include "Runtime/rendering/shadows/ShadowCasterJobData.h"

#include <cstdint>

enum LightType : int32_t
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3,
};

enum LightRenderMode : int32_t
{
    kLightRenderAutomatic = 0,
    kLightRenderImportant = 1,
    kLightRenderNotImportant = 2,
};

// A light's "m_Lightmapping" value for a light used by baked lightmaps only.
constexpr int32_t kLightmappingBakedOnly = 1;

// The shadow casters of one shadow-casting active light, one index list per renderer list, filled by the
// light's caster culling jobs (one fence a light).
struct ShadowCasterCullResult
{
    explicit ShadowCasterCullResult(int32_t lightIndex) : activeLightIndex(lightIndex) {}
    ~ShadowCasterCullResult()
    {
        for (IndexList& list : casters)
            list.Free();
    }
    ShadowCasterCullResult(const ShadowCasterCullResult&) = delete;
    ShadowCasterCullResult& operator=(const ShadowCasterCullResult&) = delete;

    int32_t activeLightIndex;
    IndexList casters[kRendererListCount];
    JobWaitHandle casterFence;
    ShadowCasterJobData jobData;
};

// One light of a camera's active light list, as the lighting library collects it for culling and the render
// loops: what it is, how bright and how important, where it reaches, and whether and where its shadows go.
struct ActiveLight
{
    ActiveLight() { worldToLocal.SetIdentity(); }

    // The Light component, which lives in the lighting library.
    int32_t lightInstanceID = 0;
    int32_t lightType = kLightDirectional;
    int32_t renderMode = kLightRenderAutomatic;
    // 0 none, 1 hard, 2 soft.
    int32_t shadowType = 0;
    // The shadow map resolution (-1 the quality level's), darkness and the depth and normal biases.
    int32_t shadowResolution = -1;
    float shadowStrength = 1.0f;
    float shadowBias = 0.05f;
    float shadowNormalBias = 0.4f;
    int32_t lightmappingMode = 0;
    // 0 lit in real time, 1 baked and real time (lightmapped), 2 only baked.
    int32_t bakeKind = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Intensity x (0.3 r + 0.59 g + 0.11 b) of its colour.
    float baseImportance = 0.0f;
    // Its colour times its intensity, as the harmonics and the vertex lights add it.
    ColorRGBA finalColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Its shadows reach the view within the shadow distance (always set for directional lights).
    bool shadowsVisible = false;
    bool visible = false;
    bool outsideView = false;
    bool hasCookie = false;
    AABB bounds;
    Vector3f position;
    float range = 0.0f;
    // The full spot angle, degrees.
    float spotAngle = 0.0f;
    Matrix4x4f worldToLocal;
    ShadowCasterCullResult* shadowResult = nullptr;
    // Where a spot or point light reaches the view, in viewport units (the whole view when culling gives
    // it no rectangle); the forward additive passes draw within it.
    Rectf screenRect{0.0f, 0.0f, 1.0f, 1.0f};
    // The light's place in the camera's spot and point list (-1 for directional lights).
    int32_t index = -1;
    // The volume of a spot or point light reaches the camera's near or far plane.
    bool crossesNear = false;
    bool crossesFar = false;
    // How far the light still reaches the view: 1 inside, down to 0 while it fades out beyond its range.
    float fade = 1.0f;
};

// A camera's active lights: directional lights (the main light first), visible spot lights, visible point
// lights, spot lights outside the view and point lights outside the view, one group after the other.
struct ActiveLights
{
    enum Group : int32_t
    {
        kDirectionalLights,
        kVisibleSpotLights,
        kVisiblePointLights,
        kOffscreenSpotLights,
        kOffscreenPointLights,
        kGroupCount
    };

    dynamic_array<ActiveLight> lights = dynamic_array<ActiveLight>(kMemTempAlloc);
    uint32_t groupSizes[kGroupCount] = {};
    bool hasMainLight = false;
    bool hasShadows = false;
};

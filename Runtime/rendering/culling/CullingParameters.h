#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Plane.h"
#include "Runtime/foundation/math/PlaneCulling.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/rendering/culling/IndexList.h"
#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/scene/SceneNode.h"

#include <cstddef>
#include <cstdint>

// One source of renderers as culling sees it: parallel bounds and node arrays.
struct RendererList
{
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    size_t count = 0;
};

// The five sources, in culling order.
enum RendererListIndex : int32_t
{
    kStaticRenderers,
    kDynamicRenderers,
    kGlobalIntermediateRenderers,
    kCameraIntermediateRenderers,
    kExtensionRenderers,
    kRendererListCount
};

enum CullDistanceMode : int32_t
{
    kCullDistanceNone = 0,
    kCullDistancePlanar = 1,
    kCullDistanceSpherical = 2,
};

// An extra test of one job's visible indices: it may shorten the list (its size).
using CullingFilter = void (*)(const SceneNode* nodes, const AABB* bounds, IndexList& visible,
                               void* userData);

// What a camera's culling tests against: its planes (also as groups of four), culling mask, per-layer cull
// distances, position and matrices, the five renderer lists, its LOD data and what it asks to be collected.
struct SceneCullingParameters
{
    static constexpr int32_t kMaxCullingPlanes = 10;
    static constexpr int32_t kMaxPlaneGroups = (kMaxCullingPlanes + 3) / 4;
    static constexpr int32_t kLayerCount = 32;

    Plane cullingPlanes[kMaxCullingPlanes];
    int32_t cullingPlaneCount = 0;
    uint32_t cullingMask = 0;
    float layerCullDistances[kLayerCount] = {};
    int32_t cullDistanceMode = kCullDistanceNone;
    OptimizedPlaneGroup planeGroups[kMaxPlaneGroups] = {};
    // The plane count rounded up to whole groups.
    int32_t planeGroupPlaneCount = 0;
    Matrix4x4f worldToClipMatrix;
    Vector3f position;
    // The camera's view direction and clip distances, for the lights' culling.
    Vector3f forward{0.0f, 0.0f, 1.0f};
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    RendererList renderers[kRendererListCount];
    // The LOD masks and fades per LOD collection (a node's collection index); null without LOD data.
    const CameraLODData* lodData = nullptr;
    size_t lodDataCount = 0;
    bool isForwardPath = false;
    bool cullLights = false;
    int32_t renderPath = 0;
    CullingFilter filter = nullptr;
    void* filterUserData = nullptr;

    // Stores up to kMaxCullingPlanes planes and builds the groups of four (the last plane repeated).
    void SetCullingPlanes(const Plane* planes, int32_t count);
};

// The visible node indices of each renderer list, ascending.
struct CullingOutput
{
    CullingOutput() = default;
    ~CullingOutput();
    CullingOutput(const CullingOutput&) = delete;
    CullingOutput& operator=(const CullingOutput&) = delete;

    IndexList visible[kRendererListCount];
    bool useOcclusion = false;
};

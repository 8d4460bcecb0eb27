#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/threads/ThreadSharedObject.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/shadows/ShadowCascades.h"
#include "Runtime/rendering/shadows/ShadowCullData.h"
#include "Runtime/rendering/shadows/ShadowMapDrawing.h"
#include "Runtime/rendering/shadows/ShadowMapSetup.h"

#include <cstdint>

class GfxDevice;
struct CullResults;
struct GfxCaps;
struct QualitySetting;

// One shadowed light's shadow map for one camera and frame: made by PrepareShadowMap on the rendering thread,
// its projections computed by the job on a worker thread, drawn by RenderShadowMap, released by the loop.
class ShadowMapJobHeader final : public ThreadSharedObject
{
public:
    ShadowMapJobHeader() : ThreadSharedObject(kMemTempAlloc) {}

    ShadowCullData cullData;
    ActiveLight light;
    Matrix4x4f lightToWorld;
    MinMaxAABB receiverBounds;
    MinMaxAABB casterBounds;
    ShadowMapPlan plan;
    // The quality level's projection (0 close fit, 1 stable fit) and near plane offset.
    int32_t shadowProjection = 0;
    float nearPlaneOffset = 0.0f;
    dynamic_array<ShadowCasterDraw> casters = dynamic_array<ShadowCasterDraw>(kMemTempAlloc);
    DirectionalShadowResult directional;
    // Point lights: the six faces' views and projections (one projection for all faces).
    Matrix4x4f faceViews[6];
    Matrix4x4f faceProjection;
    // Spot lights: the view, the projection and world to shadow-map texture space.
    Matrix4x4f spotView;
    Matrix4x4f spotProjection;
    Matrix4x4f spotShadowMatrix;
    ShadowMapTarget target;
    JobWaitHandle fence;
};

// Waits for the light's caster culling, collects its casters (one draw per material slot whose material's
// active sub-shader has a shadow-caster pass, by the shader seam; two-sided for cast-shadows mode 2),
// chooses the map and schedules the projection job; null when there is no map.
ShadowMapJobHeader* PrepareShadowMap(CullResults& results, const ActiveLight& light,
                                     const MinMaxAABB& receiverBounds, const QualitySetting& quality,
                                     const GfxCaps& caps, int64_t usedBytes);

// The projection job: for a directional light the casters in the camera's volume give the caster bounds, the
// cascades are fitted and each caster assigned to the cascades it can shadow; point light faces; spot view.
void ShadowMapJob(void* header);

// Each caster's cascade mask: all cascades, less those whose stable circle (stable fit) or whose slice's
// caster planes (more than one cascade) it cannot reach.
void AssignCastersToCascades(ShadowCasterDraw* casters, size_t count, const DirectionalShadowResult& cascades,
                             int32_t cascadeCount, bool stableFit, const Vector3f& lightX,
                             const Vector3f& lightY, const Vector3f& lightDirection,
                             const ShadowCullData& cullData);

// Joins the job and draws the map into a new target (a point light's six faces into a cube), running the
// light's command buffers of events 0 and 1 around it; softShadows widens a soft light's normal bias. False
// (no target) when the device cannot make it.
bool RenderShadowMap(ShadowMapJobHeader& header, GfxDevice& device, bool softShadows);

// Joins the job, destroys the map's target and drops the loop's reference.
void ReleaseShadowMap(ShadowMapJobHeader* header, GfxDevice& device);

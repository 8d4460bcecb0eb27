#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/rendering/culling/CullingParameters.h"

#include <cstddef>
#include <cstdint>

struct ActiveLight;
struct CullResults;
struct ShadowCasterCullResult;
struct ShadowCullData;

// What the caster test of one renderer reads.
struct ShadowCasterTestData
{
    const ShadowCullData* cullData;
    bool excludeLightmapped;
    uint32_t mask;
};

// Whether a node can cast a shadow of the light: it casts shadows, it is not lightmapped when the light's
// baked shadows already cover lightmapped renderers, its layer is in the mask and it lies within its layer's
// shadow cull distance.
bool ShadowCasterTest(const ShadowCasterTestData& test, const SceneNode& node, const AABB& bounds);

// Fills a light's copy of the culling parameters: its caster planes (from the shadow distance planes), the
// camera's facts, no layer cull distance and its caster lists as the outputs.
void SetupLightCasterCullingParams(ShadowCasterCullResult& result, const ActiveLight& light,
                                   const ShadowCullData& cullData);

// The caster culling jobs of the first `count` shadowed lights (the directional ones): one parallel job and
// fence per light over blocks of its non-empty renderer lists; none on the vertex-lit path.
void CullDirectionalShadowCasters(size_t count, const SceneCullingParameters& parameters,
                                  CullResults& results);
// The same for shadowed lights first..end-1 (spot and point lights), each job after the scene culling jobs.
void CullSpotAndPointShadowCasters(size_t first, size_t end, bool forwardPath, CullResults& results);

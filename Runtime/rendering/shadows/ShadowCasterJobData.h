#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Plane.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/rendering/culling/CullingParameters.h"

#include <cstdint>

struct ShadowCullData;

// One block of a renderer list that one caster culling job filters: at most kShadowCasterBlockSize nodes.
struct ShadowCasterBlock
{
    int32_t list;
    uint32_t start;
    uint32_t count;
    int32_t kept;
};

inline constexpr uint32_t kShadowCasterBlockSize = 4096;

// What the caster culling jobs of one light read: the light's copy of the culling parameters (its caster
// planes, its output lists), the camera's shadow cull data, the light and the blocks of its lists.
struct ShadowCasterJobData
{
    SceneCullingParameters parameters;
    const ShadowCullData* cullData = nullptr;
    int32_t lightType = 0;
    // The spot or point light's bounding sphere (center, radius).
    Vector4f sphere;
    // The six planes of a spot light's frustum.
    Plane spotPlanes[6];
    uint32_t testMask = 0;
    bool excludeLightmapped = false;
    dynamic_array<ShadowCasterBlock> blocks = dynamic_array<ShadowCasterBlock>(kMemTempAlloc);
};

/*
 * Clamps and stores the culling planes together with their grouped form, and frees the five
 * visible lists, since IndexList has no destructor.
 */
#include "Runtime/rendering/culling/CullingParameters.h"

#include <algorithm>

void SceneCullingParameters::SetCullingPlanes(const Plane* planes, int32_t count)
{
    cullingPlaneCount = std::clamp(count, 0, kMaxCullingPlanes);
    std::copy(planes, planes + cullingPlaneCount, cullingPlanes);
    planeGroupPlaneCount = PrepareOptimizedPlanes(cullingPlanes, cullingPlaneCount, planeGroups);
}

CullingOutput::~CullingOutput()
{
    for (IndexList& list : visible)
        list.Free();
}

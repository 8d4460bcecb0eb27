/*
 * Fetches a renderer's light probe lighting as a harmonics record. GetRendererLightingSH asks
 * GetRendererProbeLighting first and copies the ambient record when that answers false. Only
 * IsRendererLitByProbes looks at the lightmap indices, so a caller that wants lightmapped
 * renderers left out has to ask it first.
 */
#include "Runtime/lighting/probes/RendererProbeLighting.h"

#include "Runtime/foundation/math/AABB.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"

namespace
{
constexpr int32_t kProbeUsageBlend = 1;
constexpr int32_t kProbeUsageOneProbe = 2;
} // namespace

bool IsRendererLitByProbes(const BaseRenderer& renderer, bool blendingAvailable, bool probesAvailable)
{
    // Indices from kNoLightmapTemporary upwards stand for no lightmap; one index below it is
    // enough to rule the probes out.
    if (renderer.GetLightmapIndex() < BaseRenderer::kNoLightmapTemporary ||
        renderer.GetLightmapIndexDynamic() < BaseRenderer::kNoLightmapTemporary)
        return false;
    return (renderer.GetLightProbeUsage() == kProbeUsageBlend && blendingAvailable) ||
           (renderer.GetLightProbeUsage() == kProbeUsageOneProbe && probesAvailable);
}

bool GetRendererProbeLighting(BaseRenderer& renderer, const AABB& worldBounds, SphericalHarmonicsL2& result)
{
    const LightmapSettings* settings = GetLightmapSettings();
    if (settings == nullptr)
        return false;
    switch (renderer.GetLightProbeUsage())
    {
    case kProbeUsageOneProbe:
        settings->GetLightProbe(renderer.GetLightProbeIndex(), result);
        return true;
    case kProbeUsageBlend:
    {
        const Transform* anchor = DereferencePPtr<Transform>(renderer.GetProbeAnchor());
        const Vector3f point = anchor != nullptr ? anchor->GetPosition() : worldBounds.m_Center;
        // The clear keeps the caller's old values out of the result. The answer is still true, so
        // GetRendererLightingSH does not put the ambient record in its place.
        if (!settings->GetInterpolatedLightProbe(point, renderer.LightProbeIndex(), result))
            result.Clear();
        return true;
    }
    default:
        return false;
    }
}

void GetRendererLightingSH(BaseRenderer& renderer, const AABB& worldBounds,
                           const SphericalHarmonicsL2& ambient, bool probesAvailable,
                           SphericalHarmonicsL2& result)
{
    if (probesAvailable && GetRendererProbeLighting(renderer, worldBounds, result))
        return;
    result = ambient;
}

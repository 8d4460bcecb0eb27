/*
 * Builds a camera's active light list in a fixed order: directional lights with the main one in
 * front, then what the lighting service adds for spot and point lights. Shadow results refer to
 * lights by index, so the order is settled before any result is made. Each group's shadow casters
 * are culled right after its results are added, directional first.
 */
#include "Runtime/rendering/culling/LightCulling.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/services/LightCullingServices.h"
#include "Runtime/rendering/shadows/ShadowCasterCulling.h"

#include <algorithm>

namespace
{
// A main light casting shadows counts this many times its brightness.
constexpr float kShadowedMainLightFactor = 16.0f;
constexpr int32_t kVertexLitRenderPath = 0;

// The light and the shadowed list share one result object, which carries the light's index; moving
// lights afterwards would break that link.
void AddShadowCasterResult(CullResults& results, size_t lightIndex)
{
    ActiveLight& light = results.activeLights.lights[lightIndex];
    auto* shadowed = OXLEN_NEW(ShadowCasterCullResult, kMemTempAlloc, static_cast<int32_t>(lightIndex));
    light.shadowResult = shadowed;
    results.shadowedLights.push_back(shadowed);
    results.activeLights.hasShadows = true;
}

bool CastsVisibleShadows(const ActiveLight& light)
{
    return light.shadowType != 0 && light.shadowsVisible && light.visible;
}
} // namespace

// A shadowed light of base importance 1 scores 16 and beats an unshadowed one of 10.
float MainLightImportance(const ActiveLight& light)
{
    return light.shadowType != 0 ? light.baseImportance * kShadowedMainLightFactor : light.baseImportance;
}

int32_t FindMainLight(const ActiveLight* lights, size_t count)
{
    int32_t best = -1;
    float bestImportance = -1.0f;
    for (size_t i = 0; i < count; ++i)
    {
        if (lights[i].renderMode == kLightRenderNotImportant)
            continue;
        const float importance = MainLightImportance(lights[i]);
        if (importance > bestImportance)
        {
            best = static_cast<int32_t>(i);
            bestImportance = importance;
        }
    }
    return best;
}

void CullLightsAndShadowCasters(CullResults& results)
{
    ActiveLights& active = results.activeLights;
    LightCullingServices* lighting = ServiceSlot<LightCullingServices>::Get();
    if (lighting == nullptr || lighting->GetLightCount() == 0)
    {
        active.hasMainLight = false;
        active.hasShadows = false;
        return;
    }

    const SceneCullingParameters& parameters = results.parameters;
    dynamic_array<ActiveLight> directional(kMemTempAlloc);
    lighting->CollectDirectionalLights(parameters, directional);
    const int32_t mainLight = FindMainLight(directional.data(), directional.size());
    // Moves the main light to the front and keeps the others in order: with index 2, A B C D
    // becomes C A B D. Index 0 and -1 need no move.
    if (mainLight > 0)
        std::rotate(directional.begin(), directional.begin() + mainLight,
                    directional.begin() + mainLight + 1);
    active.hasMainLight = mainLight >= 0;
    active.lights = directional;
    active.groupSizes[ActiveLights::kDirectionalLights] = static_cast<uint32_t>(directional.size());

    for (size_t i = 0; i < directional.size(); ++i)
        if (CastsVisibleShadows(active.lights[i]))
            AddShadowCasterResult(results, i);
    // Marks where the spot and point results will begin in the shadowed list.
    const size_t directionalShadowCount = results.shadowedLights.size();
    if (results.hasShadowCullData)
        CullDirectionalShadowCasters(directionalShadowCount, parameters, results);

    lighting->AddSpotAndPointLights(parameters, active);
    for (size_t i = directional.size(); i < active.lights.size(); ++i)
    {
        const ActiveLight& light = active.lights[i];
        results.lightSpheres.push_back(
            Vector4f(light.position.x, light.position.y, light.position.z, light.range));
    }

    // The lights and their spheres are already in the results here, so this return only leaves out
    // spot and point shadows.
    const QualitySettings* quality = FindQualitySettings();
    if (quality == nullptr || quality->GetCurrent().shadows == 0 ||
        parameters.renderPath == kVertexLitRenderPath)
        return;
    // Lights past the visible groups get no shadow result. With 1 directional, 2 visible spot and
    // 3 visible point lights, indices 1 to 5 are checked.
    const size_t visibleLocalEnd = directional.size() + active.groupSizes[ActiveLights::kVisibleSpotLights] +
                                   active.groupSizes[ActiveLights::kVisiblePointLights];
    for (size_t i = directional.size(); i < visibleLocalEnd && i < active.lights.size(); ++i)
        if (CastsVisibleShadows(active.lights[i]))
            AddShadowCasterResult(results, i);
    if (results.hasShadowCullData)
        CullSpotAndPointShadowCasters(directionalShadowCount, results.shadowedLights.size(),
                                      parameters.isForwardPath, results);
}

/*
 * Reduces lights to the records the culling code ranks and maps the winning index back to a light.
 * Candidates are built one for one in input order, so an index into them is also an index into the
 * lights.
 */
#include "Runtime/lighting/lights/MainLight.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/lights/LightList.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/LightCulling.h"

#include <vector>

ActiveLight MakeMainLightCandidate(const Light& light)
{
    ActiveLight candidate;
    candidate.lightInstanceID = light.GetInstanceID();
    candidate.lightType = light.GetType();
    candidate.renderMode = light.GetRenderMode();
    const ShadowSettings& shadows = light.GetShadows();
    candidate.shadowType = shadows.m_Type;
    candidate.shadowResolution = shadows.m_Resolution;
    candidate.shadowStrength = shadows.m_Strength;
    candidate.shadowBias = shadows.m_Bias;
    candidate.shadowNormalBias = shadows.m_NormalBias;
    const ColorRGBA& color = light.GetColor();
    // Uses the plain colour and intensity, not the final colour: intensity 2 with colour (1, 0.5,
    // 0) gives 2 x (0.3 + 0.295) = 1.19.
    candidate.baseImportance = light.GetIntensity() * (0.3f * color.r + 0.59f * color.g + 0.11f * color.b);
    candidate.finalColor = light.GetFinalColor();
    return candidate;
}

// Each pointer must be non-null. No light is skipped here, since that would shift the returned
// index.
int32_t FindMainLight(const Light* const* lights, size_t count)
{
    dynamic_array<ActiveLight> candidates(kMemTempAlloc);
    candidates.reserve(count);
    for (size_t i = 0; i < count; ++i)
        candidates.push_back(MakeMainLightCandidate(*lights[i]));
    // This is the overload that takes candidates, not a recursive call.
    return FindMainLight(candidates.data(), candidates.size());
}

Light* FindBrightestDirectionalLight()
{
    const LightList* list = GetLightList();
    if (list == nullptr)
        return nullptr;
    std::vector<const Light*> directional;
    for (Light& light : *list)
        if (light.GetType() == Light::kDirectional)
            directional.push_back(&light);
    const int32_t main = FindMainLight(directional.data(), directional.size());
    // The sign is tested before the cast, as -1 would become a huge index. Dropping const is valid
    // because the list handed out non-const lights.
    return main >= 0 ? const_cast<Light*>(directional[static_cast<size_t>(main)]) : nullptr;
}

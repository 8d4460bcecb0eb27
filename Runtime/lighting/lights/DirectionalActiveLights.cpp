/*
 * Builds active light records for directional lights straight from the light list, without culling
 * them against a view. Each record starts as a main light candidate and is then completed with
 * values that make it reach everywhere.
 */
#include "Runtime/lighting/lights/DirectionalActiveLights.h"

#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/lights/LightList.h"
#include "Runtime/lighting/lights/MainLight.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/textures/Texture.h"

#include <limits>

ActiveLight MakeDirectionalActiveLight(const Light& light)
{
    ActiveLight active = MakeMainLightCandidate(light);
    active.lightmappingMode = light.GetLightmapping();
    active.bakeKind = light.GetBakeKind();
    active.cullingMask = light.GetCullingMask();
    active.shadowsVisible = true;
    active.visible = true;
    active.outsideView = false;
    // Tests whether the cookie texture resolves, not just whether an ID is set, so a cookie that
    // no longer exists counts as none.
    active.hasCookie = DereferencePPtr<Texture>(light.GetCookieID()) != nullptr;
    const float infinity = std::numeric_limits<float>::infinity();
    // Infinite extent around the origin: a directional light has no place, so no finite box could
    // bound it.
    active.bounds = AABB(Vector3f(), Vector3f(infinity, infinity, infinity));
    active.screenRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    active.worldToLocal = light.GetWorldToLocalMatrix();
    active.range = light.GetRange();
    active.spotAngle = light.GetSpotAngle();
    active.fade = 1.0f;
    return active;
}

// Appends to the caller's array without clearing it, and adds nothing when there is no light list.
void CollectDirectionalActiveLights(uint32_t cullingMask, dynamic_array<ActiveLight>& lights)
{
    const LightList* list = GetLightList();
    if (list == nullptr)
        return;
    for (const Light& light : *list)
        if (light.GetType() == Light::kDirectional && light.IsRenderable(cullingMask))
            lights.push_back(MakeDirectionalActiveLight(light));
}

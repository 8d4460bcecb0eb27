#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

class GfxDevice;
class ShadowMapCache;
class ShadowMapJobHeader;
struct ActiveLight;
struct ActiveLights;
struct CachedShadowData;
struct CullResults;
struct MinMaxAABB;

// One light a deferred loop draws: the active light, the shadow map set-up made for it (null when it has
// none) and its entry in the camera's shadow map cache (null when none).
struct DeferredLightRecord
{
    const ActiveLight* light = nullptr;
    ShadowMapJobHeader* shadowSetup = nullptr;
    const CachedShadowData* cachedShadow = nullptr;
};

// The lights a deferred loop draws, for one camera: the additional lights in active-light order, and the main
// light (its light null when the active lights have none), which is drawn last.
struct DeferredLightList
{
    dynamic_array<DeferredLightRecord> lights = dynamic_array<DeferredLightRecord>(kMemTempAlloc);
    DeferredLightRecord mainLight;
};

// Whether a deferred loop lights with the active light: every light not outside the view (the lighting
// library's culling keeps the offscreen spot and point lights only for their shadows and forward passes).
bool IsLitDeferred(const ActiveLight& light);

// Fills the list from the active lights: the main light is the first active light when there is one; every
// other light lit deferred gets a record. A record takes the light's cached shadows, or, when there are none,
// the light casts shadows and the quality level's shadows setting is not 0, a shadow map set-up for the
// receiver bounds.
void BuildDeferredLightList(DeferredLightList& list, const ActiveLights& activeLights, CullResults& results,
                            const ShadowMapCache* shadowCache, const MinMaxAABB& receiverBounds);
// Releases every record's shadow set-up, the main light's last, and empties the list.
void ReleaseDeferredLightList(DeferredLightList& list, GfxDevice& device);

#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstddef>

struct ActiveLight;
struct ActiveLights;
struct SceneCullingParameters;

// What culling asks of lights and light probes, which live in the lighting library above rendering;
// installed by that library when it starts (ServiceSlot<LightingServices>). While none is installed there
// are no lights and no light probes.
class LightingServices
{
public:
    // The number of lights of the light manager.
    virtual size_t GetLightCount() = 0;
    // The light manager's directional lights usable by the camera, as active lights in the manager's order.
    virtual void CollectDirectionalLights(const SceneCullingParameters& parameters,
                                          dynamic_array<ActiveLight>& lights) = 0;
    // Culls the spot and point lights for the camera and appends them to the active lights in their four
    // groups (visible spot, visible point, spot outside the view, point outside the view), with the groups'
    // sizes.
    virtual void AddSpotAndPointLights(const SceneCullingParameters& parameters, ActiveLights& lights) = 0;
    // LightmapSettings::HasProbeTetrahedra and HasProbePositions.
    virtual bool HasProbeTetrahedra() = 0;
    virtual bool HasProbePositions() = 0;

protected:
    ~LightingServices() = default;
};

#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

class BaseRenderer;
struct ActiveLight;
struct ActiveLights;
struct SceneCullingParameters;

// What culling asks of lights and light probes, which live in the lighting library above rendering;
// installed by that library when it starts (ServiceSlot<LightCullingServices>). While none is installed
// there are no lights and no light probes.
// Every function is pure; the tests' null base (Runtime/testsupport/rendering/NullRenderingServices.h) gives
// the answers the comments name for a missing library.
class LightCullingServices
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
    // IsRendererLitByProbes: usage 1 with blending available (tetrahedra and positions), usage 2 with probes
    // available (positions), and neither lightmap index naming a lightmap; without the library none is. Safe
    // on the culling jobs' threads: it reads only the renderer.
    virtual bool IsRendererLitByProbes(const BaseRenderer& renderer, bool blendingAvailable,
                                       bool probesAvailable) = 0;

protected:
    ~LightCullingServices() = default;
};

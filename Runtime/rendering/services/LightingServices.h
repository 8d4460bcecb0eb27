#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"

#include <cstddef>
#include <cstdint>

class BaseRenderer;
class Camera;
class CommandBufferEventLists;
class Material;
struct AABB;
struct ActiveLight;
struct LensFlare;
struct ActiveLights;
struct ForwardLightBlock;
struct ForwardLightConfig;
struct ObjectLightEntry;
struct Rectf;
struct ReflectionProbeBlend;
struct SceneCullingParameters;
struct VisibleNode;

// The textures of one lightmap by device texture ID (0 none).
struct LightmapTextureIDs
{
    int32_t color = 0;
    int32_t directional = 0;
    int32_t normal = 0;
};

// The lightmap settings as the render loops read them: the static and realtime lightmaps with the entry an
// index beyond them takes, "m_LightmapsMode", the mode value that is not stored (while it is 2 no
// directional lightmap keyword is set) and the decode values of the first lightmap texture.
struct LightmapSettingsView
{
    const LightmapTextureIDs* lightmaps = nullptr;
    size_t lightmapCount = 0;
    const LightmapTextureIDs* realtimeLightmaps = nullptr;
    size_t realtimeLightmapCount = 0;
    LightmapTextureIDs defaultEntry;
    int32_t lightmapsMode = 1;
    int32_t unstoredMode = 1;
    // A texture of usage mode 0 in gamma space when there is none.
    Vector4f decodeValues{1.0f, 0.01f, 0.0f, 0.0f};
};

// What culling asks of lights and light probes, which live in the lighting library above rendering;
// installed by that library when it starts (ServiceSlot<LightingServices>). While none is installed there
// are no lights and no light probes.
// Every function is pure; the tests' null base (Runtime/testsupport/rendering/NullRenderingServices.h) gives
// the answers the comments name for a missing library.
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
    // IsRendererLitByProbes: usage 1 with blending available (tetrahedra and positions), usage 2 with probes
    // available (positions), and neither lightmap index naming a lightmap; without the library none is. Safe
    // on the culling jobs' threads: it reads only the renderer.
    virtual bool IsRendererLitByProbes(const BaseRenderer& renderer, bool blendingAvailable,
                                       bool probesAvailable) = 0;

    // The render loops' lightmap settings; without lightmaps by default.
    virtual const LightmapSettingsView& GetLightmapSettings() = 0;

    // The forward and vertex-lit loops' lights. SetupObjectLightsForward: the object's block from its light
    // list (sorted by importance), its lights appended to the loop's light list; without the lighting library
    // the block stays empty.
    virtual void SetupObjectLightsForward(const ObjectLightEntry* lights, size_t count,
                                          const ActiveLights& activeLights, const VisibleNode& node,
                                          const ForwardLightConfig& config, ForwardLightBlock& block,
                                          dynamic_array<const ActiveLight*>& lightList) = 0;
    // SetupBasePassLights: the block's vertex lights and main light into the built-in values.
    virtual void SetupBasePassLights(const ForwardLightBlock& block, const ActiveLight* const* lights) = 0;
    // SetupAdditiveLight: one per-pixel light with its fade.
    virtual void SetupAdditiveLight(const ActiveLight& light, float fade) = 0;
    // SetVertexLights: up to 8 vertex lights in the view space of the device's view matrix.
    virtual void SetVertexLights(int32_t count, const ActiveLight* const* lights) = 0;
    // SetAmbient: the render settings' ambient values.
    virtual void SetAmbient() = 0;
    // The render settings' ambient probe (27 coefficients); null without the lighting library.
    virtual const float* GetAmbientProbe() = 0;
    // SetupLightScissor: drawing clipped to the light's screen rectangle within the camera's pixel rectangle.
    virtual void SetupLightScissor(const ActiveLight& light, const Rectf& cameraRect) = 0;
    // ReflectionProbeBlend::Compute: the renderer's reflection probes; left as it is without the library.
    virtual void ComputeReflectionProbes(BaseRenderer& renderer, const AABB& bounds,
                                         ReflectionProbeBlend& probes) = 0;

    // The cameras' frame. The render settings' "m_SkyboxMaterial" (null without one).
    virtual Material* GetSkyboxMaterial() = 0;
    // The reflection probes' per-frame update, after the off-screen cameras.
    virtual void UpdateReflectionProbes() = 0;
    // The global illumination runtime's per-camera update, after a camera rendered.
    virtual void UpdateGlobalIlluminationForCamera(Camera&) = 0;

    // The sky's and the flares' render settings. The sun light's final colour and forward direction (the
    // world direction of (0, 0, -1) in its frame); false without a sun.
    virtual bool GetSunLight(ColorRGBA& color, Vector3f& forward) = 0;
    // Whether a reflection probe is being rendered.
    virtual bool IsRenderingReflectionProbe() = 0;
    // The fog factor at the distance: 0 without fog, up to 1 where the fog hides everything.
    virtual float GetFogFactor(float distance) = 0;
    // The flare asset of an instance ID, which a light's flare names; null when it names none.
    virtual LensFlare* FindLensFlare(int32_t instanceID) = 0;
    // A light's command buffer lists (one per light event), which the light owns; null when the instance ID
    // names no light.
    virtual CommandBufferEventLists* FindLightCommandBuffers(int32_t lightInstanceID) = 0;

protected:
    ~LightingServices() = default;
};

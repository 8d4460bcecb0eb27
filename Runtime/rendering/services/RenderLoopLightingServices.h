#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Vector4.h"

#include <cstddef>
#include <cstdint>

class BaseRenderer;
struct AABB;
struct ActiveLight;
struct ActiveLights;
struct ForwardLightBlock;
struct ForwardLightConfig;
struct ObjectLightEntry;
struct Rectf;
struct ReflectionProbeBlend;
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

// What the forward and vertex-lit render loops ask of the lighting library above rendering: the lightmap
// settings, the lights of an object and of a pass, the ambient values and the reflection probes; installed
// by that library when it starts (ServiceSlot<RenderLoopLightingServices>).
// Every function is pure; the tests' null base (Runtime/testsupport/rendering/NullRenderingServices.h) gives
// the answers the comments name for a missing library.
class RenderLoopLightingServices
{
public:
    // The lightmap settings; without lightmaps by default.
    virtual const LightmapSettingsView& GetLightmapSettings() = 0;

    // SetupObjectLightsForward: the object's block from its light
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

protected:
    ~RenderLoopLightingServices() = default;
};
